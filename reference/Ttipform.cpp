#include "Ttipform.h"

#include "Artwork.h"
#include "StartupTips.h"

#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(tipLog, "cradix.tips")

const QString CurrentTipKey = QStringLiteral("tip/curtip");
const QString ShowTipKey = QStringLiteral("tip/showtip");

// A number as written in the file; anything else reads as 0.
int numberIn(const QSettings &settings, const QString &key)
{
    return settings.value(key).toString().trimmed().toInt();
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
    : QDialog(parent), m_settings(new QSettings(fileName, QSettings::IniFormat))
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
    m_showAtStart->setChecked(cradix::showsTipsAtStart(fileName));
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
    m_settings->setValue(CurrentTipKey, 0);
    m_settings->sync();
    tipnext();
    cradix::frame::centreOnFirstShow(this);
}

Ttipform::~Ttipform()
{
    delete m_settings;
}

QString Ttipform::tipText(int number) const
{
    // A tip holding commas comes back as a list; it is joined again as written.
    const QVariant value = m_settings->value(QStringLiteral("tiptext/t%1").arg(number));
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

void Ttipform::tipnext()
{
    int number = numberIn(*m_settings, CurrentTipKey);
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
    m_settings->setValue(CurrentTipKey, number + 1);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(tipLog) << "cannot write" << m_settings->fileName();
}

void Ttipform::setShowAtStart(bool show)
{
    m_settings->setValue(ShowTipKey, show ? 1 : 0);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(tipLog) << "cannot write" << m_settings->fileName();
}
