#pragma once

#include "AlbumModel.h"
#include "ThumbnailLoader.h"

#include "core/SchemaCheck.h"
#include "ui/TTP_Form4.h"

#include <QCache>
#include <QIcon>
#include <QImage>

#include <optional>

class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace cradix {
class EmptyNote;

// What sets one album browser apart.
struct AlbumBrowserDescriptor
{
    QString caption;
    QString table;   // the links it shows
    MediaKind media; // what the linked files are: each item shows a picture of its file
    QString listHint;
    QString groupCaption; // as shown, blanks included
    // The names of the place and description captions and of the hidden label holding the path.
    QString placeCaption;
    QString descriptionCaption;
    QString pathLabel;
    // The photo browser: the clicked photo is shown larger in a thumbnail area below the album
    // tree.
    bool pictureArea;
    bool memoScrollBar;
    // What the empty item list says: when nothing is linked at all, and before an album is chosen.
    QString nothingLinked;
    QString chooseAlbum;
};

// A window that shows the linked files album by album: the albums that have links in the tree on
// the left, the files of the chosen album as pictures captioned with their titles, and the details
// of the clicked file below them. A double click opens the file with the desktop's program for it.
// An album of any size is listed at once: pictures are made off the interface thread only for the
// items in view and a screen ahead in the direction of scrolling, requests for items scrolled away
// are dropped, and the pictures are kept in a cache bounded by memory.
class AlbumBrowser : public TTP_Form4
{
    Q_OBJECT

public:
    // The size of an item's picture, and of the thumbnail area's.
    static constexpr QSize IconBox{80, 60};
    static constexpr QSize PictureBox{210, 148};

    AlbumBrowser(const AlbumBrowserDescriptor &descriptor, QWidget *owner);
    ~AlbumBrowser() override;

    // What a browser's descriptor names, for the descriptor checks, on `window`: its table with the
    // columns every browser reads, and its labels.
    static DescriptorRow rowOf(const AlbumBrowserDescriptor &descriptor, const QString &window);

    QListView *listView() const { return m_list; }
    AlbumModel *albumModel() const { return m_model; }
    ThumbnailLoader *thumbnailLoader() const { return m_loader; }
    // The first and last rows in view (last < first when none is).
    std::pair<int, int> rowsInView() const;

protected:
    // Fills the album tree.
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildThumbnailArea();
    void buildDetails();

    // Fills the item list with the files of the album selected in the tree.
    void TreeView1Change();
    void TreeView1Click(QTreeWidgetItem *node);
    void fillItems(const QString &album);
    void listMore(int listing, const std::optional<QVariant> &after);
    // Shows the details (and the larger picture) of a clicked item.
    void ListView1Click(const QModelIndex &index);
    // Opens the item's file, or says that it is gone.
    void ListView1DblClick(const QModelIndex &index);

    // Asks for the pictures of the items in view and a screen ahead, at the next turn of the event
    // loop (once however often it is called meanwhile).
    void scheduleRequests();
    void requestPictures();
    void thumbnailReady(const Thumbnail &thumbnail);
    void showPictureOf(const QString &path);
    void showPicture(const QImage &picture);
    void showNote(Thumbnail::Outcome outcome, const QString &path);
    // Empties the details box and the thumbnail area, as before any item is clicked.
    void clearDetails();

    const AlbumBrowserDescriptor &m_descriptor;
    QListView *m_list = nullptr;
    AlbumModel *m_model = nullptr;
    EmptyNote *m_emptyNote = nullptr;
    QLabel *m_picture = nullptr; // Image2, the photo browser only
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_age = nullptr;
    QLabel *m_place = nullptr;
    QLabel *m_path = nullptr;
    QPushButton *m_back = nullptr;

    std::optional<QString> m_album; // the album in the list, once one is
    int m_listing = 0;              // counts the albums listed, so that a batch knows its album
    ThumbnailLoader *m_loader = nullptr;
    bool m_requestsScheduled = false;
    int m_lastScroll = 0;
    bool m_scrollingUp = false;
    std::pair<int, int> m_requestedRows{0, -1}; // the rows whose pictures were asked for last
    QCache<QString, QImage> m_pictures;         // the larger pictures shown lately, by file
    QString m_shownPath;                        // the file whose picture the thumbnail area is for
};

} // namespace cradix
