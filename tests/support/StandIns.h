#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Stand-in windows that the program's navigation makes in place of window kinds, so that a test
// sees which window a command opens, and how, without that window's own behaviour. A stand-in's
// object name is "standIn:" followed by its kind.
class StandIns
{
public:
    enum class Shape {
        Plain,  // a bare window
        Framed, // a window with the program's frame and base menu
        Modal,  // a dialog of the window that opens it
    };

    StandIns() = default;
    ~StandIns() { clear(); }
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    void add(const QString &kind, Shape shape = Shape::Plain);

    static QString nameOf(const QString &kind);
    // The stand-in the navigation made for a kind, shown or not; null while there is none.
    static QWidget *opened(const QString &kind);

    // Gives every kind its own window back and deletes the stand-ins that are left.
    void clear();

private:
    QStringList m_kinds;
};
