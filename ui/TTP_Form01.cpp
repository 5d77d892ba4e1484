#include "TTP_Form01.h"

#include "app/CradixApplication.h"
#include "core/Clock.h"
#include "core/FileVersion.h"
#include "core/TDM.h"
#include "WindowFrame.h"
#include "core/JpegDecoder.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ProductLine = QStringLiteral("Cradix 宝宝成长档案 —— 珍藏孩子成长路上的每一个瞬间");

// One menu item: its name, caption and whether it starts hidden.
struct MenuItem
{
    const char *name;
    const char *caption;
    bool hidden = false;
};

struct TopMenu
{
    const char *name;
    const char *caption;
    std::initializer_list<MenuItem> items;
};

// The menu bar every base window carries. Commands are bound by the navigation, per window.
const TopMenu BaseMenu[] = {
    {"N1", "宝宝资料", {{"N2", "宝宝出生资料"}, {"N3", "查看出生资料"}}},
    {"N4", "荣耀家族", {{"N5", "添加家族成员"}, {"N6", "阅读家谱"}}},
    {"N7", "转换模式", {}},
    {"N9",
     "工具",
     {{"N25", "头像/寄语设置"},
      {"N10", "孕产知识"},
      {"N11", "起名知识"},
      {"N12", "育婴知识"},
      {"N15", "生日密码"},
      {"N13", "出生贺喜簿", true},
      {"N14", "生日祝福簿", true},
      {"N19", "妈妈网址导航", true}}},
    {"N16", "关于", {{"N22", "栏目介绍"}, {"N18", "意见反馈"}, {"N21", "查看新版本"}, {"N17", "胎教音乐"}}},
};

} // namespace

TTP_Form01::TTP_Form01(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("窗体基础模板"));
    WindowFrame::setFixedWindowFlags(this);
    buildMenu();
    buildFrame();
    buildStatusBar();
    setFixedSize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    FormCreate();
}

void TTP_Form01::buildFrame()
{
    const WindowFrame::Frame frame = WindowFrame::createFrame(this, QStringLiteral("Panel2"));
    m_sidePanel = frame.leftPanel;
    m_content = frame.content;

    auto *side = new QVBoxLayout(m_sidePanel);
    side->setContentsMargins(2, 2, 2, 2);
    side->setSpacing(4);

    auto *avatarFrame = new QFrame(m_sidePanel);
    avatarFrame->setObjectName(QStringLiteral("Panel3"));
    avatarFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *avatarLayout = new QVBoxLayout(avatarFrame);
    avatarLayout->setContentsMargins(1, 1, 1, 1);
    m_avatar = new QLabel(avatarFrame);
    m_avatar->setObjectName(QStringLiteral("Image3"));
    m_avatar->setAlignment(Qt::AlignCenter);
    avatarLayout->addWidget(m_avatar);
    side->addWidget(avatarFrame, 0, Qt::AlignHCenter);
    setAvatarBox(m_avatarBox);

    auto *heading = new QLabel(QStringLiteral("父母寄语"), m_sidePanel);
    heading->setObjectName(QStringLiteral("Label73"));
    side->addWidget(heading);

    side->addStretch(1);
    m_message = new QPlainTextEdit(m_sidePanel);
    m_message->setObjectName(QStringLiteral("Memo9"));
    m_message->setReadOnly(true);
    m_message->setFocusPolicy(Qt::NoFocus);
    m_message->setFrameStyle(QFrame::NoFrame);
    m_message->setFixedSize(216, 114);
    side->addWidget(m_message, 0, Qt::AlignHCenter);
}

void TTP_Form01::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(20);
    const int widths[5] = {80, 80, 570, 80, 80};
    for (int i = 0; i < 5; ++i) {
        m_statusPanels[i] = new QLabel(bar);
        m_statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 2)
            m_statusPanels[i]->setMinimumWidth(200);
        else
            m_statusPanels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_statusPanels[i], i == 2 ? 1 : 0);
    }
    m_statusPanels[0]->setText(QStringLiteral("当前时间"));
    m_statusPanels[3]->setText(QStringLiteral("当前版本"));

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TTP_Form01::Timer1Timer);
    m_clock->start();
}

void TTP_Form01::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const TopMenu &top : BaseMenu) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name) + QStringLiteral("Menu"));
        for (const MenuItem &item : top.items) {
            auto *action = new QAction(QString::fromUtf8(item.caption), this);
            action->setObjectName(QString::fromLatin1(item.name));
            action->setVisible(!item.hidden);
            menu->addAction(action);
        }
    }
    m_modeMenu = menu(QStringLiteral("N7"));
}

void TTP_Form01::FormCreate()
{
    m_statusPanels[4]->setText(QStringLiteral(" V ")
                               + FileVersionText(QCoreApplication::applicationFilePath(), 1));
    m_statusPanels[2]->setText(ProductLine);
}

void TTP_Form01::Timer1Timer()
{
    m_statusPanels[1]->setText(clockText(appClock().now().time()));
}

QString TTP_Form01::clockText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString TTP_Form01::statusPanelText(int index) const
{
    return index >= 0 && index < 5 ? m_statusPanels[index]->text() : QString();
}

QAction *TTP_Form01::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *TTP_Form01::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QAction *TTP_Form01::addModeItem(const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    m_modeMenu->addAction(action);
    return action;
}

void TTP_Form01::setAvatarBox(const QSize &size)
{
    m_avatarBox = size;
    m_avatar->setFixedSize(size);
}

void TTP_Form01::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed) {
        WindowFrame::centre(this);
        m_placed = true;
    }
    if (m_loadsSidePanelOnShow)
        CradixApplication::runGuarded([this] { LoadSidePanel(); });
}

void TTP_Form01::LoadSidePanel()
{
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT 头像, 寄语 FROM tb_Head ORDER BY RowKey LIMIT 1"));
    const QSqlRecord row = rows.isEmpty() ? QSqlRecord() : rows.first();
    QString message = row.value(QStringLiteral("寄语")).toString();
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setPlainText(message);

    const QVariant avatar = row.value(QStringLiteral("头像"));
    if (!avatar.isNull())
        showAvatar(JpegDecoder::decode(avatar.toByteArray(), avatarBox()));
}

void TTP_Form01::showAvatar(const QImage &picture)
{
    m_avatar->setPixmap(QPixmap::fromImage(JpegDecoder::fitWithin(picture, avatarBox())));
}
