#pragma once

#include <QApplication>

namespace cradix {

// The application object. Every handler runs under the guard (ui/Guard.h); notify() is only the
// backstop for a failure that escapes an event handler all the same: it is reported like any other
// and the program goes on. It gives every window the program's icon and names the program's desktop
// entry ("cradix").
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace cradix
