/*
 * Builds the growth time line window: kind check boxes, order and year boxes, and a list that
 * shows a TimelineModel through a TimelineDelegate. A change to the check boxes, the order or the
 * archive re-reads the model and refills the years box and the summary, through KindBoxClick and
 * readAgain, keeping the same record current where possible. Scrolling, resizing and model resets
 * call scheduleRequests, which merges them into one requestPictures pass. That pass asks the
 * ThumbnailLoader for pictures of the rows in view and a screen ahead, and thumbnailReady stores
 * each picture in the model.
 */
#include "TTimeline_Form.h"

#include "MediaIcons.h"
#include "TimelineDelegate.h"
#include "TimelineModel.h"

#include "core/ArchiveKinds.h"
#include "core/ChildAge.h"
#include "core/Clock.h"
#include "ui/ArchiveWatch.h"
#include "ui/EmptyNote.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

using namespace cradix;

namespace {

// Check boxes per line of the kinds' filter.
constexpr int KindsPerLine = 7;

} // namespace

// build comes first because the connections below need the widgets and the model it creates.
TTimeline_Form::TTimeline_Form(QWidget *parent) : TTP_Form01(parent)
{
    setWindowTitle(QStringLiteral("成长时间轴"));
    build();
    m_loader = new ThumbnailLoader(this);
    connectGuarded(m_loader, &ThumbnailLoader::ready, this, &TTimeline_Form::thumbnailReady);

    // Every box shares one handler, which rebuilds the whole kind set from all the boxes.
    for (QCheckBox *box : m_kindBoxes)
        connectGuarded(box, &QCheckBox::toggled, this, &TTimeline_Form::KindBoxClick);
    connectGuarded(m_order, &QComboBox::currentIndexChanged, this, &TTimeline_Form::OrderBoxChange);
    // activated fires only on the user's choice, not when fillYears clears and refills the box.
    connectGuarded(m_years, &QComboBox::activated, this, &TTimeline_Form::YearBoxChange);
    connectGuarded(m_view, &QListView::doubleClicked, this, &TTimeline_Form::ViewDblClick);
    connectGuarded(m_open, &QPushButton::clicked, this, &TTimeline_Form::openCurrent);
    connectGuarded(m_close, &QPushButton::clicked, this, [this] { close(); });
    // Open is enabled only when the current row holds a record, not a year or month header.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_open->setEnabled(m_model->recordAt(m_view->currentIndex().row()).has_value()); });
    // What is in view changes with scrolling, the list's size and its rows.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TTimeline_Form::scheduleRequests);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TTimeline_Form::scheduleRequests);
    // Resizing or showing the viewport changes which rows are visible. Key presses on the list
    // itself are filtered to catch Enter.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    // A record saved, corrected or deleted while the line is shown takes its place at once, the
    // line staying where it was.
    rereadOnChange(this, everyKindsTables(), [this](const ArchiveChange &) { followChange(); });
}

TTimeline_Form::~TTimeline_Form() = default;

QList<DescriptorRow> TTimeline_Form::descriptorRows()
{
    DescriptorRow row{.owner = QStringLiteral("time line"),
                      .window = QStringLiteral("TTimeline_Form"),
                      .controls = {"TimelineView", "OrderBox", "YearBox", "TimelineSummary", "OpenButton",
                                   "CloseButton"}};
    // Lists KindBox1 to KindBox(n − 1) for n groups; with 8 groups that is KindBox1 to KindBox7.
    for (int box = 1; box <= int(kinds::groups().size()) - 1; ++box)
        row.controls << QStringLiteral("KindBox%1").arg(box);
    return {row};
}

void TTimeline_Form::build()
{
    // The side panel of TTP_Form01 is not used here, so the content fills the window.
    sidePanel()->hide();
    QWidget *content = contentArea();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(5);

    // The kinds, one box per group of the dated kinds.
    auto *kindsLine = new QGridLayout;
    kindsLine->setHorizontalSpacing(10);
    kindsLine->setVerticalSpacing(2);
    const QList<kinds::ArchiveKind> &all = kinds::all();
    for (const QString &group : kinds::groups()) {
        QList<int> members;
        for (int k = 0; k < all.size(); ++k) {
            // Only kinds with a date column can be placed on the line, so a group with none gets
            // no box.
            if (all[k].group == group && !all[k].dateColumn.isEmpty())
                members << k;
        }
        if (members.isEmpty())
            continue;
        auto *box = new QCheckBox(group, content);
        box->setObjectName(QStringLiteral("KindBox%1").arg(m_kindBoxes.size() + 1));
        box->setChecked(true);
        const int at = int(m_kindBoxes.size());
        kindsLine->addWidget(box, at / KindsPerLine, at % KindsPerLine);
        m_kindBoxes << box;
        // m_kindsOfBox is kept parallel to m_kindBoxes: entry i holds the kinds of box i.
        m_kindsOfBox << members;
    }
    column->addLayout(kindsLine);

    auto *controls = new QHBoxLayout;
    m_order = new QComboBox(content);
    m_order->setObjectName(QStringLiteral("OrderBox"));
    // Index 0 is newest first, which OrderBoxChange relies on.
    m_order->addItems({QStringLiteral("最新的在前"), QStringLiteral("最早的在前")});
    m_years = new QComboBox(content);
    m_years->setObjectName(QStringLiteral("YearBox"));
    m_years->setMinimumWidth(110);
    m_summary = new QLabel(content);
    m_summary->setObjectName(QStringLiteral("TimelineSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    auto *orderCaption = new QLabel(QStringLiteral("顺序："), content);
    orderCaption->setBuddy(m_order);
    auto *yearCaption = new QLabel(QStringLiteral("跳到："), content);
    yearCaption->setBuddy(m_years);
    controls->addWidget(orderCaption);
    controls->addWidget(m_order);
    controls->addSpacing(12);
    controls->addWidget(yearCaption);
    controls->addWidget(m_years);
    controls->addStretch(1);
    controls->addWidget(m_summary);
    column->addLayout(controls);

    m_model = new TimelineModel(this);
    m_view = new QListView(content);
    m_view->setObjectName(QStringLiteral("TimelineView"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TimelineDelegate(m_view));
    // Item sizes differ between header and record rows, so sizes are not assumed uniform.
    // Scrolling is per pixel, stepping 26 px at a time.
    m_view->setUniformItemSizes(false);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->verticalScrollBar()->setSingleStep(26);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setMouseTracking(true);
    column->addWidget(m_view, 1);
    // Placed on the list itself, so it shows over the list's area.
    m_emptyNote = new EmptyNote(m_view);

    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("↑↓ 选择　回车 打开记录"), content);
    hint->setEnabled(false);
    m_open = new QPushButton(QStringLiteral("打开记录"), content);
    m_open->setObjectName(QStringLiteral("OpenButton"));
    m_open->setEnabled(false);
    m_open->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("返回"), content);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setAutoDefault(false);
    bottom->addWidget(hint, 1);
    bottom->addWidget(m_open);
    bottom->addWidget(m_close);
    column->addLayout(bottom);
}

QCheckBox *TTimeline_Form::kindBox(const QString &group) const
{
    for (QCheckBox *box : m_kindBoxes) {
        if (box->text() == group)
            return box;
    }
    return nullptr;
}

void TTimeline_Form::FormShow()
{
    // Centres the record that was current before the window was shown again, if it is still in the
    // index.
    if (const std::optional<int> row = readAgain())
        m_view->scrollTo(m_model->index(*row), QAbstractItemView::PositionAtCenter);
    m_view->setFocus();
}

std::optional<int> TTimeline_Form::readAgain()
{
    // The current record is taken before setIndex, because resetting the model loses the view's
    // current index.
    const std::optional<RecordRef> current = m_model->recordAt(m_view->currentIndex().row());
    m_model->setIndex(timeline::readIndex(), age::storedBirthDate(), appClock().now().date());
    // Re-applies the checked kinds to the new index and refreshes the years box and the summary.
    KindBoxClick();
    // rowOf gives −1 when the record has been deleted or its kind is unchecked, and then no row is
    // made current.
    const int row = current ? m_model->rowOf(*current) : -1;
    if (row < 0)
        return std::nullopt;
    m_view->setCurrentIndex(m_model->index(row));
    return row;
}

void TTimeline_Form::followChange()
{
    // Saved before reading again, because the reset sends the list back to the top.
    const int scrolled = m_view->verticalScrollBar()->value();
    const std::optional<int> row = readAgain();
    // Lays out the rows now, so the scroll bar's range matches the new row heights before the old
    // position is set back.
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(scrolled);
    if (row)
        m_view->scrollTo(m_model->index(*row));
}

void TTimeline_Form::KindBoxClick()
{
    QSet<int> chosen;
    // The union of the checked boxes' kinds. Boxes holding {0, 3} and {5} give {0, 3, 5}. With
    // none checked, the set is empty.
    for (int i = 0; i < m_kindBoxes.size(); ++i) {
        if (m_kindBoxes[i]->isChecked()) {
            for (const int kind : m_kindsOfBox[i])
                chosen.insert(kind);
        }
    }
    m_model->setKinds(chosen);
    // The years on offer depend on the kinds chosen.
    fillYears();
    showSummary();
}

void TTimeline_Form::OrderBoxChange()
{
    m_model->setNewestFirst(m_order->currentIndex() == 0);
    // Refilled because the model's years follow the new order.
    fillYears();
    m_view->scrollToTop();
}

void TTimeline_Form::fillYears()
{
    m_years->clear();
    // The placeholder has no data, so choosing it gives year 0.
    m_years->addItem(QStringLiteral("选择年份"));
    for (const int year : m_model->years())
        m_years->addItem(QStringLiteral("%1年").arg(year), year);
}

void TTimeline_Form::YearBoxChange(int item)
{
    const int year = m_years->itemData(item).toInt();
    // A year with no header row (row < 0) does nothing, so choosing the placeholder changes
    // nothing.
    const int row = m_model->yearRow(year);
    if (row < 0)
        return;
    // The year's header on top, its first record current, so that the keys go on from there.
    m_view->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    // Two rows below the year's header. It is made current only if the model has a record there.
    const int first = row + 2;
    if (m_model->recordAt(first))
        m_view->setCurrentIndex(m_model->index(first));
    // Scrolls again because making a row current scrolls the view to that row. This second call
    // puts the header back on top.
    m_view->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    m_view->setFocus();
}

void TTimeline_Form::showSummary()
{
    // The note over the list is always cleared. An empty selection is reported in the summary text
    // instead.
    m_summary->setText(QStringLiteral("共 %1 条记录").arg(m_model->recordCount()));
    m_emptyNote->setNote(QString());
    if (m_model->recordCount() == 0)
        m_summary->setText(QStringLiteral("没有所选类别的记录"));
}

void TTimeline_Form::openCurrent()
{
    const std::optional<RecordRef> record = m_model->recordAt(m_view->currentIndex().row());
    if (record)
        navigator().showRecord(this, *record);
}

void TTimeline_Form::ViewDblClick(const QModelIndex &index)
{
    // A double click on a header row opens nothing.
    if (m_model->recordAt(index.row()))
        openCurrent();
}

bool TTimeline_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        scheduleRequests();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runGuarded([this] { openCurrent(); });
            // Enter is consumed, so the list and the window do not handle it as well.
            return true;
        }
    }
    return TTP_Form01::eventFilter(watched, event);
}

std::pair<int, int> TTimeline_Form::rowsInView() const
{
    const QRect area = m_view->viewport()->rect();
    const QModelIndex top = m_view->indexAt(area.topLeft() + QPoint(1, 1));
    // {0, −1} means no row is visible, which requestPictures treats as nothing to ask for.
    if (!top.isValid())
        return {0, -1};
    QModelIndex bottom = m_view->indexAt(QPoint(1, area.bottom() - 1));
    // When the rows end above the viewport's bottom, the last row counts as the last one in view.
    if (!bottom.isValid())
        bottom = m_model->index(m_model->rowCount() - 1);
    return {top.row(), bottom.row()};
}

void TTimeline_Form::scheduleRequests()
{
    // Scrolling, resizing and resets can come in bursts. They all lead to one pass on the next
    // turn of the event loop.
    if (m_requestsScheduled)
        return;
    m_requestsScheduled = true;
    QTimer::singleShot(0, this, [this] { runGuarded([this] { requestPictures(); }); });
}

void TTimeline_Form::requestPictures()
{
    // Cleared first, so a trigger that comes during this pass schedules a new one.
    m_requestsScheduled = false;
    const auto [first, last] = rowsInView();
    QList<ThumbnailRequest> wanted;
    if (last >= first) {
        // The rows in view, then a screen ahead.
        const int ahead = qMin(m_model->rowCount() - 1, last + (last - first + 1));
        QSet<QString> asked;
        for (int row = first; row <= ahead; ++row) {
            const QModelIndex index = m_model->index(row);
            const int media = index.data(TimelineModel::MediaRole).toInt();
            if (!media)
                continue;
            const QString path = index.data(TimelineModel::PathRole).toString();
            // Skips rows without a path, paths whose picture the model already has, and a path
            // already asked for in this pass (the same file linked from two records).
            if (path.isEmpty() || m_model->hasPicture(path) || asked.contains(path))
                continue;
            asked.insert(path);
            wanted.append({.path = path,
                           .box = TimelineDelegate::PictureBox,
                           .kind = media == 1 ? MediaKind::Photo : MediaKind::Video});
        }
    }
    // Called even with an empty list.
    m_loader->want(wanted);
}

void TTimeline_Form::thumbnailReady(const Thumbnail &thumbnail)
{
    // A file that is gone or cannot be shown shows the crossed-out picture, as in the album browsers.
    if (thumbnail.outcome != Thumbnail::Outcome::Ready || thumbnail.picture.isNull())
        m_model->setPicture(thumbnail.path, mediaicons::unavailable(TimelineDelegate::PictureBox)
                                                .pixmap(TimelineDelegate::PictureBox));
    else
        m_model->setPicture(thumbnail.path, QPixmap::fromImage(thumbnail.picture));
    // The model's picture changed without a row signal, so the viewport is repainted by hand.
    m_view->viewport()->update();
}
