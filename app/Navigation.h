#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class TTP_Form01;

// How a window kind is opened.
enum class Opening {
    // A full window: a new instance at every command, shown in place of the caller, which is
    // hidden until the new window closes.
    Switch,
    // A small window shown modally in front of the caller and released when it closes.
    Modal,
};

// Every move between windows: the registry of window kinds, the menu commands of each window, the
// switch and modal openings, the close protocol (which window each closing shows again) and the
// way back from a reading mode to the edit-archive window.
//
// A window kind is named after its class ("TRead_Form"). A kind that is not registered cannot be
// opened: a command or button aimed at it does nothing.
class Navigation : public QObject
{
    Q_OBJECT

public:
    // Makes a new window; `caller` is the window the command came from.
    using Factory = std::function<QWidget *(QWidget *caller)>;

    // Registers the program's windows on first use (see NavigationWindows.cpp).
    Navigation();

    void add(const QString &kind, Opening how, Factory make);
    // A window class: switch windows are made without a parent (they belong to the application),
    // modal ones with the caller as parent.
    template<class Window>
    void add(Opening how)
    {
        add(QString::fromLatin1(Window::staticMetaObject.className()), how,
            [how](QWidget *caller) -> QWidget * {
                if (how == Opening::Modal)
                    return new Window(caller);
                return new Window;
            });
    }
    void remove(const QString &kind);
    bool knows(const QString &kind) const { return m_registry.contains(kind); }

    // The edit-archive window: the window everything returns to in the end. Closing it ends the
    // program, whatever other windows are hidden.
    void setMainWindow(TTP_Form01 *window);
    QWidget *mainWindow() const { return m_main; }

    // Opens a window of the kind the way its registration says, from the window holding `caller`.
    // Returns the new window, or nullptr when the kind is not registered.
    QWidget *open(QWidget *caller, const QString &kind);

    // The instance most recently opened of a switch-window kind (the main window for "TMain_Form"),
    // or nullptr when there is none any more.
    QWidget *current(const QString &kind) const;

    // The way back from a reading mode ("编辑档案"): shows the edit-archive window and releases
    // `window`.
    void backToMain(QWidget *window);

    // The kind a closed window of `kind` shows again; empty when it has none.
    static QString returnsTo(const QString &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Registration
    {
        Opening how;
        Factory make;
    };

    // Takes a switch window into the protocol: its menu commands and states, and its closing.
    void adopt(QWidget *window, const QString &kind);
    void bindMenu(TTP_Form01 *window, const QString &kind);
    void bindItem(QAction *item, QWidget *window, const std::function<void(QWidget *)> &command);
    void applyMenuStates(TTP_Form01 *window, const QString &kind) const;
    static QString kindOf(const QObject *window);

    QHash<QString, Registration> m_registry;
    QHash<QString, QPointer<QWidget>> m_current;
    QPointer<QWidget> m_main;
};

// The program's one navigation.
Navigation &navigation();
