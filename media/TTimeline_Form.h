#pragma once

#include "ThumbnailLoader.h"

#include "core/SchemaCheck.h"
#include "core/TimelineIndex.h"
#include "ui/TTP_Form01.h"

#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
namespace cradix {
class EmptyNote;
class TimelineModel;
} // namespace cradix

// The growth time line: every dated record of every kind and every linked photo and video in one
// list, grouped by year and month with the child's age in each month, newest or oldest first, the
// kinds chosen by check boxes, a year to jump to, and "那年今日" on top. Eighteen years are listed at
// once: the list is a model and a delegate (media/TimelineModel, media/TimelineDelegate), titles are
// read as rows come into view, and small pictures of photos and videos are made off the interface
// thread only for the rows in view and a screen ahead, as the album browsers make theirs. A record
// opens (double click, Enter, or the open button) in the window that reads its kind, selected. While
// the line is shown it follows every write to the archive.
class TTimeline_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TTimeline_Form(QWidget *parent = nullptr);
    ~TTimeline_Form() override;

    // The controls it names, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    QListView *timelineView() const { return m_view; }
    cradix::TimelineModel *timelineModel() const { return m_model; }
    cradix::ThumbnailLoader *thumbnailLoader() const { return m_loader; }
    // The check box of a kind's group ("生活日记"); nullptr for a group not listed.
    QCheckBox *kindBox(const QString &group) const;
    // The first and last rows in view (last < first when none is).
    std::pair<int, int> rowsInView() const;

protected:
    // Reads the index again, so that records saved or deleted meanwhile show, keeping the record
    // in view.
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Reads the index again with the same record current; the row it stands on now, if it is
    // still there.
    std::optional<int> readAgain();
    // Reads the index again after a write, the line scrolled as it was, the current record in view.
    void followChange();
    void KindBoxClick();
    void OrderBoxChange();
    void YearBoxChange(int item);
    void fillYears();
    void openCurrent();
    void ViewDblClick(const QModelIndex &index);
    void showSummary();

    void scheduleRequests();
    void requestPictures();
    void thumbnailReady(const cradix::Thumbnail &thumbnail);

    QListView *m_view = nullptr;
    cradix::TimelineModel *m_model = nullptr;
    QList<QCheckBox *> m_kindBoxes;
    QList<QList<int>> m_kindsOfBox; // the kinds (indexes in kinds::all()) of each box
    QComboBox *m_order = nullptr;
    QComboBox *m_years = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_close = nullptr;
    cradix::EmptyNote *m_emptyNote = nullptr;
    cradix::ThumbnailLoader *m_loader = nullptr;
    bool m_requestsScheduled = false;
};
