#pragma once

#include "DetailFields.h"
#include "HealthTabDescriptor.h"
#include "TreeReading.h"

#include "core/GrowthStandard.h"
#include "core/SchemaCheck.h"

#include <QDate>

#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QSqlRecord;
class QStandardItemModel;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace cradix {
class StripedGrid;

// A tab of the health archive: a tree reader (the engine TreeReading: the dates of one table as a
// tree, the record selected in it, its correction, "修改" EditButton) with extra panes: its delete
// button, and on the physical-exam tab the judgement of each measure of the exam by WHO's standards
// (percentile and z-score beside the figure) and the reference medians for the child's sex, which
// can never be deleted.
class HealthTab : public QWidget
{
    Q_OBJECT

public:
    HealthTab(const HealthTabDescriptor &descriptor, QWidget *parent);
    ~HealthTab() override;

    const HealthTabDescriptor &descriptor() const { return m_descriptor; }
    // What a tab's descriptor names, for the descriptor checks, on `window`.
    static DescriptorRow rowOf(const HealthTabDescriptor &descriptor, const QString &window);

    // The show step of the tab: the delete button waits for a selection in the tree again, and the
    // tree is read anew; it shows the record shown before when it is still there, else the newest.
    void rebuild();
    // The child's sex from the birth data and the reference figures for it.
    void loadReference();
    // Selects the node of the record `key` and shows the record; false when the tree has none.
    bool selectRecord(qint64 key);

private:
    void buildDetails(QGroupBox *frame);
    void buildReference(QWidget *frame, QVBoxLayout *layout);
    // A click in the tree or a change of its selection.
    void treeTouched();
    // The percentile and z-score of each measure of the exam shown, and the names its age calls for.
    void assessExam(const QSqlRecord &record);
    // Height or length, by the age of the exam shown (or the child's age today).
    void nameLength(bool lying);
    void deleteSelected();

    const HealthTabDescriptor &m_descriptor;
    QTreeWidget *m_tree = nullptr;
    QToolButton *m_delete = nullptr;
    QToolButton *m_edit = nullptr;
    std::unique_ptr<DetailFields> m_fields;
    QPlainTextEdit *m_memo = nullptr;
    std::unique_ptr<TreeReading> m_reading;

    // The growth reference (physical-exam tab only).
    QLabel *m_sex = nullptr;
    StripedGrid *m_referenceGrid = nullptr;
    QStandardItemModel *m_reference = nullptr;
    // The record number of the reference row clicked last, or 0 after a click in the tree: while it
    // is set, the delete button refuses.
    int m_referenceMarker = 0;
    // The child, from the birth data (physical-exam tab only).
    std::optional<who::Sex> m_childSex;
    QDate m_birth;
};

} // namespace cradix
