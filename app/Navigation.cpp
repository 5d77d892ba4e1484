/*
 * Moves the user between windows as the window registry describes them. The constructor turns the
 * registry into a table of factories per kind and a table of targets keyed "window/control".
 * trigger resolves a clicked control to a target kind and hands it to open. open marks each new
 * window with its kind and shows it either application-modal or as a switch window that hides its
 * caller. Switch windows and the main window are adopted: an event filter sets their menu item
 * states on every show and, on close, shows the window they return to, or quits when the main
 * window closes.
 */
#include "Navigation.h"

#include "ArchiveCommands.h"

#include "core/ProgramLinks.h"
#include "core/RecordNames.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"
#include "ui/TCorrect_Form.h"
#include "ui/TTP_Form01.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QSqlRecord>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace cradix {

namespace {

// Dynamic property that holds a window's kind; kindOf falls back to the class name when it is
// absent.
const char *const KindProperty = "navigationKind";
const QString MainKind = QStringLiteral("TMain_Form");

// For example, window "TMain_Form" and control "N2" give "TMain_Form/N2"; the constructor and
// targetOf both build keys this way, so the lookups match.
QString openerKey(const QString &window, const QString &control)
{
    return window + u'/' + control;
}

// The window-specific items and their state in a row.
struct OwnItem
{
    const char *name;
    // Pointer to the field of OwnItemStates for this item, read as `items.*state` in trigger and
    // applyMenuStates.
    ItemState OwnItemStates::*state;
};
const OwnItem OwnItems[] = {
    {"N2", &OwnItemStates::N2}, {"N3", &OwnItemStates::N3},   {"N5", &OwnItemStates::N5},
    {"N6", &OwnItemStates::N6}, {"N25", &OwnItemStates::N25},
};

// The window a control belongs to: a menu item's window is the window that holds the menu.
QWidget *windowOf(QObject *control)
{
    // Walks up the parents because a QAction is not a widget; the first widget found gives the
    // top-level window.
    for (QObject *o = control; o; o = o->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window();
    }
    return nullptr;
}

} // namespace

// Built on the first call; on destruction it uninstalls itself as navigator.
Navigation &navigation()
{
    static Navigation instance;
    return instance;
}

QList<DescriptorRow> Navigation::descriptorRows()
{
    // A single row that lists N2, N3, N5, N6 and N25 against the main window kind.
    DescriptorRow row{.owner = QStringLiteral("window-specific menu items"), .window = MainKind};
    for (const OwnItem &item : OwnItems)
        row.controls << QString::fromLatin1(item.name);
    return {row};
}

Navigation::Navigation()
{
    // A kind without make gets no factory, so open returns nullptr for it. When two registry rows
    // name the same window/control pair, QHash::insert keeps the later one.
    for (const WindowKind &kind : windowRegistry()) {
        const QString name = kind.kind;
        if (kind.make)
            m_factories.insert(name, kind.make);
        for (const Opener &opener : kind.openedBy)
            m_openers.insert(
                openerKey(opener.window, opener.control), name);
    }
    installNavigator(this);
}

Navigation::~Navigation()
{
    installNavigator(nullptr);
}

const WindowKind *Navigation::row(const QString &kind)
{
    for (const WindowKind &candidate : windowRegistry()) {
        if (kind == candidate.kind)
            return &candidate;
    }
    return nullptr;
}

void Navigation::setFactory(const QString &kind, Factory make)
{
    m_factories.insert(kind, std::move(make));
}

void Navigation::resetFactory(const QString &kind)
{
    // Restores the registry's factory, or drops the entry so the kind cannot be built.
    const WindowKind *registered = row(kind);
    if (registered && registered->make)
        m_factories.insert(kind, registered->make);
    else
        m_factories.remove(kind);
}

QString Navigation::returnsTo(const QString &kind)
{
    const WindowKind *registered = row(kind);
    return registered ? registered->returnsTo : QString();
}

QString Navigation::kindOf(const QObject *window)
{
    const QVariant kind = window->property(KindProperty);
    // A window that was never opened or adopted here has no property, so its class name serves as
    // its kind.
    return kind.isValid() ? kind.toString() : QString::fromLatin1(window->metaObject()->className());
}

void Navigation::setMainWindow(TTP_Form01 *window)
{
    m_main = window;
    // The main window is adopted for its menu states and its close, but it is never put in
    // m_current; current(MainKind) returns m_main directly.
    adopt(window, MainKind);
}

QWidget *Navigation::current(const QString &kind) const
{
    if (kind == MainKind)
        return m_main;
    // The newest one still open: a closed one leaves the list when it closes, a released one reads
    // as null.
    const QList<QPointer<QWidget>> open = m_current.value(kind);
    // Newest first; a deleted window's QPointer reads null and is skipped.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

QWidget *Navigation::open(QWidget *caller, const QString &kind)
{
    return open(caller, kind, QVariant());
}

QWidget *Navigation::open(QWidget *caller, const QString &kind, const QVariant &payload)
{
    const WindowKind *registered = row(kind);
    const Factory make = m_factories.value(kind);
    // Both the registry row and a factory are needed, so setFactory alone on an unregistered kind
    // still opens nothing.
    if (!registered || !make)
        return nullptr;
    QWidget *from = caller ? caller->window() : nullptr;
    QWidget *window = make(from);
    // The window is deleted once closed, which turns its QPointer entries null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(KindProperty, kind);
    // Handed over before the window shows, and only when the kind has a receive function.
    if (payload.isValid() && registered->receive)
        registered->receive(window, payload);

    // Modal windows are not adopted: there is no event filter, no m_current entry, and the caller
    // stays visible; nothing here shows another window when they close.
    if (registered->how == Opening::Modal) {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        return window;
    }

    adopt(window, kind);
    QList<QPointer<QWidget>> &instances = m_current[kind];
    // Null entries are pruned before appending, so the list holds live instances, newest last.
    instances.removeAll(nullptr);
    instances.append(window);
    // A window that any window can open (the search) shows the window it was opened from again when
    // it closes; its kind's return is only for when that window is gone.
    const bool fromAnyWindow = std::any_of(registered->openedBy.cbegin(), registered->openedBy.cend(),
                                           [](const Opener &opener) { return opener.window == AnyWindow; });
    // from != window guards against a factory that hands back the calling window itself.
    if (fromAnyWindow && from && from != window)
        returnTo(window, from);
    window->show();
    // The caller hides only after the new window has shown, so a window stays on screen.
    if (from && from != window)
        from->hide();
    return window;
}

QString Navigation::targetOf(const QString &windowKind, const QString &control) const
{
    const QString target = m_openers.value(openerKey(windowKind, control));
    // A window-specific entry wins; otherwise the control's entry for any window applies, e.g.
    // "TRead_Form/N9" missing falls back to "<AnyWindow>/N9".
    return target.isEmpty() ? m_openers.value(openerKey(AnyWindow, control)) : target;
}

const RecordKind *Navigation::recordKind(const QString &table)
{
    for (const RecordKind &kind : recordKinds()) {
        if (kind.table == table)
            return &kind;
    }
    return nullptr;
}

bool Navigation::select(QWidget *window, const RecordRef &record)
{
    // Windows that are not RecordViews yield false.
    auto *view = dynamic_cast<RecordView *>(window);
    return view && view->selectRecord(record);
}

void Navigation::trigger(QObject *control, const RecordRef &record)
{
    QWidget *window = control ? windowOf(control) : nullptr;
    const QString target = window ? targetOf(kindOf(window), control->objectName()) : QString();
    // If the command opens no new window of the target kind (a modal one never enters m_current),
    // current stays equal to before and nothing is selected.
    const QPointer<QWidget> before = target.isEmpty() ? nullptr : current(target);
    trigger(control);
    // The window the command opened is the newest of its kind.
    QWidget *opened = target.isEmpty() ? nullptr : current(target);
    if (opened && opened != before)
        select(opened, record);
}

QWidget *Navigation::showRecord(QWidget *from, const RecordRef &record)
{
    const RecordKind *kind = recordKind(record.table);
    if (!kind || kind->reader.isEmpty())
        return nullptr;
    QWidget *caller = from ? from->window() : nullptr;
    // open hides the caller; returnTo then makes closing the reader show that caller instead of
    // the reader kind's return.
    QWidget *window = open(from, kind->reader);
    if (!window)
        return nullptr;
    if (caller && caller != window)
        returnTo(window, caller);
    // The result is ignored: the reader stays open even when the record cannot be selected.
    select(window, record);
    return window;
}

bool Navigation::correctRecord(QWidget *from, const RecordRef &record)
{
    const RecordKind *kind = recordKind(record.table);
    const std::optional<records::KindName> name = records::kindName(record.table);
    if (!kind || !kind->correctedBy || !name)
        return false;
    // Without a caller the dialog is parented to the main window, which may be null.
    QWidget *parent = from ? from->window() : m_main.data();
    // The row is read again by key so that correctedBy picks the form from the record's current
    // content; a record deleted meanwhile gives no rows.
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                         .arg(sql::quoteIdentifier(record.table), sql::quoteIdentifier(schema::KeyColumn)),
                     {record.key});
    if (rows.isEmpty()) {
        prompter().information(parent, QStringLiteral("  要修改的记录已经不在档案中了（可能已被删除）。"));
        return false;
    }
    const FormDescriptor *form = kind->correctedBy(rows.first());
    if (!form)
        return false;
    auto *dialog = new TCorrect_Form(*form, name->noun, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setProperty(KindProperty, QStringLiteral("TCorrect_Form"));
    if (!dialog->openRecord(record.key)) {
        // Never shown, so it is deleted directly instead of through WA_DeleteOnClose.
        delete dialog;
        return false;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return true;
}

void Navigation::returnTo(QWidget *window, QWidget *caller)
{
    m_returns.insert(window, caller);
    // Drops the entry when the window is destroyed; a close normally takes it earlier in
    // eventFilter.
    connect(window, &QObject::destroyed, this, [this, window] { m_returns.remove(window); });
}

void Navigation::trigger(QObject *control)
{
    QWidget *window = windowOf(control);
    // A control without a widget ancestor does nothing.
    if (!window)
        return;
    const QString kind = kindOf(window);
    const QString name = control->objectName();

    // Backing up and restoring the archive, from every window with the base menu.
    if (name == ArchiveCommands::BackupItem) {
        // These items are checked before the registry, so they work in any window, whatever its
        // openers say.
        runGuarded([window] { ArchiveCommands::backUpByHand(window); });
        return;
    }
    if (name == ArchiveCommands::RestoreItem) {
        runGuarded([window] { ArchiveCommands::restoreByHand(window); });
        return;
    }

    // The program's web pages, from every window with the base menu.
    if (name == QLatin1String("N21")) {
        // The links are read afresh on each click.
        desktop().openUrl(ProgramLinks::read().updatePage);
        return;
    }
    if (name == QLatin1String("N17")) {
        desktop().openUrl(ProgramLinks::read().musicPage);
        return;
    }

    const WindowKind *here = row(kind);
    // Each kind names its own item for going back to main; an empty name never matches.
    if (here && !here->backToMainBy.isEmpty() && name == here->backToMainBy) {
        backToMain(window);
        return;
    }
    // A window-specific item opens something only where it works.
    for (const OwnItem &item : OwnItems) {
        // An own item that is Hidden or Disabled in this kind, or any own item in an unregistered
        // window, swallows the click.
        if (name == QLatin1String(item.name) && (!here || here->items.*item.state != ItemState::Works))
            return;
    }
    const QString target = targetOf(kind, name);
    if (!target.isEmpty())
        open(window, target);
}

void Navigation::trigger(QObject *control, const QVariant &payload)
{
    QWidget *window = windowOf(control);
    if (!window)
        return;
    // Unlike trigger(control), this skips the special items and the item states.
    const QString target = targetOf(kindOf(window), control->objectName());
    if (!target.isEmpty())
        open(window, target, payload);
}

void Navigation::backToMain(QWidget *window)
{
    // The main window is shown before the other one goes, so that a window is always on screen.
    if (m_main)
        m_main->show();
    // Hiding sends no Close event, so eventFilter's return handling does not run; the window's
    // m_current entry turns null once it is deleted.
    window->hide();
    window->deleteLater();
}

void Navigation::adopt(QWidget *window, const QString &kind)
{
    window->setProperty(KindProperty, kind);
    window->installEventFilter(this);
    // Only TTP_Form01 windows have menu items to set.
    if (auto *form = qobject_cast<TTP_Form01 *>(window))
        applyMenuStates(form, kind);
}

void Navigation::applyMenuStates(TTP_Form01 *window, const QString &kind) const
{
    if (const WindowKind *registered = row(kind)) {
        for (const OwnItem &own : OwnItems) {
            if (QAction *item = window->menuItem(QString::fromLatin1(own.name))) {
                const ItemState state = registered->items.*own.state;
                // Hidden items are invisible, Disabled ones greyed out, any other state is visible
                // and enabled.
                item->setVisible(state != ItemState::Hidden);
                item->setEnabled(state != ItemState::Disabled);
            }
        }
    }

    // A page whose address the packager left empty cannot be opened.
    const ProgramLinks links = ProgramLinks::read();
    if (QAction *item = window->menuItem(QStringLiteral("N21")))
        item->setEnabled(!links.updatePage.isEmpty());
    if (QAction *item = window->menuItem(QStringLiteral("N17")))
        item->setEnabled(!links.musicPage.isEmpty());
}

bool Navigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // States are applied on every show, so the web page links are read again each time.
        if (auto *form = qobject_cast<TTP_Form01 *>(watched))
            applyMenuStates(form, kindOf(watched));
    } else if (event->type() == QEvent::Close && static_cast<QWidget *>(watched)->isVisible()) {
        if (watched == m_main) {
            // Hidden windows do not keep the program running once the main window closes.
            QCoreApplication::quit();
        } else {
            // A closed window is no longer its kind's current one: the one opened before it is again.
            m_current[kindOf(watched)].removeAll(static_cast<QWidget *>(watched));
            // The window it returns to is shown before this one hides, so that a window is always
            // on screen: the window it was opened from to show one record, else its kind's return.
            // A window whose return has gone falls back to the edit-archive window.
            QWidget *target = m_returns.contains(watched) ? m_returns.take(watched).data() : nullptr;
            if (!target)
                target = current(returnsTo(kindOf(watched)));
            if (!target)
                target = m_main;
            // Skips a target that is the closing window itself.
            if (target && target != watched)
                target->show();
        }
    }
    // The event is never consumed, so the close goes ahead.
    return QObject::eventFilter(watched, event);
}

} // namespace cradix
