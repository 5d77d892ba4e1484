#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTest>

#include <type_traits>

// Finds a control of a window by its object name. A missing control fails the test with its name;
// the test then goes on with a detached stand-in of the same type instead of crashing on a null
// pointer, so that the failure is reported cleanly.
template<class T>
T *control(const QObject *window, const QString &name)
{
    T *found = window ? window->findChild<T *>(name) : nullptr;
    if (found)
        return found;
    QTest::qFail(qPrintable(QStringLiteral("no control named %1 of type %2")
                                .arg(name, QString::fromLatin1(T::staticMetaObject.className()))),
                 __FILE__, __LINE__);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        static T *standIn = new T;
        return standIn;
    } else {
        return nullptr;
    }
}

class QLabel;
class QWidget;

// The label of a window that is shown with exactly this text; null when there is none.
QLabel *visibleLabel(const QWidget *window, const QString &text);

// Where a widget stands, in the coordinates of one of the widgets that hold it.
QRect rectIn(const QWidget *widget, const QWidget *ancestor);
