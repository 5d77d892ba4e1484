// The reference for start-up measurements: a bare Qt window with a menu, a status bar and a label,
// ending after its first paint exactly as the program does with CRADIX_EXIT_AFTER_FIRST_PAINT.
#include "ui/ExitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("宝宝资料"))->addAction(QStringLiteral("宝宝出生资料"));
    window.statusBar()->showMessage(QStringLiteral("当前时间"));
    window.setCentralWidget(new QLabel(QStringLiteral("编辑档案")));
    window.resize(881, 474);
    cradix::ExitAfterFirstPaint exitAfterFirstPaint;
    app.installEventFilter(&exitAfterFirstPaint);
    window.show();
    return app.exec();
}
