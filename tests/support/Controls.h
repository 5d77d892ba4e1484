#pragma once

#include <QObject>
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
