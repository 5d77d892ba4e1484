#pragma once

#include "WindowRegistry.h"

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TTP_Form01;

namespace cradix {

// Every move between windows, driven by the window registry: the commands of buttons and menu
// items, the switch and modal openings, the close protocol (which window each closing shows
// again), the way back from a reading mode to the edit-archive window, and the state of the
// window-specific menu items in each window.
//
// A window kind is named after its class ("TRead_Form"). A kind without a way to make it does
// nothing when commanded.
class Navigation : public QObject, public Navigator
{
    Q_OBJECT

public:
    // Makes a new window; `caller` is the window the command came from.
    using Factory = std::function<QWidget *(QWidget *caller)>;

    // Reads the registry and becomes the program's navigator.
    Navigation();
    ~Navigation() override;

    // The window-specific menu items whose state each window kind sets, for the descriptor checks:
    // every base window holds them.
    static QList<DescriptorRow> descriptorRows();

    // Replaces the way a kind is made (tests put stand-ins in place of windows); nullptr makes the
    // kind unbuilt. resetFactory() brings the registry's own back.
    void setFactory(const QString &kind, Factory make);
    void resetFactory(const QString &kind);

    // The edit-archive window: the window everything returns to in the end. Closing it ends the
    // program, whatever other windows are hidden.
    void setMainWindow(TTP_Form01 *window);
    QWidget *mainWindow() const { return m_main; }

    // Opens a window of the kind the way its registration says, from the window holding `caller`.
    // Returns the new window, or nullptr when the kind cannot be made.
    QWidget *open(QWidget *caller, const QString &kind);
    // The same for a window opened on something: it is handed `payload` before it shows.
    QWidget *open(QWidget *caller, const QString &kind, const QVariant &payload);

    // Runs the command of a button or menu item: opens the window the registry names for it, goes
    // back to the edit-archive window, or opens one of the program's web pages.
    void trigger(QObject *control) override;
    // Opens the window the registry gives to this control, on `payload`.
    void trigger(QObject *control, const QVariant &payload) override;
    // The same as trigger(control); a window it opens that shows records of the record's table
    // selects that record.
    void trigger(QObject *control, const RecordRef &record) override;

    // Opens the reader of the record's table (the record kinds of the registry) with the record
    // selected; closing it shows `from`'s window again.
    QWidget *showRecord(QWidget *from, const RecordRef &record) override;
    // Opens the correction dialog with the record's form, modal in front of `from`'s window.
    bool correctRecord(QWidget *from, const RecordRef &record) override;
    // The registry's row for a table's records; nullptr for a table it does not list.
    static const RecordKind *recordKind(const QString &table);

    // The instance most recently opened of a switch-window kind that is still open (the main window
    // for "TMain_Form"), or nullptr when there is none any more.
    QWidget *current(const QString &kind) const;

    // The way back from a reading mode ("编辑档案"): shows the edit-archive window and releases
    // `window`.
    void backToMain(QWidget *window);

    // The kind of a window the navigation opened (its class name for any other window).
    static QString kindOf(const QObject *window);

    // The kind a closed window of `kind` shows again; empty when it has none.
    static QString returnsTo(const QString &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Takes a switch window into the protocol: its menu states and its closing.
    void adopt(QWidget *window, const QString &kind);
    void applyMenuStates(TTP_Form01 *window, const QString &kind) const;
    // The kind a control's click opens in a window of `windowKind`; empty when none.
    QString targetOf(const QString &windowKind, const QString &control) const;
    // Selects the record in a window that shows records of its table; false for any other window.
    static bool select(QWidget *window, const RecordRef &record);
    static const WindowKind *row(const QString &kind);
    // Closing `window` shows `caller` again, rather than its kind's return.
    void returnTo(QWidget *window, QWidget *caller);

    QHash<QString, Factory> m_factories;
    QHash<QString, QString> m_openers; // "window/control" → kind
    // The open instances of each switch-window kind, the newest last.
    QHash<QString, QList<QPointer<QWidget>>> m_current;
    // Windows opened to show one record, and the window each shows again when it closes.
    QHash<const QObject *, QPointer<QWidget>> m_returns;
    QPointer<QWidget> m_main;
};

// The program's one navigation.
Navigation &navigation();

} // namespace cradix
