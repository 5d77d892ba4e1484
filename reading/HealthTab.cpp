#include "HealthTab.h"

#include "core/ChildAge.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/ArchiveWatch.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"
#include "ui/RecordDeletion.h"
#include "ui/StripedGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace cradix {

namespace {

constexpr int TreePanelWidth = 220;

// The columns of the reference grid: column, title, width, centred. Chest circumference has no
// column: WHO publishes no standard for it, which the line under the grid says.
const struct ReferenceColumn
{
    QString column;
    QString title;
    int width;
    bool centred;
} ReferenceColumns[] = {
    {.column = "月份", .title = "月份", .width = 100, .centred = true},
    {.column = "身高", .title = "身高（厘米）", .width = 122, .centred = false},
    {.column = "体重", .title = "体重（公斤）", .width = 122, .centred = false},
    {.column = "头围", .title = "头围（厘米）", .width = 122, .centred = false},
};
constexpr int HeightColumn = 1;

// The child's sex and birth date as the birth data holds them, and the reference figures of one sex:
// the statements the growth reference runs, and the ones its check row prepares.
QString childStatement()
{
    return QStringLiteral("SELECT 宝宝性别, 出生日期 FROM %1 ORDER BY %2 LIMIT 1")
        .arg(sql::quoteIdentifier(schema::Birthdate), sql::quoteIdentifier(schema::KeyColumn));
}
QString referenceStatement()
{
    return QStringLiteral("SELECT * FROM %1 WHERE 类别 = ?").arg(sql::quoteIdentifier(schema::Standard));
}

const QString LengthTitle = QStringLiteral("身长（厘米）");
const QString HeightTitle = QStringLiteral("身高（厘米）");

// The measures judged on the physical-exam tab: the assessment label, the indicator, the column.
const struct AssessedMeasure
{
    QString label;
    who::Indicator indicator;
    QString column;
} AssessedMeasures[] = {
    {.label = "ZHeight", .indicator = who::Indicator::Height, .column = "身高"},
    {.label = "ZWeight", .indicator = who::Indicator::Weight, .column = "体重"},
    {.label = "ZHead", .indicator = who::Indicator::Head, .column = "头围"},
};

} // namespace

HealthTab::HealthTab(const HealthTabDescriptor &descriptor, QWidget *parent)
    : QWidget(parent), m_descriptor(descriptor)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);
    layout->addWidget(splitter);

    // The tree on the left, narrowable down to 5 pixels but never wider than 220.
    auto *panel = new QFrame(splitter);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMinimumWidth(5);
    panel->setMaximumWidth(TreePanelWidth);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(descriptor.treeName);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    panelLayout->addWidget(m_tree);

    auto *content = new QWidget(splitter);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(2, 2, 2, 2);
    auto *frame = new QGroupBox(QStringLiteral("   详细内容：   "), content);
    contentLayout->addWidget(frame);
    splitter->addWidget(panel);
    splitter->addWidget(content);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({TreePanelWidth, 600});
    buildDetails(frame);

    TreeReading::Hooks hooks{.touched = [this] { treeTouched(); }};
    if (descriptor.growthReference)
        hooks.shown = [this](const QSqlRecord &record) { assessExam(record); };
    m_reading = std::make_unique<TreeReading>(
        TreeReading::Setup{.tree = descriptor.tree,
                           .storedOrderCaption = QStringLiteral("按录入顺序"),
                           .memoColumn = descriptor.memoColumn},
        TreeReading::Parts{.tree = m_tree, .fields = m_fields.get(), .memo = m_memo, .edit = m_edit}, this,
        std::move(hooks));
    connectGuarded(m_delete, &QToolButton::clicked, this, &HealthTab::deleteSelected);
    // The exam is judged for the child's sex and birth date: corrected birth data judges it anew.
    if (descriptor.growthReference) {
        rereadOnChange(m_tree, {QString(schema::Birthdate)}, [this](const ArchiveChange &) {
            loadReference();
            m_reading->readAgain();
        });
    }
}

HealthTab::~HealthTab() = default;

DescriptorRow HealthTab::rowOf(const HealthTabDescriptor &descriptor, const QString &window)
{
    SchemaUse records{.table = descriptor.tree.table,
                      .columns = {descriptor.tree.groupColumn,
                                  descriptor.tree.itemColumn}};
    DescriptorRow row{
        .owner = QStringLiteral("health tab ") + descriptor.page,
        .window = window,
        .container = descriptor.page,
        .controls = {descriptor.treeName, descriptor.deleteButton, QStringLiteral("EditButton")}};
    for (const DetailField &field : descriptor.fields) {
        if (!field.column.isEmpty())
            records.columns << field.column;
        row.controls << field.label;
        if (!field.assessment.isEmpty())
            row.controls << field.assessment;
    }
    if (!descriptor.memo.isEmpty()) {
        row.controls << descriptor.memo;
        if (!descriptor.memoColumn.isEmpty())
            records.columns << descriptor.memoColumn;
    }
    if (descriptor.memo.isEmpty() != descriptor.memoColumn.isEmpty()
        || descriptor.memo.isEmpty() != descriptor.memoHeading.isEmpty())
        row.problems << QStringLiteral("its memo, the memo's column and its heading go together");
    row.uses << records;
    if (descriptor.growthReference) {
        SchemaUse reference{.table = QString(schema::Standard),
                            .columns = {QStringLiteral("类别")}};
        for (const ReferenceColumn &column : ReferenceColumns)
            reference.columns << column.column;
        row.uses << reference;
        row.statements << childStatement() << referenceStatement();
        row.controls << QStringLiteral("Label62") << QStringLiteral("DBGrid1");
    }
    return row;
}

void HealthTab::buildDetails(QGroupBox *frame)
{
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 8, 6, 8);
    layout->setSpacing(8);

    // The fields, with the delete button in the frame's top right corner.
    auto *top = new QHBoxLayout;
    auto *grid = new QGridLayout;
    m_fields = std::make_unique<DetailFields>(m_descriptor.fields, frame, grid);
    top->addLayout(grid, 1);
    m_delete = new QToolButton(frame);
    m_delete->setObjectName(m_descriptor.deleteButton);
    m_delete->setToolTip(QStringLiteral("删除选项"));
    m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_delete->setIconSize(QSize(20, 20));
    m_delete->setAutoRaise(true);
    m_delete->setEnabled(false);
    m_edit = new QToolButton(frame);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_edit->setText(QStringLiteral("修改"));
    m_edit->setToolTip(QStringLiteral("修改这条记录"));
    m_edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_edit->setIconSize(QSize(20, 20));
    m_edit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_edit->setAutoRaise(true);
    top->addWidget(m_edit, 0, Qt::AlignTop);
    top->addWidget(m_delete, 0, Qt::AlignTop);
    layout->addLayout(top);

    if (!m_descriptor.memo.isEmpty()) {
        QLabel *heading = DetailFields::fixedLabel(m_descriptor.memoHeading, frame);
        heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(heading);
        m_memo = new QPlainTextEdit(frame);
        m_memo->setObjectName(m_descriptor.memo);
        m_memo->setReadOnly(true);
        m_memo->setProperty("role", QStringLiteral("reading"));
        layout->addWidget(m_memo, 1);
    }
    if (m_descriptor.growthReference)
        buildReference(frame, layout);
    else if (!m_memo)
        layout->addStretch(1);
}

void HealthTab::buildReference(QWidget *frame, QVBoxLayout *layout)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(DetailFields::fixedLabel(QStringLiteral("参考数据："), frame));
    auto *note = new QLabel(QStringLiteral("（说明：以下为中位数，0～60个月取自世界卫生组织儿童生长标准（2006年），61个月起取自世界卫生组织5～19岁生长参考值（2007年），仅供参考！）"), frame);
    note->setProperty("role", QStringLiteral("note"));
    note->setWordWrap(true);
    line->addWidget(note, 1);
    line->addWidget(DetailFields::fixedLabel(QStringLiteral("宝宝性别："), frame));
    m_sex = DetailFields::valueLabel(QStringLiteral("Label62"), frame);
    m_sex->setProperty("role", QStringLiteral("note"));
    m_sex->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_sex->setMinimumWidth(30);
    line->addWidget(m_sex);
    line->addSpacing(20);
    layout->addLayout(line);

    m_reference = new QStandardItemModel(0, int(std::size(ReferenceColumns)), this);
    for (int c = 0; c < int(std::size(ReferenceColumns)); ++c)
        m_reference->setHeaderData(c, Qt::Horizontal, ReferenceColumns[c].title);
    m_reference->setHeaderData(HeightColumn, Qt::Horizontal,
                               QStringLiteral("24个月以下为卧位测量的身长，24个月起为立位测量的身高"),
                               Qt::ToolTipRole);
    m_referenceGrid = new StripedGrid(frame);
    m_referenceGrid->setObjectName(QStringLiteral("DBGrid1"));
    m_referenceGrid->setModel(m_reference);
    m_referenceGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < int(std::size(ReferenceColumns)); ++c)
        m_referenceGrid->setColumnWidth(c, ReferenceColumns[c].width);
    layout->addWidget(m_referenceGrid, 1);
    auto *chest = new QLabel(
        QStringLiteral("胸围：世界卫生组织未发布胸围的生长标准，参考数据中不列胸围。"), frame);
    chest->setObjectName(QStringLiteral("ChestNote"));
    chest->setProperty("role", QStringLiteral("hint"));
    layout->addWidget(chest);
    connectGuarded(m_referenceGrid, &QTableView::clicked, this,
                   [this](const QModelIndex &cell) { m_referenceMarker = cell.row() + 1; });
}

void HealthTab::rebuild()
{
    m_delete->setEnabled(false);
    m_reading->readAgain();
}

void HealthTab::loadReference()
{
    if (!m_descriptor.growthReference)
        return;
    const QSqlRecord child = DM->select(childStatement()).value(0);
    const QString sex = child.value(QStringLiteral("宝宝性别")).toString();
    m_sex->setText(sex);
    m_childSex = who::sexOf(sex);
    m_birth = age::storedDate(child.value(QStringLiteral("出生日期")).toString()).value_or(QDate());

    m_reference->removeRows(0, m_reference->rowCount());
    for (const QSqlRecord &row :
         DM->select(referenceStatement(), {sex})) {
        QList<QStandardItem *> cells;
        for (const ReferenceColumn &column : ReferenceColumns) {
            auto *cell = new QStandardItem(row.value(column.column).toString());
            cell->setEditable(false);
            if (column.centred)
                cell->setTextAlignment(Qt::AlignCenter);
            cells << cell;
        }
        m_reference->appendRow(cells);
    }
    // Until an exam is chosen, length or height as the child's age today calls for.
    nameLength(m_birth.isValid() && m_birth.daysTo(appClock().today()) >= 0
               && m_birth.daysTo(appClock().today()) < who::FirstStandingDay);
}

void HealthTab::nameLength(bool lying)
{
    if (!m_descriptor.growthReference)
        return;
    if (QLabel *fixed = m_fields->fixedLabel(QStringLiteral("Label10")))
        fixed->setText(lying ? QStringLiteral("身长：") : QStringLiteral("身高："));
    m_reference->setHeaderData(HeightColumn, Qt::Horizontal, lying ? LengthTitle : HeightTitle);
}

void HealthTab::treeTouched()
{
    m_delete->setEnabled(true);
    m_referenceMarker = 0;
}

bool HealthTab::selectRecord(qint64 key)
{
    return m_reading->selectRecord(key);
}

void HealthTab::assessExam(const QSqlRecord &record)
{
    const QDate exam
        = age::storedDate(record.value(QStringLiteral("日期")).toString()).value_or(QDate());
    const bool known = m_childSex && m_birth.isValid();
    nameLength(known && exam.isValid() && m_birth.daysTo(exam) >= 0
               && m_birth.daysTo(exam) < who::FirstStandingDay);
    // Without the child's sex and birth date nothing can be judged; a measure left empty needs no
    // word.
    const QString unknown = QStringLiteral("无出生资料，无法评价");
    const auto judged = [&](const who::Assessment &assessment, bool measured) {
        if (!known)
            return measured ? unknown : QString();
        return who::assessmentText(assessment);
    };
    for (const AssessedMeasure &measure : AssessedMeasures) {
        const QString typed = record.value(measure.column).toString();
        const who::Assessment assessment
            = known ? who::assessTyped(*m_childSex, m_birth, exam, measure.indicator, typed) : who::Assessment{};
        m_fields->label(measure.label)
            ->setText(judged(assessment, !typed.trimmed().isEmpty()));
    }

    const QString height = record.value(QStringLiteral("身高")).toString();
    const QString weight = record.value(QStringLiteral("体重")).toString();
    const std::optional<double> bmi = who::bmiOf(height, weight);
    m_fields->label(QStringLiteral("BmiValue"))->setText(bmi ? QString::number(*bmi, 'f', 1) : QString());
    const who::Assessment assessment
        = known ? who::assessBmi(*m_childSex, m_birth, exam, height, weight) : who::Assessment{};
    m_fields->label(QStringLiteral("ZBmi"))
        ->setText(judged(assessment, !height.trimmed().isEmpty() && !weight.trimmed().isEmpty()));
}

void HealthTab::deleteSelected()
{
    if (m_descriptor.growthReference && m_referenceMarker >= 1) {
        prompter().information(window(), QStringLiteral("  该数据不能删除！"));
        return;
    }
    const QString table = m_descriptor.tree.table;
    const bool any
        = DM->selectValue(QStringLiteral("select count(*) from %1").arg(sql::quoteIdentifier(table))).toInt() > 0;
    // A category stands for no record. The tree drops the deleted record's node when the archive
    // announces the deletion, as every view that shows it does.
    deleteAfterAsking(window(), table, any, recordKey(selectedNode(m_tree)));
}

} // namespace cradix
