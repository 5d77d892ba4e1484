#pragma once

#include "core/SchemaCheck.h"
#include "ui/TTP_Form01.h"

#include <QString>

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
// around the hit. It searches a moment after typing stops, so that typing never waits for it. A
// result opens (double click, Enter, or the open button) in the window that reads its kind, with
// that record selected; closing that window comes back here with the results as they were.
//
// Keyboard: type; Enter or Down goes to the results; the arrows move through them; Enter opens
// one; Escape or Ctrl+F goes back to the field.
class TSearch_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TSearch_Form(QWidget *parent = nullptr);

    // The controls it names, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    // How long typing must pause before the search runs, in milliseconds.
    static constexpr int PauseMs = 250;

    QLineEdit *searchEdit() const { return m_edit; }
    QTreeView *resultsView() const { return m_results; }
    cradix::SearchResultModel *results() const { return m_model; }
    // Runs the search for the field's text now (as the pause's end does).
    void searchNow();

protected:
    // Searches again, when the field holds a text, so that results come back up to date (a record
    // corrected or deleted in the meantime) with the same one selected.
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void SearchEditChange();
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
};
