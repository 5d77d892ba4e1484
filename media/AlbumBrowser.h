#pragma once

#include "ThumbnailLoader.h"

#include "core/SchemaCheck.h"
#include "ui/TTP_Form4.h"

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMultiHash>
#include <QSet>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace cradix {

// What sets one album browser apart.
struct AlbumBrowserDescriptor
{
    QString caption;
    QString table; // the links it shows
    QString listHint;
    QString groupCaption; // as shown, blanks included
    // The names of the place and description captions and of the hidden label holding the path.
    QString placeCaption;
    QString descriptionCaption;
    QString pathLabel;
    // The photo browser: each item shows its own photo, and the clicked one is shown larger in the
    // thumbnail area below the album tree.
    bool thumbnails;
    bool memoScrollBar;
};

// A window that shows the linked files album by album: the albums that have links in the tree on
// the left, the files of the chosen album as icons captioned with their titles, and the details of
// the clicked file below them. A double click opens the file with the desktop's program for it.
// The photo browser decodes each photo's thumbnail off the interface thread, in list order, and
// keeps them for as long as the window lives.
class AlbumBrowser : public TTP_Form4
{
    Q_OBJECT

public:
    // What a list item remembers besides its caption.
    enum ItemRole {
        KeyRole = Qt::UserRole, // the key of its link row
        PathRole,               // the linked file
        // How its own picture turned out (a Thumbnail::Outcome), or nothing while it is on its way
        // or when the browser shows no pictures.
        ThumbnailRole,
    };
    // The size of an item's picture, and of the thumbnail area's.
    static constexpr QSize IconBox{80, 60};
    static constexpr QSize PictureBox{210, 148};

    AlbumBrowser(const AlbumBrowserDescriptor &descriptor, QWidget *owner);
    ~AlbumBrowser() override;

    // What a browser's descriptor names, for the descriptor checks, on `window`: its table with the
    // columns every browser reads, and its labels.
    static DescriptorRow rowOf(const AlbumBrowserDescriptor &descriptor, const QString &window);

    QListWidget *listView() const { return m_list; }

protected:
    // Fills the album tree.
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildThumbnailArea();
    void buildDetails();

    // Fills the item list with the files of the album selected in the tree.
    void TreeView1Change();
    void TreeView1Click(QTreeWidgetItem *node);
    void fillItems(const QString &album);
    // Shows the details (and the larger picture) of a clicked item.
    void ListView1Click(QListWidgetItem *item);
    // Opens the item's file, or says that it is gone.
    void ListView1DblClick(QListWidgetItem *item);

    void thumbnailReady(const Thumbnail &thumbnail);
    void showPictureOf(const QString &path);
    void showPicture(const QImage &picture);
    void showNote(Thumbnail::Outcome outcome, const QString &path);

    const AlbumBrowserDescriptor &m_descriptor;
    QListWidget *m_list = nullptr;
    QLabel *m_picture = nullptr; // Image2, the photo browser only
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_age = nullptr;
    QLabel *m_place = nullptr;
    QLabel *m_path = nullptr;
    QPushButton *m_back = nullptr;
    QIcon m_itemIcon;
    QIcon m_unavailableIcon;

    QString m_album;                                      // the album in the list
    QMultiHash<QString, QListWidgetItem *> m_itemsByPath; // the list's items by their file
    ThumbnailLoader *m_loader = nullptr;
    struct Icon
    {
        QIcon icon;
        Thumbnail::Outcome outcome;
    };
    QHash<QString, Icon> m_icons;       // every item picture made, by file
    QSet<QString> m_requested;          // item pictures on their way
    QCache<QString, QImage> m_pictures; // the larger pictures shown lately, by file
    QString m_shownPath;                // the file whose picture the thumbnail area is for
};

} // namespace cradix
