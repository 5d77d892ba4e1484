#include "Navigation.h"

#include "ArchiveCommands.h"

#include "core/ProgramLinks.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/TTP_Form01.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace cradix {

namespace {

const char *const KindProperty = "navigationKind";
const QString MainKind = QStringLiteral("TMain_Form");

QString openerKey(const QString &window, const QString &control)
{
    return window + u'/' + control;
}

// The window-specific items and their state in a row.
struct OwnItem
{
    const char *name;
    ItemState OwnItemStates::*state;
};
const OwnItem OwnItems[] = {
    {"N2", &OwnItemStates::N2}, {"N3", &OwnItemStates::N3},   {"N5", &OwnItemStates::N5},
    {"N6", &OwnItemStates::N6}, {"N25", &OwnItemStates::N25},
};

// The window a control belongs to: a menu item's window is the window that holds the menu.
QWidget *windowOf(QObject *control)
{
    for (QObject *o = control; o; o = o->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window();
    }
    return nullptr;
}

} // namespace

Navigation &navigation()
{
    static Navigation instance;
    return instance;
}

QList<DescriptorRow> Navigation::descriptorRows()
{
    DescriptorRow row{.owner = QStringLiteral("window-specific menu items"), .window = MainKind};
    for (const OwnItem &item : OwnItems)
        row.controls << QString::fromLatin1(item.name);
    return {row};
}

Navigation::Navigation()
{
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
    return kind.isValid() ? kind.toString() : QString::fromLatin1(window->metaObject()->className());
}

void Navigation::setMainWindow(TTP_Form01 *window)
{
    m_main = window;
    adopt(window, MainKind);
}

QWidget *Navigation::current(const QString &kind) const
{
    if (kind == MainKind)
        return m_main;
    return m_current.value(kind);
}

QWidget *Navigation::open(QWidget *caller, const QString &kind)
{
    return open(caller, kind, QVariant());
}

QWidget *Navigation::open(QWidget *caller, const QString &kind, const QVariant &payload)
{
    const WindowKind *registered = row(kind);
    const Factory make = m_factories.value(kind);
    if (!registered || !make)
        return nullptr;
    QWidget *from = caller ? caller->window() : nullptr;
    QWidget *window = make(from);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(KindProperty, kind);
    if (payload.isValid() && registered->receive)
        registered->receive(window, payload);

    if (registered->how == Opening::Modal) {
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        return window;
    }

    adopt(window, kind);
    m_current.insert(kind, window);
    window->show();
    if (from && from != window)
        from->hide();
    return window;
}

QString Navigation::targetOf(const QString &windowKind, const QString &control) const
{
    const QString target = m_openers.value(openerKey(windowKind, control));
    return target.isEmpty() ? m_openers.value(openerKey(AnyWindow, control)) : target;
}

void Navigation::trigger(QObject *control)
{
    QWidget *window = windowOf(control);
    if (!window)
        return;
    const QString kind = kindOf(window);
    const QString name = control->objectName();

    // Backing up and restoring the archive, from every window with the base menu.
    if (name == ArchiveCommands::BackupItem) {
        runGuarded([window] { ArchiveCommands::backUpByHand(window); });
        return;
    }
    if (name == ArchiveCommands::RestoreItem) {
        runGuarded([window] { ArchiveCommands::restoreByHand(window); });
        return;
    }

    // The program's web pages, from every window with the base menu.
    if (name == QLatin1String("N21")) {
        desktop().openUrl(ProgramLinks::read().updatePage);
        return;
    }
    if (name == QLatin1String("N17")) {
        desktop().openUrl(ProgramLinks::read().musicPage);
        return;
    }

    const WindowKind *here = row(kind);
    if (here && !here->backToMainBy.isEmpty() && name == here->backToMainBy) {
        backToMain(window);
        return;
    }
    // A window-specific item opens something only where it works.
    for (const OwnItem &item : OwnItems) {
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
    const QString target = targetOf(kindOf(window), control->objectName());
    if (!target.isEmpty())
        open(window, target, payload);
}

void Navigation::backToMain(QWidget *window)
{
    // The main window is shown before the other one goes, so that a window is always on screen.
    if (m_main)
        m_main->show();
    window->hide();
    window->deleteLater();
}

void Navigation::adopt(QWidget *window, const QString &kind)
{
    window->setProperty(KindProperty, kind);
    window->installEventFilter(this);
    if (auto *form = qobject_cast<TTP_Form01 *>(window))
        applyMenuStates(form, kind);
}

void Navigation::applyMenuStates(TTP_Form01 *window, const QString &kind) const
{
    if (const WindowKind *registered = row(kind)) {
        for (const OwnItem &own : OwnItems) {
            if (QAction *item = window->menuItem(QString::fromLatin1(own.name))) {
                const ItemState state = registered->items.*own.state;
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
        if (auto *form = qobject_cast<TTP_Form01 *>(watched))
            applyMenuStates(form, kindOf(watched));
    } else if (event->type() == QEvent::Close && static_cast<QWidget *>(watched)->isVisible()) {
        if (watched == m_main) {
            QCoreApplication::quit();
        } else {
            // The window it returns to is shown before this one hides, so that a window is always
            // on screen. A window whose return has gone falls back to the edit-archive window.
            QWidget *target = current(returnsTo(kindOf(watched)));
            if (!target)
                target = m_main;
            if (target && target != watched)
                target->show();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cradix
