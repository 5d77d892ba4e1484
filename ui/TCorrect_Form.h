#pragma once

#include "ui/Form.h"

#include <QDialog>

class QLabel;

// The correction of one stored record: a dialog in front of the window that shows the record,
// holding the record's own entry form (the same descriptor, so the same fields, rules, refusals and
// duplicate checks) filled with the stored values. "保存" writes that row by its key and closes the
// dialog; "取消" or closing it changes nothing. The window it came from stays as it was and shows the
// corrected values once the dialog has saved.
class TCorrect_Form : public QDialog
{
    Q_OBJECT

public:
    // `noun` says what the record is ("日记"): the caption is "修改日记".
    TCorrect_Form(const cradix::FormDescriptor &descriptor, const QString &noun, QWidget *parent);

    cradix::Form *form() const { return m_form; }

    // Opens the stored row `key` of the form's table; false when there is no such row.
    bool openRecord(qint64 key);

Q_SIGNALS:
    // The corrected record has been written.
    void corrected();

private:
    // The descriptor as the dialog shows it: no buttons that lead to other windows, and a label for
    // a memo that has none of its own.
    static cradix::FormDescriptor forCorrection(const cradix::FormDescriptor &descriptor);

    const cradix::FormDescriptor m_descriptor; // the form refers to it: declared before the form
    QLabel *m_record = nullptr;
    cradix::Form *m_form = nullptr;
};
