#include "Navigation.h"

#include "CradixApplication.h"
#include "core/Desktop.h"
#include "NavigationWindows.h"
#include "core/ProgramLinks.h"
#include "ui/TTP_Form01.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <iterator>

namespace {

const char *const KindProperty = "navigationKind";
const QString MainKind = QStringLiteral("TMain_Form");

// Which window a closed switch window shows again. Kinds not listed (the main window) have none.
const struct
{
    const char *returnsTo;
    std::initializer_list<const char *> kinds;
} CloseProtocol[] = {
    {"TMain_Form",
     {"TBirth_Form", "TFamilytree_Form", "TSet_Form", "TDisease_Form", "THurt_Form", "TEdu_Form",
      "TRead_Form", "TTP_Form29", "TTP_Form30"}},
    {"TRead_Form",
     {"TForm32", "TTP_Form27", "TTP_Form10", "TTP_Form11", "TTP_Form12", "TTP_Form13", "TTP_Form14",
      "TTP_Form15", "TTP_Form16", "TTP_Form26", "TForm17", "TOFA_Form", "TAnalyze_Form"}},
    {"TTP_Form27", {"TTP_Form43"}},
    {"TTP_Form29", {"TPhoto_Form"}},
    {"TTP_Form30", {"TVideo_Form"}},
};

// What one of the items below does in a window.
enum class Item {
    Works,    // bound to its command
    Disabled, // shown greyed
    Hidden,   // not shown
    Inert,    // shown and enabled, but does nothing
};

// The base-menu items that only some windows command, and the window each one opens.
const struct
{
    const char *item;
    const char *opens;
} OwnItems[] = {
    {"N2", "TBirth_Form"}, {"N3", "TForm32"},    {"N5", "TFamilytree_Form"},
    {"N6", "TTP_Form27"},  {"N25", "TSet_Form"},
};
constexpr int OwnItemCount = int(std::size(OwnItems));

// The state of those items (in the order above) in each window. A window not listed leaves them
// inert.
const struct
{
    std::initializer_list<const char *> kinds;
    Item states[OwnItemCount];
} OwnItemStates[] = {
    {{"TMain_Form"}, {Item::Works, Item::Disabled, Item::Works, Item::Disabled, Item::Works}},
    {{"TRead_Form"}, {Item::Disabled, Item::Works, Item::Disabled, Item::Works, Item::Disabled}},
    {{"TSet_Form"}, {Item::Disabled, Item::Disabled, Item::Disabled, Item::Disabled, Item::Disabled}},
    {{"TAnalyze_Form"}, {Item::Inert, Item::Inert, Item::Inert, Item::Inert, Item::Inert}},
    {{"TBirth_Form", "TDisease_Form", "THurt_Form", "TEdu_Form", "TFamilytree_Form", "TOFA_Form",
      "TTP_Form27", "TTP_Form29", "TTP_Form30"},
     {Item::Hidden, Item::Hidden, Item::Hidden, Item::Hidden, Item::Disabled}},
};

// The items every window with the base menu commands, and the modal window each opens.
const struct
{
    const char *item;
    const char *opens;
} SharedItems[] = {
    {"N10", "TTP_Form54"}, {"N11", "TTP_Form55"}, {"N12", "TTP_Form56"},
    {"N15", "TTP_Form57"}, {"N22", "TForm25"},    {"N18", "TForm37"},
};

// The "转换模式" items of each window: the window an item switches to, or none for the way back
// to the edit-archive window.
const struct
{
    const char *kind;
    const char *item;
    const char *opens;
} ModeItems[] = {
    {"TMain_Form", "N8", "TRead_Form"},  {"TMain_Form", "N35", "TTP_Form29"},
    {"TMain_Form", "DV2", "TTP_Form30"}, {"TRead_Form", "N8", nullptr},
    {"TTP_Form29", "N8", nullptr},       {"TTP_Form30", "N8", nullptr},
};

const Item *ownItemStates(const QString &kind)
{
    for (const auto &row : OwnItemStates) {
        for (const char *listed : row.kinds) {
            if (kind == QLatin1String(listed))
                return row.states;
        }
    }
    return nullptr;
}

} // namespace

Navigation &navigation()
{
    static Navigation instance;
    return instance;
}

Navigation::Navigation()
{
    registerProgramWindows(*this);
}

void Navigation::add(const QString &kind, Opening how, Factory make)
{
    m_registry.insert(kind, {how, std::move(make)});
}

void Navigation::remove(const QString &kind)
{
    m_registry.remove(kind);
}

QString Navigation::returnsTo(const QString &kind)
{
    for (const auto &row : CloseProtocol) {
        for (const char *listed : row.kinds) {
            if (kind == QLatin1String(listed))
                return QString::fromLatin1(row.returnsTo);
        }
    }
    return {};
}

QString Navigation::kindOf(const QObject *window)
{
    return window->property(KindProperty).toString();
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
    const auto registration = m_registry.constFind(kind);
    if (registration == m_registry.constEnd())
        return nullptr;
    QWidget *from = caller ? caller->window() : nullptr;
    QWidget *window = registration->make(from);
    window->setAttribute(Qt::WA_DeleteOnClose);

    if (registration->how == Opening::Modal) {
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
    if (auto *form = qobject_cast<TTP_Form01 *>(window)) {
        bindMenu(form, kind);
        applyMenuStates(form, kind);
    }
}

void Navigation::bindItem(QAction *item, QWidget *window, const std::function<void(QWidget *)> &command)
{
    if (!item)
        return;
    connect(item, &QAction::triggered, window,
            [window, command] { CradixApplication::runGuarded([&] { command(window); }); });
}

void Navigation::bindMenu(TTP_Form01 *window, const QString &kind)
{
    if (const Item *states = ownItemStates(kind)) {
        for (int i = 0; i < OwnItemCount; ++i) {
            if (states[i] != Item::Works)
                continue;
            const QString target = QString::fromLatin1(OwnItems[i].opens);
            bindItem(window->menuItem(QString::fromLatin1(OwnItems[i].item)), window,
                     [this, target](QWidget *from) { open(from, target); });
        }
    }

    for (const auto &shared : SharedItems) {
        const QString target = QString::fromLatin1(shared.opens);
        bindItem(window->menuItem(QString::fromLatin1(shared.item)), window,
                 [this, target](QWidget *from) { open(from, target); });
    }
    bindItem(window->menuItem(QStringLiteral("N21")), window,
             [](QWidget *) { desktop().openUrl(ProgramLinks::read().updatePage); });
    bindItem(window->menuItem(QStringLiteral("N17")), window,
             [](QWidget *) { desktop().openUrl(ProgramLinks::read().musicPage); });

    for (const auto &mode : ModeItems) {
        if (kind != QLatin1String(mode.kind))
            continue;
        QAction *item = window->menuItem(QString::fromLatin1(mode.item));
        if (mode.opens) {
            const QString target = QString::fromLatin1(mode.opens);
            bindItem(item, window, [this, target](QWidget *from) { open(from, target); });
        } else {
            bindItem(item, window, [this](QWidget *from) { backToMain(from); });
        }
    }
}

void Navigation::applyMenuStates(TTP_Form01 *window, const QString &kind) const
{
    if (const Item *states = ownItemStates(kind)) {
        for (int i = 0; i < OwnItemCount; ++i) {
            if (QAction *item = window->menuItem(QString::fromLatin1(OwnItems[i].item))) {
                item->setVisible(states[i] != Item::Hidden);
                item->setEnabled(states[i] != Item::Disabled);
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
