#include "Ttipform.h"

#include "Artwork.h"
#include "StartupTips.h"

#include "ui/Guard.h"
#include "ui/Prompter.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString TipSection = QStringLiteral("tip");
const QString TextSection = QStringLiteral("tiptext");
const QString CurrentTipKey = QStringLiteral("curtip");
const QString ShowTipKey = QStringLiteral("showtip");

// A number as written in the file; anything else reads as 0.
int numberIn(const cradix::TipFile &file, const QString &key)
{
    return file.value(TipSection, key).value_or(QString()).toInt();
}

QLabel *picture(QWidget *parent, const char *name, const QRect &geometry, const QPixmap &pixmap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setPixmap(pixmap);
    return label;
}

} // namespace

Ttipform::Ttipform(const QString &fileName, QWidget *parent)
    : QDialog(parent), m_file(fileName)
{
    setObjectName(QStringLiteral("Ttipform"));
    setWindowTitle(QStringLiteral("您还记得吗？"));
    cradix::frame::setFixedDialog(this, WindowSize);

    picture(this, "Image1", QRect(0, 0, 179, WindowSize.height()),
            cradix::artwork::tipPicture(QSize(179, WindowSize.height())));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(192, 8, 289, 201);
    picture(panel, "Image2", QRect(10, 14, 56, 60), cradix::artwork::tipBulb(QSize(56, 60)));
    picture(panel, "Image3", QRect(76, 26, 200, 40), cradix::artwork::tipHeading(QSize(200, 40)));
    m_tip = new QLabel(panel);
    m_tip->setTextFormat(Qt::PlainText); // tip.ini's text, which the user may edit, shown as written
    m_tip->setObjectName(QStringLiteral("lblmain"));
    m_tip->setGeometry(8, 88, 273, 113);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_showAtStart = new QCheckBox(QStringLiteral("启动时显示提示"), this);
    m_showAtStart->setObjectName(QStringLiteral("chkshowtip"));
    m_showAtStart->move(194, 220);
    m_showAtStart->adjustSize();
    m_showAtStart->setChecked(cradix::showsTipsAtStart(m_file));
    cradix::connectGuarded(m_showAtStart, &QCheckBox::toggled, this, &Ttipform::setShowAtStart);

    auto *next = new QPushButton(QStringLiteral("下一贴"), this);
    next->setObjectName(QStringLiteral("btnnext"));
    next->setGeometry(416, 216, 65, 25);
    next->setDefault(true);
    // The window opens with "下一贴" in focus: Enter or Space show the next tip.
    setTabOrder(next, m_showAtStart);
    next->setFocus();
    cradix::connectGuarded(next, &QPushButton::clicked, this, &Ttipform::tipnext);

    // Every opening starts with the first tip.
    store(CurrentTipKey, 0);
    tipnext();
    cradix::frame::centreOnFirstShow(this);
}

QString Ttipform::tipText(int number) const
{
    return m_file.value(TextSection, QStringLiteral("t%1").arg(number)).value_or(QString());
}

void Ttipform::tipnext()
{
    int number = numberIn(m_file, CurrentTipKey);
    QString text = tipText(number);
    if (text.isEmpty()) {
        text = tipText(0);
        number = 0;
    }
    if (number >= LastTip) {
        close();
        return;
    }
    m_tip->setText(text);
    store(CurrentTipKey, number + 1);
}

void Ttipform::setShowAtStart(bool show)
{
    store(ShowTipKey, show ? 1 : 0);
}

void Ttipform::store(const QString &key, int value)
{
    const std::optional<QString> failure = m_file.setValue(TipSection, key, QString::number(value));
    // Once is enough: the tips go on from what was read, and the next press would fail alike.
    if (failure && !m_toldWriteFailed) {
        m_toldWriteFailed = true;
        cradix::prompter().error(this, *failure);
    }
}
