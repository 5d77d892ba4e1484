#include "Forms.h"

#include "Controls.h"
#include "Typing.h"

#include "ui/ChoiceBox.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

using cradix::ChoiceBox;

void enter(QWidget *window, const QString &name, const QString &value)
{
    QWidget *widget = control<QWidget>(window, name);
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->clear();
        typeText(line, value);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        memo->clear();
        typeText(memo, value);
    } else if (auto *box = qobject_cast<ChoiceBox *>(widget)) {
        if (value.isEmpty() || value == ChoiceBox::Placeholder) {
            box->setText(QString());
        } else if (box->isEditable() && box->findText(value, Qt::MatchExactly) < 0) {
            box->lineEdit()->clear();
            typeText(box, value);
        } else {
            chooseItem(box, value);
        }
    } else if (auto *picker = qobject_cast<QDateEdit *>(widget)) {
        picker->setDate(QDate::fromString(value, Qt::ISODate));
    } else {
        QTest::qFail(qPrintable(QStringLiteral("cannot enter into ") + name), __FILE__, __LINE__);
    }
}

void enterAll(QWidget *window, const QStringList &pairs)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        enter(window, pairs[i], pairs[i + 1]);
}

QString textOf(QWidget *window, const QString &name)
{
    QWidget *widget = control<QWidget>(window, name);
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->toPlainText();
    if (auto *box = qobject_cast<ChoiceBox *>(widget))
        return box->text();
    if (auto *picker = qobject_cast<QDateEdit *>(widget))
        return picker->date().toString(Qt::ISODate);
    return {};
}

QList<Shown> press(QAbstractButton *button, FakePrompter &prompter)
{
    if (!button->isEnabled())
        QTest::qFail(qPrintable(button->objectName() + QStringLiteral(" is disabled")), __FILE__, __LINE__);
    QTest::mouseClick(button, Qt::LeftButton);
    return prompter.take();
}

void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}
