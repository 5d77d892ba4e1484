#include "AlbumBrowser.h"

#include "MediaIcons.h"

#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Prompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cradix {

namespace {

// An item's cell in the list, and the item in it: its picture with two lines of caption below.
constexpr QSize GridCell{104, 100};
constexpr QSize ItemSize{100, 96};
// The larger pictures kept for the window, in kilobytes.
constexpr int PictureCacheKb = 24 * 1024;

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Places, dates and file names come from the archive: shown as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

AlbumBrowser::AlbumBrowser(const AlbumBrowserDescriptor &descriptor, QWidget *owner)
    : TTP_Form4(owner), m_descriptor(descriptor),
      m_itemIcon(descriptor.thumbnails ? mediaicons::photo(IconBox) : mediaicons::video(IconBox)),
      m_unavailableIcon(mediaicons::unavailable(IconBox)), m_pictures(PictureCacheKb)
{
    setWindowTitle(descriptor.caption);
    build();
    if (descriptor.thumbnails) {
        m_loader = new ThumbnailLoader(this);
        connectGuarded(m_loader, &ThumbnailLoader::ready, this, &AlbumBrowser::thumbnailReady);
    }

    QTreeWidget *tree = treeView();
    connectGuarded(tree, &QTreeWidget::currentItemChanged, this, &AlbumBrowser::TreeView1Change);
    connectGuarded(tree, &QTreeWidget::itemSelectionChanged, this, &AlbumBrowser::TreeView1Change);
    connectGuarded(tree, &QTreeWidget::itemClicked, this, &AlbumBrowser::TreeView1Click);
    connectGuarded(m_list, &QListWidget::itemClicked, this, &AlbumBrowser::ListView1Click);
    connectGuarded(m_list, &QListWidget::itemDoubleClicked, this, &AlbumBrowser::ListView1DblClick);
    connectGuarded(m_back, &QPushButton::clicked, this, [this] { close(); });
}

DescriptorRow AlbumBrowser::rowOf(const AlbumBrowserDescriptor &descriptor, const QString &window)
{
    return {.owner = QStringLiteral("album browser ") + window,
            .window = window,
            .uses = {{.table = descriptor.table,
                      .columns = {"RowKey", "类别", "标题", "路径", "介绍", "拍摄日期", "年龄", "地点"}}},
            .controls = {descriptor.placeCaption,
                         descriptor.descriptionCaption,
                         descriptor.pathLabel}};
}

AlbumBrowser::~AlbumBrowser()
{
    // The decoders finish before anything they report to goes.
    delete m_loader;
    m_loader = nullptr;
}

void AlbumBrowser::build()
{
    // The item list above the details box, right under the banner.
    QWidget *content = groupBox()->parentWidget();
    auto *contentLayout = qobject_cast<QVBoxLayout *>(content->layout());
    contentLayout->setContentsMargins(4, 4, 4, 4);
    contentLayout->setSpacing(6);
    m_list = new QListWidget(content);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(IconBox);
    m_list->setGridSize(GridCell);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setToolTip(m_descriptor.listHint);
    m_list->setFixedHeight(240);
    contentLayout->insertWidget(0, m_list);

    if (m_descriptor.thumbnails)
        buildThumbnailArea();
    buildDetails();
}

// Below the album tree, behind a splitter: the thumbnail of the clicked photo.
void AlbumBrowser::buildThumbnailArea()
{
    QWidget *panel = treeView()->parentWidget();
    QLayout *panelLayout = panel->layout();
    panelLayout->removeWidget(treeView());
    auto *splitter = new QSplitter(Qt::Vertical, panel);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    splitter->addWidget(treeView());

    auto *area = new QFrame(splitter);
    area->setObjectName(QStringLiteral("Panel2"));
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(3, 3, 3, 3);
    m_picture = makeLabel("Image2", QStringLiteral("缩略图"), area);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setWordWrap(true);
    m_picture->setMinimumSize(PictureBox);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    areaLayout->addWidget(m_picture);
    splitter->addWidget(area);
    splitter->setSizes({240, 156});
    splitter->setStretchFactor(0, 1);
    panelLayout->addWidget(splitter);
}

// The details box: shooting date, age and place on one line, the description below them.
void AlbumBrowser::buildDetails()
{
    QGroupBox *box = groupBox();
    box->setTitle(m_descriptor.groupCaption);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(12, 14, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);

    m_date = makeLabel("Label6", QString(), box);
    m_age = makeLabel("Label7", QString(), box);
    m_place = makeLabel("Label8", QString(), box);
    const std::pair<QLabel *, QLabel *> pairs[] = {
        {makeLabel("Label1", QStringLiteral("拍摄日期："), box), m_date},
        {makeLabel("Label2", QStringLiteral("宝宝当时年龄："), box), m_age},
        {makeLabel(m_descriptor.placeCaption, QStringLiteral("拍摄地点："), box), m_place},
    };
    int column = 0;
    for (const auto &[caption, value] : pairs) {
        caption->setProperty("role", QStringLiteral("label"));
        grid->addWidget(caption, 0, column++, Qt::AlignLeft);
        grid->addWidget(value, 0, column++, Qt::AlignLeft);
        grid->setColumnStretch(column - 1, 1);
    }
    grid->addWidget(makeLabel(m_descriptor.descriptionCaption, QStringLiteral("描述："), box), 1, 0,
                    Qt::AlignLeft);

    m_memo = new QPlainTextEdit(box);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(m_descriptor.memoScrollBar ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    grid->addWidget(m_memo, 2, 0, 1, column);
    grid->setRowStretch(2, 1);

    m_path = makeLabel(m_descriptor.pathLabel, QString(), box);
    m_path->hide();
    m_back = new QPushButton(QStringLiteral("返回"), box);
    m_back->setObjectName(QStringLiteral("Button1"));
    m_back->hide();
}

void AlbumBrowser::FormShow()
{
    m_memo->clear();
    QTreeWidget *tree = treeView();
    tree->clear();
    const QList<QSqlRecord> albums = DM->select(
        QStringLiteral("SELECT DISTINCT 类别 FROM %1").arg(sql::quoteIdentifier(m_descriptor.table)));
    for (const QSqlRecord &album : albums)
        new QTreeWidgetItem(tree, {album.value(0).toString()});
}

void AlbumBrowser::closeEvent(QCloseEvent *event)
{
    if (m_loader)
        m_loader->dropWaiting();
    TTP_Form4::closeEvent(event);
}

void AlbumBrowser::TreeView1Change()
{
    // Only a chosen album: the tree also makes its first album current, without choosing it, when
    // it takes the focus (the space bar then chooses it). A change that both moves and chooses
    // reports twice; the album is listed once.
    QTreeWidgetItem *node = treeView()->currentItem();
    if (node && node->isSelected() && node->text(0) != m_album)
        fillItems(node->text(0));
}

void AlbumBrowser::TreeView1Click(QTreeWidgetItem *node)
{
    // A click that changes the selection has filled the list already.
    if (node && node->text(0) != m_album)
        fillItems(node->text(0));
}

void AlbumBrowser::fillItems(const QString &album)
{
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT RowKey, 标题, 路径 FROM %1 WHERE 类别 = ? ORDER BY RowKey")
                         .arg(sql::quoteIdentifier(m_descriptor.table)),
                     {album});

    m_album = album;
    if (m_loader) {
        // The pictures of the album left behind are not needed any more; those already being
        // decoded still come and are kept.
        m_loader->dropWaiting();
        m_requested.clear();
    }
    m_itemsByPath.clear();
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const QSqlRecord &row : rows) {
        const QString path = row.value(QStringLiteral("路径")).toString();
        auto *item = new QListWidgetItem(row.value(QStringLiteral("标题")).toString());
        item->setData(KeyRole, row.value(QStringLiteral("RowKey")));
        item->setData(PathRole, path);
        // Room for two lines of caption under the picture.
        item->setData(Qt::SizeHintRole, ItemSize);
        item->setIcon(m_itemIcon);
        if (m_loader) {
            m_itemsByPath.insert(path, item);
            const auto made = m_icons.constFind(path);
            if (made != m_icons.constEnd()) {
                item->setIcon(made->icon);
                item->setData(ThumbnailRole, int(made->outcome));
            } else if (!m_requested.contains(path)) {
                m_requested.insert(path);
                m_loader->request(path, IconBox);
            }
        }
        m_list->addItem(item);
    }
    m_list->setUpdatesEnabled(true);
}

void AlbumBrowser::ListView1Click(QListWidgetItem *item)
{
    if (!item)
        return;
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT * FROM %1 WHERE RowKey = ?").arg(sql::quoteIdentifier(m_descriptor.table)),
        {item->data(KeyRole)});
    if (rows.isEmpty())
        return;
    const QSqlRecord &row = rows.first();
    QString description = row.value(QStringLiteral("介绍")).toString();
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memo->setPlainText(description);
    m_date->setText(row.value(QStringLiteral("拍摄日期")).toString());
    m_age->setText(row.value(QStringLiteral("年龄")).toString());
    m_place->setText(row.value(QStringLiteral("地点")).toString());
    m_path->setText(row.value(QStringLiteral("路径")).toString());
    if (m_picture)
        showPictureOf(m_path->text());
}

void AlbumBrowser::ListView1DblClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // A photo is looked at in the program, among the photos of its album; a video goes to the
    // desktop's player.
    if (m_descriptor.thumbnails) {
        PhotoSelection photos{.links = {}, .current = m_list->row(item)};
        for (int row = 0; row < m_list->count(); ++row)
            photos.links << m_list->item(row)->data(KeyRole).toLongLong();
        navigator().trigger(m_list, QVariant::fromValue(photos));
        return;
    }
    const QString path = item->data(PathRole).toString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        prompter().information(this, QStringLiteral("  找不到这个文件，它可能已被移动或删除：\n%1")
                                         .arg(QDir::toNativeSeparators(path)));
        return;
    }
    desktop().openFile(path);
}

void AlbumBrowser::showPictureOf(const QString &path)
{
    m_shownPath = path;
    if (const QImage *picture = m_pictures.object(path)) {
        showPicture(*picture);
        return;
    }
    const auto made = m_icons.constFind(path);
    if (made != m_icons.constEnd() && made->outcome != Thumbnail::Outcome::Ready) {
        showNote(made->outcome, path);
        return;
    }
    // Until it comes, the area shows nothing rather than another photo.
    m_picture->clear();
    m_loader->request(path, PictureBox, ThumbnailLoader::Urgency::First);
}

void AlbumBrowser::showPicture(const QImage &picture)
{
    m_picture->setPixmap(QPixmap::fromImage(picture));
}

void AlbumBrowser::showNote(Thumbnail::Outcome outcome, const QString &path)
{
    m_picture->setText((outcome == Thumbnail::Outcome::Missing ? QStringLiteral("找不到这张照片\n%1")
                                                               : QStringLiteral("这张照片无法显示\n%1"))
                           .arg(fileName(path)));
}

void AlbumBrowser::thumbnailReady(const Thumbnail &thumbnail)
{
    const bool ready = thumbnail.outcome == Thumbnail::Outcome::Ready;
    if (thumbnail.box == PictureBox) {
        if (ready)
            m_pictures.insert(thumbnail.path, new QImage(thumbnail.picture),
                              qMax<qsizetype>(1, thumbnail.picture.sizeInBytes() / 1024));
        if (thumbnail.path == m_shownPath) {
            if (ready)
                showPicture(thumbnail.picture);
            else
                showNote(thumbnail.outcome, thumbnail.path);
        }
        return;
    }

    m_requested.remove(thumbnail.path);
    const QIcon icon = ready ? mediaicons::ofPicture(thumbnail.picture, IconBox) : m_unavailableIcon;
    m_icons.insert(thumbnail.path, {icon, thumbnail.outcome});
    for (auto it = m_itemsByPath.constFind(thumbnail.path);
         it != m_itemsByPath.constEnd() && it.key() == thumbnail.path; ++it) {
        it.value()->setIcon(icon);
        it.value()->setData(ThumbnailRole, int(thumbnail.outcome));
    }
}

} // namespace cradix
