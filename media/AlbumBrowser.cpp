#include "AlbumBrowser.h"

#include "MediaIcons.h"

#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Desktop.h"
#include "ui/EmptyNote.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Prompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cradix {

namespace {

// An item's cell in the list, and the item in it: its picture with two lines of caption below.
constexpr QSize GridCell{104, 100};
constexpr QSize ItemSize{100, 96};
// The larger pictures kept for the window, and the item pictures, in kilobytes: some forty larger
// pictures and about a thousand item pictures, a dozen screens of them.
constexpr int PictureCacheKb = 8 * 1024;
constexpr int ItemPictureCacheKb = 20 * 1024;
// How many links of an album are listed at a time.
constexpr int ListingBatch = 2000;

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
    : TTP_Form4(owner), m_descriptor(descriptor), m_pictures(PictureCacheKb)
{
    setWindowTitle(descriptor.caption);
    m_model = new AlbumModel(descriptor.media == MediaKind::Photo ? mediaicons::photo(IconBox)
                                                                  : mediaicons::video(IconBox),
                             mediaicons::unavailable(IconBox), ItemSize, ItemPictureCacheKb, this);
    build();
    m_loader = new ThumbnailLoader(this);
    connectGuarded(m_loader, &ThumbnailLoader::ready, this, &AlbumBrowser::thumbnailReady);

    QTreeWidget *tree = treeView();
    connectGuarded(tree, &QTreeWidget::currentItemChanged, this, &AlbumBrowser::TreeView1Change);
    connectGuarded(tree, &QTreeWidget::itemSelectionChanged, this, &AlbumBrowser::TreeView1Change);
    connectGuarded(tree, &QTreeWidget::itemClicked, this, &AlbumBrowser::TreeView1Click);
    connectGuarded(m_list, &QListView::clicked, this, &AlbumBrowser::ListView1Click);
    connectGuarded(m_list, &QListView::doubleClicked, this, &AlbumBrowser::ListView1DblClick);
    connectGuarded(m_back, &QPushButton::clicked, this, [this] { close(); });
    // What is in view changes with scrolling and with the list's size.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &AlbumBrowser::scheduleRequests);
    m_list->viewport()->installEventFilter(this);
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
    m_list = new QListView(content);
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
    m_list->setModel(m_model);
    m_list->setFixedHeight(240);
    contentLayout->insertWidget(0, m_list);
    m_emptyNote = new EmptyNote(m_list);

    if (m_descriptor.pictureArea)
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
    m_emptyNote->setNote(albums.isEmpty() ? m_descriptor.nothingLinked : m_descriptor.chooseAlbum);
}

void AlbumBrowser::closeEvent(QCloseEvent *event)
{
    m_loader->dropWaiting();
    TTP_Form4::closeEvent(event);
}

bool AlbumBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        scheduleRequests();
    return TTP_Form4::eventFilter(watched, event);
}

void AlbumBrowser::TreeView1Change()
{
    // Only a chosen album: the tree also makes its first album current, without choosing it, when
    // it takes the focus (the space bar then chooses it). A change that both moves and chooses
    // reports twice; the album is listed once.
    QTreeWidgetItem *node = treeView()->currentItem();
    if (node && node->isSelected() && m_album != node->text(0))
        fillItems(node->text(0));
}

void AlbumBrowser::TreeView1Click(QTreeWidgetItem *node)
{
    // A click that changes the selection has filled the list already.
    if (node && m_album != node->text(0))
        fillItems(node->text(0));
}

void AlbumBrowser::fillItems(const QString &album)
{
    m_album = album;
    ++m_listing;
    clearDetails();
    // The pictures of the album left behind are not needed any more; those already being made
    // still come and are kept.
    m_loader->dropWaiting();
    m_model->setItems({});
    m_list->scrollToTop();
    m_lastScroll = m_list->verticalScrollBar()->value();
    m_scrollingUp = false;
    listMore(m_listing, std::nullopt);
}

// Lists the album's next links after `after` (from the first one when none is given), a batch at
// a time: a large album shows its first screen at once and the rest follows over the next turns of
// the event loop, which meanwhile keep their turn for painting and clicks.
void AlbumBrowser::listMore(int listing, const std::optional<QVariant> &after)
{
    if (listing != m_listing || !m_album)
        return; // another album was chosen meanwhile
    QList<AlbumModel::Item> items;
    const QString select = QStringLiteral("SELECT RowKey, 标题, 路径 FROM %1 WHERE 类别 = ?%2 ORDER BY RowKey LIMIT ?")
                               .arg(sql::quoteIdentifier(m_descriptor.table),
                                    after ? QStringLiteral(" AND RowKey > ?") : QString());
    QVariantList values{*m_album};
    if (after)
        values << *after;
    values << ListingBatch;
    DM->selectEach(select, values, [&](const QSqlQuery &row) {
        items.append({.key = row.value(0), .title = row.value(1).toString(), .path = row.value(2).toString()});
    });
    const bool more = items.size() == ListingBatch;
    const QVariant last = items.isEmpty() ? QVariant() : items.last().key;
    m_model->appendItems(std::move(items));
    scheduleRequests();
    if (more)
        QTimer::singleShot(0, this, [this, listing, last] { runGuarded([&] { listMore(listing, last); }); });
}

std::pair<int, int> AlbumBrowser::rowsInView() const
{
    const int count = m_model->rowCount();
    if (count == 0 || !m_list->isVisible())
        return {0, -1};
    // The items stand in lines of equal height, as many to a line as the width takes.
    const QRect first = m_list->visualRect(m_model->index(0));
    int perLine = 1;
    while (perLine < count && m_list->visualRect(m_model->index(perLine)).top() == first.top())
        ++perLine;
    const int lineHeight = qMax(1, m_list->gridSize().height() + m_list->spacing());
    const int viewHeight = m_list->viewport()->height();
    const int firstLine = qMax(0, -first.top() / lineHeight);
    const int lastLine = qMax(firstLine, (viewHeight - 1 - first.top()) / lineHeight);
    const int firstRow = qMin(count - 1, firstLine * perLine);
    const int lastRow = qMin(count - 1, (lastLine + 1) * perLine - 1);
    return {firstRow, lastRow};
}

void AlbumBrowser::scheduleRequests()
{
    if (m_requestsScheduled)
        return;
    m_requestsScheduled = true;
    QTimer::singleShot(0, this, [this] { runGuarded([this] { requestPictures(); }); });
}

void AlbumBrowser::requestPictures()
{
    m_requestsScheduled = false;
    const int scroll = m_list->verticalScrollBar()->value();
    if (scroll != m_lastScroll)
        m_scrollingUp = scroll < m_lastScroll;
    m_lastScroll = scroll;

    const auto [first, last] = rowsInView();
    QList<ThumbnailRequest> wanted;
    if (last < first) {
        m_requestedRows = {0, -1};
        m_loader->want(wanted);
        return;
    }
    // The items in view, then a screen ahead in the direction of scrolling, nearest first.
    const int count = m_model->rowCount();
    const int screen = last - first + 1;
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    if (m_scrollingUp) {
        for (int row = first - 1; row >= qMax(0, first - screen); --row)
            rows.append(row);
        m_requestedRows = {qMax(0, first - screen), last};
    } else {
        for (int row = last + 1; row <= qMin(count - 1, last + screen); ++row)
            rows.append(row);
        m_requestedRows = {first, qMin(count - 1, last + screen)};
    }
    QSet<QString> asked;
    for (const int row : rows) {
        const QString &path = m_model->item(row).path;
        if (m_model->hasPicture(path) || asked.contains(path))
            continue;
        asked.insert(path);
        wanted.append({.path = path, .box = IconBox, .kind = m_descriptor.media});
    }
    m_loader->want(wanted);
}

void AlbumBrowser::ListView1Click(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT * FROM %1 WHERE RowKey = ?").arg(sql::quoteIdentifier(m_descriptor.table)),
        {index.data(AlbumModel::KeyRole)});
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

void AlbumBrowser::clearDetails()
{
    m_memo->clear();
    for (QLabel *label : {m_date, m_age, m_place, m_path})
        label->clear();
    m_shownPath.clear();
    if (m_picture) {
        m_picture->clear();
        m_picture->setText(QStringLiteral("缩略图"));
    }
}

void AlbumBrowser::ListView1DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A photo is looked at in the program, among the photos of its album; a video goes to the
    // desktop's player.
    if (m_descriptor.media == MediaKind::Photo) {
        PhotoSelection photos{.links = {}, .current = index.row()};
        for (int row = 0; row < m_model->rowCount(); ++row)
            photos.links << m_model->item(row).key.toLongLong();
        navigator().trigger(m_list, QVariant::fromValue(photos));
        return;
    }
    const QString path = index.data(AlbumModel::PathRole).toString();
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
    const std::optional<Thumbnail::Outcome> outcome = m_model->outcomeOf(path);
    if (outcome && *outcome != Thumbnail::Outcome::Ready) {
        showNote(*outcome, path);
        return;
    }
    // Until it comes, the area shows nothing rather than another photo.
    m_picture->clear();
    m_loader->request({.path = path, .box = PictureBox, .kind = m_descriptor.media},
                      ThumbnailLoader::Urgency::First);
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
        if (m_picture && thumbnail.path == m_shownPath) {
            if (ready)
                showPicture(thumbnail.picture);
            else
                showNote(thumbnail.outcome, thumbnail.path);
        }
        return;
    }
    m_model->setPicture(thumbnail, ready ? mediaicons::ofPicture(thumbnail.picture, IconBox) : QIcon(),
                        m_requestedRows.first, m_requestedRows.second);
}

} // namespace cradix
