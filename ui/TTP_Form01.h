#pragma once

#include <QMainWindow>
#include <QSize>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

// The base window: banner on top, menu bar, side panel with the child's avatar and the parents'
// message, a status bar with the clock and the version, and a content area on the right that each
// window fills. Fixed size, centred on the screen, system menu only.
class TTP_Form01 : public QMainWindow
{
    Q_OBJECT

public:
    // minimiseBox: the title bar also holds a minimise box. The flags are set before any child
    // exists: changing them later makes Qt polish every child of the window again.
    explicit TTP_Form01(QWidget *parent = nullptr, bool minimiseBox = false);

    // The client area of the frame (banner, side panel, content and status bar); the menu bar
    // comes on top of it.
    static constexpr QSize ClientSize{881, 454};

    // Fills the side panel from tb_Head: the message, and the avatar when one is stored (none
    // when none is), turned upright as its EXIF orientation says. An avatar that cannot be decoded
    // throws PictureError and leaves no picture.
    void LoadSidePanel();

    // The text of status-bar panel 0 to 4.
    QString statusPanelText(int index) const;
    // Shows a notice about the archive (a new archive made, its reference content brought up to a new
    // version) in place of the product line of the status bar, with `detail` as its tool tip, for a
    // minute; then the product line comes back. An empty text changes nothing.
    void showNotice(const QString &text, const QString &detail = {});
    static constexpr int NoticeMilliseconds = 60000;
    // A menu item or top-level menu by its name (N1 … N25, DV2).
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // The status-bar clock's text for a time: 24-hour "hh:mm".
    static QString clockText(const QTime &time);

protected:
    // When the program shows the window (not when the user restores it): fills the side panel,
    // then runs the window's show step, each under the guard.
    void showEvent(QShowEvent *event) override;
    // The window's show step; none by default.
    virtual void FormShow() {}

    // Where each window puts its own controls.
    QWidget *contentArea() const { return m_content; }
    QFrame *sidePanel() const { return m_sidePanel; }
    // The size the avatar is fitted into (216 x 218; the ten-tab windows use a smaller one).
    QSize avatarBox() const { return m_avatarBox; }
    void setAvatarBox(const QSize &size);
    // Windows that fill their side panel at creation instead of at every showing turn this off.
    void setLoadsSidePanelOnShow(bool loads) { m_loadsSidePanelOnShow = loads; }

    // The items of the "转换模式" menu are each window's own. Like every menu item, a mode item
    // hands itself to the navigation when triggered.
    QAction *addModeItem(const QString &name, const QString &caption);

    // Shows a picture in the side panel, centred, scaled down to fit the avatar box.
    void showAvatar(const QImage &picture);

private:
    void FormCreate();
    void Timer1Timer();
    void buildFrame();
    void buildStatusBar();
    void buildMenu();
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption);

    QWidget *m_content = nullptr;
    QFrame *m_sidePanel = nullptr;
    QLabel *m_avatar = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QLabel *m_statusPanels[5] = {};
    QTimer *m_clock = nullptr;
    QTimer *m_noticeTimer = nullptr;
    QMenu *m_modeMenu = nullptr;
    QSize m_avatarBox{216, 218};
    bool m_loadsSidePanelOnShow = true;
};
