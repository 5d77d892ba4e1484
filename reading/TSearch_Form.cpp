/*
 * Runs the archive search window. Typing restarts a single-shot pause, and when the pause ends a
 * search starts on a one-thread pool with its own read-only archive connection; its hits come back
 * to the interface thread through a queued call. m_generation is raised by every search started,
 * so a late result of an older search is dropped, and m_awaited marks the background search still
 * pending. searchNow searches on the interface thread instead. It is used for an empty field,
 * after a failed background read, and when Enter must reach the results for the text as typed.
 * searchAgain repeats the search with the same record selected, both on show and after every
 * archive write.
 */
#include "TSearch_Form.h"

#include "MarkedTextDelegate.h"
#include "SearchResultModel.h"

#include "core/ArchiveSearch.h"
#include "core/ChildAge.h"
#include "core/Errors.h"
#include "core/ReadOnlyArchive.h"
#include "core/TDM.h"
#include "ui/ArchiveWatch.h"
#include "ui/EmptyNote.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace cradix;

namespace {

const QString SearchItem = QStringLiteral("SearchArchive");

QString nothingTyped()
{
    return QStringLiteral("输入要找的字词（一个字也行），所有档案中含有它的记录会按类别列在这里。");
}

} // namespace

// build runs first, because the timer and the connections below use the widgets it creates.
TSearch_Form::TSearch_Form(QWidget *parent) : TTP_Form01(parent)
{
    setWindowTitle(QStringLiteral("搜索档案"));
    build();

    m_pause = new QTimer(this);
    m_pause->setObjectName(QStringLiteral("SearchPause"));
    m_pause->setSingleShot(true);
    m_pause->setInterval(PauseMs);
    // With one thread, searches never overlap. The pool's clear in searchInBackground then drops
    // any search still waiting in the queue.
    m_pool.setMaxThreadCount(1);
    connectGuarded(m_pause, &QTimer::timeout, this, &TSearch_Form::searchInBackground);
    connectGuarded(m_edit, &QLineEdit::textChanged, this, &TSearch_Form::SearchEditChange);
    connectGuarded(m_results, &QTreeView::doubleClicked, this, &TSearch_Form::ResultsDblClick);
    connectGuarded(m_open, &QPushButton::clicked, this, &TSearch_Form::openCurrent);
    connectGuarded(m_close, &QPushButton::clicked, this, [this] { close(); });
    // The open button is enabled only when the current row is a record, not a kind's group row.
    connect(m_results->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_open->setEnabled(m_model->recordAt(m_results->currentIndex()).has_value()); });
    // Results stay true to the archive: a record corrected, deleted or added while they are shown
    // shows so at once.
    rereadOnChange(this, everyKindsTables(), [this](const ArchiveChange &) { searchAgain(); });

    // Here the menu's search item goes back to the field rather than opening another search.
    if (QAction *item = menuItem(SearchItem))
        item->setVisible(false);
    // QKeySequence::Find is the platform's find key, Ctrl+F on most systems. The text is selected
    // so the next keystroke replaces it.
    auto *findAgain = new QShortcut(QKeySequence::Find, this);
    connect(findAgain, &QShortcut::activated, this, [this] {
        m_edit->setFocus();
        m_edit->selectAll();
    });
}

// A search not yet started is dropped, and a running one is awaited, because its task captures
// this and posts its result back to this window.
TSearch_Form::~TSearch_Form()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QList<DescriptorRow> TSearch_Form::descriptorRows()
{
    return {{.owner = QStringLiteral("search window"),
             .window = QStringLiteral("TSearch_Form"),
             .controls = {"SearchEdit", "SearchResults", "SearchSummary", "SearchPause", "OpenButton",
                          "CloseButton"}}};
}

// The side panel is hidden, leaving one column: the field with its summary, the result tree, and
// the key hint with the two buttons.
void TSearch_Form::build()
{
    sidePanel()->hide();
    QWidget *content = contentArea();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 8, 10, 6);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("搜索："), content);
    caption->setObjectName(QStringLiteral("SearchCaption"));
    m_edit = new QLineEdit(content);
    m_edit->setObjectName(QStringLiteral("SearchEdit"));
    m_edit->setPlaceholderText(QStringLiteral("日记、体检、大事记、照片……所有档案中的字词"));
    m_edit->setClearButtonEnabled(true);
    caption->setBuddy(m_edit);
    m_summary = new QLabel(content);
    m_summary->setObjectName(QStringLiteral("SearchSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setMinimumWidth(150);
    m_summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(caption);
    top->addWidget(m_edit, 1);
    top->addWidget(m_summary);
    column->addLayout(top);

    m_model = new SearchResultModel(this);
    m_results = new QTreeView(content);
    m_results->setObjectName(QStringLiteral("SearchResults"));
    m_results->setModel(m_model);
    m_results->setUniformRowHeights(true);
    m_results->setAllColumnsShowFocus(true);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setAlternatingRowColors(true);
    // The excerpt column is drawn by a delegate that reads the hit's marks from MarkRole.
    m_results->setItemDelegateForColumn(SearchResultModel::ExcerptColumn,
                                        new MarkedTextDelegate(SearchResultModel::MarkRole, m_results));
    QHeaderView *header = m_results->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->resizeSection(SearchResultModel::DateColumn, 150);
    header->resizeSection(SearchResultModel::AgeColumn, 110);
    header->resizeSection(SearchResultModel::TitleColumn, 200);
    column->addWidget(m_results, 1);
    // The note stands over the empty tree and starts with the nothing-typed text. showResults
    // changes it to a not-found text once a search has run.
    m_emptyNote = new EmptyNote(m_results, nothingTyped());

    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("↑↓ 选择　回车 打开　Esc 回到搜索框"), content);
    hint->setObjectName(QStringLiteral("SearchKeysHint"));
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

    // The filters let eventFilter take the field's Enter and Down keys and the tree's Enter and
    // Escape keys before the widgets handle them.
    m_edit->installEventFilter(this);
    m_results->installEventFilter(this);
    setTabOrder(m_edit, m_results);
    setTabOrder(m_results, m_open);
    setTabOrder(m_open, m_close);
    m_edit->setFocus();
}

// Focus goes to the results only when the record selected before is still among them, for example
// on coming back from the reader it was opened in.
void TSearch_Form::FormShow()
{
    m_edit->setFocus();
    if (searchAgain())
        m_results->setFocus();
}

// With an empty field, nothing is searched. The selected record is taken before searchNow, because
// resetting the model loses the current index. The record is then looked up in the new results,
// and an invalid index means it is no longer among them, for example after a deletion.
bool TSearch_Form::searchAgain()
{
    if (m_edit->text().trimmed().isEmpty())
        return false;
    const std::optional<RecordRef> selected = m_model->recordAt(m_results->currentIndex());
    searchNow();
    const QModelIndex again = selected ? m_model->indexOf(*selected) : QModelIndex();
    if (!again.isValid())
        return false;
    m_results->setCurrentIndex(again);
    m_results->scrollTo(again);
    return true;
}

void TSearch_Form::SearchEditChange()
{
    // Every keystroke only restarts the pause; the search runs once typing stops.
    m_pause->start();
}

void TSearch_Form::searchNow()
{
    // Stopping the pause keeps a pending background search from running again. Raising the
    // generation makes any background result still on its way stale.
    m_pause->stop();
    ++m_generation;
    m_awaited = 0;
    const QString term = m_edit->text().trimmed();
    // This searches on the interface thread through the one-argument find, with no connection of
    // its own.
    showResults(term, search::find(term));
}

// An empty field is cleared on the interface thread, without starting a background task.
void TSearch_Form::searchInBackground()
{
    const QString term = m_edit->text().trimmed();
    if (term.isEmpty()) {
        searchNow();
        return;
    }
    // The task carries its generation number. For example, the pause ends on "生" and generation 5
    // starts, then "生日" starts generation 6. When 5's hits arrive, 5 ≠ 6, so they are dropped.
    const int generation = ++m_generation;
    // The path is read here on the interface thread and copied into the task.
    const QString path = TDM::databasePath();
    // A search not started yet is for a text typed over: it is dropped.
    m_pool.clear();
    // Marks this search as awaited, so searching() is true until its result arrives or a newer
    // search replaces it.
    m_awaited = generation;
    m_pool.start([this, term, generation, path] {
        // Only the archive file is read here, through a connection of this thread's own; the
        // results go back to the interface thread.
        QList<search::Hit> hits;
        bool read = false;
        try {
            const ReadOnlyArchive archive(path);
            hits = search::find(term, archive.database());
            read = true;
        } catch (const cradix::Error &) {
            // Searched again on the interface thread, where the failure is shown.
        }
        // Queued to this window's thread, where the model and widgets may be touched. The hits are
        // moved into the call rather than copied.
        QMetaObject::invokeMethod(
            this,
            [this, term, generation, read, hits = std::move(hits)]() mutable {
                if (generation != m_generation)
                    return;
                // The awaited search has answered, so goToResults need not search again on its
                // account.
                m_awaited = 0;
                runGuarded([&] {
                    if (read)
                        showResults(term, std::move(hits));
                    else
                        searchNow();
                });
            },
            Qt::QueuedConnection);
    });
}

// m_searched records which text the shown results belong to, so goToResults can tell when the
// field has moved on. The stored birth date is what the model uses to fill the age column.
void TSearch_Form::showResults(const QString &term, QList<search::Hit> hits)
{
    m_searched = term;
    m_model->setHits(std::move(hits), age::storedBirthDate());
    // Every group is expanded, so each kind's records show without a click.
    m_results->expandAll();
    m_emptyNote->setNote(term.isEmpty() ? nothingTyped()
                                        : QStringLiteral("没有找到含有“%1”的记录。").arg(term));
    showSummary();
}

// Three cases: an empty text clears the summary, no hits gives "没有找到", and otherwise, for example,
// two kinds with five records in all give "2 类，共 5 条记录".
void TSearch_Form::showSummary()
{
    if (m_searched.isEmpty())
        m_summary->clear();
    else if (m_model->hitCount() == 0)
        m_summary->setText(QStringLiteral("没有找到"));
    else
        m_summary->setText(
            QStringLiteral("%1 类，共 %2 条记录").arg(m_model->groupCount()).arg(m_model->hitCount()));
}

void TSearch_Form::goToResults()
{
    // The results are first brought up to the field's text. For example, typing "生日" and pressing
    // Enter within PauseMs leaves the pause active, so the search runs now rather than landing on
    // older results.
    if (m_pause->isActive() || searching() || m_searched != m_edit->text().trimmed())
        searchNow();
    if (m_model->hitCount() == 0)
        return;
    QModelIndex current = m_results->currentIndex();
    // A group row or no current row is replaced by the first record under the first group.
    if (!m_model->recordAt(current))
        current = m_model->index(0, 0, m_model->index(0, 0));
    m_results->setCurrentIndex(current);
    m_results->scrollTo(current);
    m_results->setFocus();
}

// A group row has no record, so it opens nothing.
void TSearch_Form::openCurrent()
{
    const std::optional<RecordRef> record = m_model->recordAt(m_results->currentIndex());
    if (record)
        navigator().showRecord(this, *record);
}

void TSearch_Form::ResultsDblClick(const QModelIndex &index)
{
    // Double-clicking a group row opens nothing here.
    if (m_model->recordAt(index))
        openCurrent();
}

bool TSearch_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TTP_Form01::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter, Down and PageDown in the field are consumed and go to the results. Other keys reach
    // the field as usual.
    if (watched == m_edit && (enter || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown)) {
        runGuarded([this] { goToResults(); });
        return true;
    }
    if (watched == m_results) {
        // Enter opens a record row and opens or closes a group row. It is consumed either way, so
        // the tree's own Enter handling never runs.
        if (enter) {
            const QModelIndex current = m_results->currentIndex();
            if (m_model->recordAt(current))
                runGuarded([this] { openCurrent(); });
            else if (current.isValid())
                m_results->setExpanded(current.siblingAtColumn(0), !m_results->isExpanded(current.siblingAtColumn(0)));
            return true;
        }
        // Escape returns to the field with its text selected, as the find shortcut does.
        if (key->key() == Qt::Key_Escape) {
            m_edit->setFocus();
            m_edit->selectAll();
            return true;
        }
    }
    return TTP_Form01::eventFilter(watched, event);
}
