#pragma once

#include "core/ArchiveSearch.h"
#include "core/SchemaCheck.h"
#include "ui/TTP_Form01.h"

#include <QList>
#include <QString>
#include <QThreadPool>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;
namespace cradix {
class EmptyNote;
class SearchResultModel;
} // namespace cradix

// The archive's search window: one field, and the records of every kind that hold what is typed in
// a tree grouped by kind, each with its date, the child's age on that date, its title and the text
// around the hit. It searches a moment after typing stops, on a thread and a read-only connection of
// its own, so that typing never waits for it; results for a text typed over meanwhile are dropped. A
// result opens (double click, Enter, or the open button) in the window that reads its kind, with
// that record selected; closing that window comes back here with the results as they were. Results
// on screen follow every write to the archive (a record corrected or deleted meanwhile).
//
// Keyboard: type; Enter or Down goes to the results; the arrows move through them; Enter opens
// one; Escape or Ctrl+F goes back to the field.
class TSearch_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TSearch_Form(QWidget *parent = nullptr);
    // Waits for a search still running.
    ~TSearch_Form() override;

    // The controls it names, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    // How long typing must pause before the search runs, in milliseconds.
    static constexpr int PauseMs = 250;

    QLineEdit *searchEdit() const { return m_edit; }
    QTreeView *resultsView() const { return m_results; }
    cradix::SearchResultModel *results() const { return m_model; }
    // Runs the search for the field's text now, on the interface thread (Enter does, so that the
    // results it goes to are those of the text as typed).
    void searchNow();
    // Whether a search started by the pause's end is still running.
    bool searching() const { return m_awaited != 0; }

protected:
    // Searches again, when the field holds a text, so that results come back up to date (a record
    // corrected or deleted in the meantime) with the same one selected.
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void SearchEditChange();
    // The pause's end: searches on the search thread.
    void searchInBackground();
    // Searches again for the text in the field, when there is one, with the same record selected;
    // true when it is still among the results.
    bool searchAgain();
    void showResults(const QString &term, QList<cradix::search::Hit> hits);
    // Opens the current result in its reader.
    void openCurrent();
    void ResultsDblClick(const QModelIndex &index);
    void goToResults();
    void showSummary();

    QLineEdit *m_edit = nullptr;
    QTreeView *m_results = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_close = nullptr;
    cradix::EmptyNote *m_emptyNote = nullptr;
    cradix::SearchResultModel *m_model = nullptr;
    QTimer *m_pause = nullptr;
    QString m_searched; // the text the results are for
    QThreadPool m_pool;  // one search at a time
    int m_generation = 0; // counts the searches started: a result of an older one is dropped
    int m_awaited = 0;    // the search whose results are awaited; 0: none
};
