#include "Windows.h"

#include "app/Navigation.h"
#include "entry/TMain_Form.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

TMain_Form *showMainWindow()
{
    auto *main = new TMain_Form;
    cradix::navigation().setMainWindow(main);
    main->show();
    if (!QTest::qWaitForWindowExposed(main))
        QTest::qFail("the edit-archive window did not come up on screen", __FILE__, __LINE__);
    return main;
}

QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QString known
            = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (w->isVisible() && known == name)
            return w;
    }
    return nullptr;
}

void releaseClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void deleteAllWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            windows << w;
    }
    for (const QPointer<QWidget> &w : std::as_const(windows))
        delete w.data();
}
