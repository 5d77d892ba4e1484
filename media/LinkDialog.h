#pragma once

#include "core/SchemaCheck.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QShowEvent;

namespace cradix {

// The two kinds of linked file: each has its own table of links and its own choice of files.
enum class Media { Photo, Video };

// One field of a link dialog, with the label standing to its left.
struct LinkField
{
    enum class Kind {
        Date,   // a date picker
        Line,   // an edit
        Path,   // the edit holding the chosen file's path, with the folder button after it
        Choice, // a choice list
    };
    Kind kind = Kind::Line;
    QString name = {};
    QString label = {};
    QStringList items = {}; // a choice list's items
};

// A column compared with a control's text, exactly as typed or picked.
struct KeyCondition
{
    QString column;
    QString control;
};

// A look-up before a save: `column` of the first row of `table` that meets every condition.
// Nothing found, or an empty text, means that no such row exists.
struct Lookup
{
    QString table;
    QString column;
    QList<KeyCondition> where;
};

// A column of the link row and the control whose text it takes.
struct LinkColumn
{
    QString column;
    QString control;
};

// Everything that makes one link dialog.
struct LinkDialogDescriptor
{
    QString dialog = {}; // the window class
    QString caption = {};
    Media media = Media::Photo;
    QString openedFromTab = {}; // the edit-archive tab and button that open it
    QString openedBy = {};

    QList<QList<LinkField>> rows = {}; // the fields, row by row from the top
    LinkField memo = {};
    QString pathButton = QStringLiteral("SpeedButton1");
    QString saveButton = {};
    QString returnButton = {};
    QHash<QString, QString> hints = {}; // by control

    // Fields that take no typing: a path comes only from the file chooser, a list value only by
    // picking. A choice list not named here also takes typed text.
    QStringList typingDiscarded = {};
    // Save is enabled exactly while each of these is filled (a choice list: differs from "请选择"),
    // texts taken without leading and trailing blanks and control characters.
    QStringList required = {};

    Lookup recordCheck = {}; // the record the file is linked to must exist
    Lookup linkCheck = {};   // and must not have a link of this kind yet
    QString notFound = {};
    QString alreadyLinked = {};
    QList<LinkColumn> writes = {}; // the link row, in this order; other columns stay empty
};

// The twelve link dialogs, in the order the edit-archive tabs offer them.
const QList<LinkDialogDescriptor> &linkDialogs();
// One of them by its window class; stops the program on a name that is not in the table.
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
    static inline const QString Saved = QStringLiteral("  保存成功！");

    LinkDialog(const LinkDialogDescriptor &descriptor, QWidget *parent);

    const LinkDialogDescriptor &descriptor() const { return m_descriptor; }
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
    void build();
    QWidget *createField(const LinkField &field);
    QWidget *createPathButton();
    void watchRequiredFields();
    bool ruleHolds() const;
    void updateSaveButton();
    // Asks the file chooser for the file; a cancelled choice keeps the path there was.
    void pickFile();
    // Checks the record and the link in one read, then appends the row in the same transaction.
    void save();

    const LinkDialogDescriptor &m_descriptor;
    QHash<QString, QWidget *> m_fields;
    QPushButton *m_save = nullptr;
};

} // namespace cradix
