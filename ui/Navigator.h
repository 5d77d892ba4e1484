#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>

class QObject;
class QWidget;

namespace cradix {

// One stored record: its table and its row key.
struct RecordRef
{
    QString table;
    qint64 key = 0;
};

// What a window asks of the program's navigation. A window never opens another window itself: a
// button or menu item that leads somewhere hands itself to trigger(), and the navigation registry
// (app/) decides from the control's window and name what happens. A window that shows or corrects
// one stored record asks for it by the record's table and row key, and the registry says which
// window reads and which form corrects that table's records. The application installs the real
// navigation at start-up; until then nothing opens.
class Navigator
{
public:
    virtual ~Navigator() = default;
    // Runs the command the registry gives to this control (a button or a menu item) of its window.
    // A control the registry does not know does nothing.
    virtual void trigger(QObject *control) = 0;
    // The same for a control that opens a window on something (what a window opens on, a
    // `payload`): the window the registry gives to this control is made and handed the payload
    // before it shows.
    virtual void trigger(QObject *control, const QVariant &payload) = 0;
    // The same as the one-argument form, and the window the command opens shows `record`
    // selected, when it shows records of that table (a reader opened from a selected row shows
    // that row).
    virtual void trigger(QObject *control, const RecordRef &record) = 0;

    // Opens the window that reads records of the record's table, from the window holding `from`,
    // with that record selected: the tree reader's node, the read window's grid row, the health
    // archive's node, the family tree's member. Closing it shows the window it was opened from
    // again. The window, or nullptr when no window reads that table or it cannot be made.
    virtual QWidget *showRecord(QWidget *from, const RecordRef &record) = 0;

    // Opens the stored record for correction, in front of the window holding `from`: the record's
    // entry form filled with its stored values, whose Save writes that row by its key under the
    // same rules as a new record; cancelling changes nothing. Every view that shows the record
    // hears of the saved correction from the data module (cradix::ArchiveChanges), the window
    // holding `from` among them. False (and nothing opens) when no form corrects that table's
    // records or the record is gone.
    virtual bool correctRecord(QWidget *from, const RecordRef &record) = 0;
};

// The payload of the photo viewer: the photo links (tb_Photo row keys) to page through, in their
// order, and the one shown first.
struct PhotoSelection
{
    QList<qint64> links;
    qsizetype current = 0;
};

Navigator &navigator();
// Installs the navigation (nullptr: triggers do nothing again). The caller keeps ownership.
void installNavigator(Navigator *navigation);

// A window that shows stored records and can select one of them by its key.
class RecordView
{
public:
    virtual ~RecordView() = default;
    // Selects and shows the record; false (and the view as it was) when it shows no such record.
    virtual bool selectRecord(const RecordRef &record) = 0;
};

} // namespace cradix

Q_DECLARE_METATYPE(cradix::PhotoSelection)
