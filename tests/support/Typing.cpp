#include "Typing.h"

#include <QComboBox>
#include <QTest>

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void chooseItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no item \"%1\" in %2").arg(text, box->objectName())),
                     __FILE__, __LINE__);
        return;
    }
    // The same path as a pick from the pop-up list: the view's activation of the row.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}
