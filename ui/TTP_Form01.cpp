#include "TTP_Form01.h"

#include "Navigator.h"
#include "PlainText.h"
#include "WindowFrame.h"

#include "core/Clock.h"
#include "core/FileVersion.h"
#include "core/JpegDecoder.h"
#include "core/TDM.h"
#include "ui/Guard.h"

#include <QAction>
#include <QKeySequence>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ProductLine = QStringLiteral("Cradix 宝宝成长档案 —— 珍藏孩子成长路上的每一个瞬间");

// The top-level menus every base window carries, in order.
struct TopMenu
{
    QString name;
    QString caption;
};
const TopMenu BaseMenus[] = {
    {.name = "N1", .caption = "宝宝资料"}, {.name = "N4", .caption = "荣耀家族"},
    {.name = "N7", .caption = "转换模式"}, {.name = "N9", .caption = "工具"},
    {.name = "N16", .caption = "关于"},
};

// Their items, in menu order. What an item does in a window is the navigation's to say.
struct MenuItem
{
    QString menu;
    QString name;
    QString caption;
    bool hidden = false;
    bool separatorBefore = false;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
};
const MenuItem BaseMenuItems[] = {
    {.menu = "N1", .name = "N2", .caption = "宝宝出生资料"},
    {.menu = "N1", .name = "N3", .caption = "查看出生资料"},
    {.menu = "N4", .name = "N5", .caption = "添加家族成员"},
    {.menu = "N4", .name = "N6", .caption = "阅读家谱"},
    {.menu = "N9", .name = "N25", .caption = "头像/寄语设置"},
    {.menu = "N9", .name = "N10", .caption = "孕产知识"},
    {.menu = "N9", .name = "N11", .caption = "起名知识"},
    {.menu = "N9", .name = "N12", .caption = "育婴知识"},
    {.menu = "N9", .name = "N15", .caption = "生日密码"},
    {.menu = "N9", .name = "N13", .caption = "出生贺喜簿", .hidden = true},
    {.menu = "N9", .name = "N14", .caption = "生日祝福簿", .hidden = true},
    {.menu = "N9", .name = "N19", .caption = "妈妈网址导航", .hidden = true},
    {.menu = "N9", .name = "SearchArchive", .caption = "搜索档案…", .separatorBefore = true,
     .shortcut = QKeySequence::Find},
    {.menu = "N9", .name = "BackupArchive", .caption = "备份档案…", .separatorBefore = true},
    {.menu = "N9", .name = "RestoreArchive", .caption = "恢复档案…"},
    {.menu = "N9", .name = "ExportBook", .caption = "导出成长档案册…", .separatorBefore = true},
    {.menu = "N16", .name = "N22", .caption = "栏目介绍"},
    {.menu = "N16", .name = "N18", .caption = "意见反馈"},
    {.menu = "N16", .name = "N21", .caption = "查看新版本"},
    {.menu = "N16", .name = "N17", .caption = "胎教音乐"},
};

} // namespace

TTP_Form01::TTP_Form01(QWidget *parent, bool minimiseBox) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("窗体基础模板"));
    cradix::frame::setFixedWindowFlags(this, minimiseBox);
    buildMenu();
    buildFrame();
    buildStatusBar();
    setFixedSize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    cradix::frame::centreOnFirstShow(this);
    FormCreate();
}

void TTP_Form01::buildFrame()
{
    const cradix::frame::Frame frame
        = cradix::frame::createFrame(this, QStringLiteral("Panel1"), QStringLiteral("Panel2"));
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
    m_message->setAccessibleName(heading->text());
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
        m_statusPanels[i]->setTextFormat(Qt::PlainText);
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
    for (const TopMenu &top : BaseMenus) {
        QMenu *menu = bar->addMenu(top.caption);
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name + QStringLiteral("Menu"));
    }
    for (const MenuItem &item : BaseMenuItems) {
        QMenu *into = menu(item.menu);
        if (item.separatorBefore)
            into->addSeparator();
        QAction *action = addMenuItem(into, item.name, item.caption);
        action->setVisible(!item.hidden);
        if (item.shortcut != QKeySequence::UnknownKey)
            action->setShortcut(item.shortcut);
    }
    m_modeMenu = menu(QStringLiteral("N7"));
    // A window whose own items are all hidden (the mode menu of most windows has none) shows no
    // menu that would open onto nothing.
    cradix::frame::hideMenusWithNothingToOpen(bar);
}

QAction *TTP_Form01::addMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    cradix::connectGuarded(action, &QAction::triggered, this, [action] { cradix::navigator().trigger(action); });
    return action;
}

void TTP_Form01::FormCreate()
{
    m_statusPanels[4]->setText(QStringLiteral(" V ") + cradix::programVersionText(1));
    m_statusPanels[2]->setText(ProductLine);
}

void TTP_Form01::Timer1Timer()
{
    m_statusPanels[1]->setText(clockText(cradix::appClock().now().time()));
}

QString TTP_Form01::clockText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

void TTP_Form01::showNotice(const QString &text, const QString &detail)
{
    if (text.isEmpty())
        return;
    QLabel *panel = m_statusPanels[2];
    panel->setText(text);
    panel->setToolTip(cradix::plainToolTip(detail));
    if (!m_noticeTimer) {
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setObjectName(QStringLiteral("NoticeTimer"));
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, this, [panel] {
            panel->setText(ProductLine);
            panel->setToolTip(QString());
        });
    }
    m_noticeTimer->start(NoticeMilliseconds);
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
    return addMenuItem(m_modeMenu, name, caption);
}

void TTP_Form01::setAvatarBox(const QSize &size)
{
    m_avatarBox = size;
    m_avatar->setFixedSize(size);
}

void TTP_Form01::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!cradix::frame::isProgramShow(event))
        return;
    // A damaged archive has been reported once, when it was found; the panel stays empty.
    if (m_loadsSidePanelOnShow && !(DM && DM->isDamaged()))
        cradix::runGuarded([this] { LoadSidePanel(); });
    cradix::runGuarded([this] { FormShow(); });
}

void TTP_Form01::LoadSidePanel()
{
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT 头像, 寄语 FROM tb_Head ORDER BY RowKey LIMIT 1"));
    const QSqlRecord row = rows.isEmpty() ? QSqlRecord() : rows.first();
    QString message = row.value(QStringLiteral("寄语")).toString();
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setPlainText(message);

    // A removed avatar leaves the panel empty, also in a window shown again after the removal; so
    // does an avatar that cannot be decoded.
    m_avatar->clear();
    const QVariant avatar = row.value(QStringLiteral("头像"));
    if (!avatar.isNull())
        showAvatar(cradix::JpegDecoder::thumbnail(avatar.toByteArray(), avatarBox()));
}

void TTP_Form01::showAvatar(const QImage &picture)
{
    m_avatar->setPixmap(QPixmap::fromImage(cradix::JpegDecoder::fitWithin(picture, avatarBox())));
}
