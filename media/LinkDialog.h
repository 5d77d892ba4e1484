#pragma once

#include "ui/Form.h"

#include <QDialog>
#include <QList>
#include <QString>

class QShowEvent;

namespace cradix {

// The two kinds of linked file: each has its own table of links and its own choice of files.
enum class Media { Photo, Video };

// Everything that makes one link dialog: the window, and its form on the one form engine. The
// form's checks look up the record the file is linked to (it must exist) and a link of this kind to
// it (there must be none yet); its columns are the link row.
struct LinkDialogDescriptor
{
    QString dialog = {}; // the window class
    QString caption = {};
    Media media = Media::Photo;
    QString openedFromTab = {}; // the edit-archive tab and button that open it
    QString openedBy = {};
    QString returnButton = {};
    FormDescriptor form = {};
};

// The twelve link dialogs, in the order the edit-archive tabs offer them.
const QList<LinkDialogDescriptor> &linkDialogs();
// One of them by its window class; throws cradix::Error for a name that is not in the table.
const LinkDialogDescriptor &linkDialog(const QString &dialog);
// What each of them names, for the descriptor checks.
QList<DescriptorRow> linkDialogRows();

// A small modal dialog that links one photo or video file to one record of the archive: it checks
// that the record exists and has no link of this kind yet, then appends the link row. The file
// itself is never opened, copied or moved. Each opening is a new dialog, emptied when shown.
class LinkDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{493, 254};

    LinkDialog(const LinkDialogDescriptor &descriptor, QWidget *parent);

    const LinkDialogDescriptor &descriptor() const { return m_descriptor; }
    Form *form() const { return m_form; }
    // What a dialog's descriptor names: the tables and columns it checks and writes, its controls,
    // and every control it refers to without declaring it.
    static DescriptorRow rowOf(const LinkDialogDescriptor &descriptor);
    // A field's text as a save takes it: an edit or memo as typed, a choice list's text ("请选择"
    // while nothing is picked), a date picker's record date text.
    QString text(const QString &control) const;

protected:
    void showEvent(QShowEvent *event) override;
    // Empties the form: every date to today, edits and memo emptied, lists back to "请选择".
    void FormShow();

private:
    const LinkDialogDescriptor &m_descriptor;
    Form *m_form = nullptr;
};

} // namespace cradix
