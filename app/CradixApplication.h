#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object. It is also the one place where failures are caught: an exception thrown
// by an event handler ends that handler, its text is shown in an error box, and the program goes on.
class CradixApplication : public QApplication
{
    Q_OBJECT

public:
    CradixApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the failure's text through the Prompter.
    static void reportError(const std::exception &error);

    // Runs a step that is not an event handler of its own (start-up steps, one step of a show
    // handler) under the same rule: a failure is reported and the caller goes on.
    // Returns false when the step failed.
    static bool runGuarded(const std::function<void()> &step);

    // The look of every window: the built-in style sheet, applied once.
    static void applyLook(QApplication &app);
};
