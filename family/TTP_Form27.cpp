#include "TTP_Form27.h"

#include "core/Schema.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/TableGrid.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cradix;

namespace {

// The grid's columns, in the order shown, every cell centred. A column whose values need more room
// than its width is widened to fit them, up to a limit, so that a long address or number is not
// cut off.
// clang-format off
const QList<GridColumn> Columns = {
    {.name = "类别",     .title = "所属家族", .width = 80,  .centred = true},
    {.name = "姓名",     .title = "姓名",     .width = 80,  .centred = true},
    {.name = "宝宝称谓", .title = "宝宝称谓", .width = 80,  .centred = true},
    {.name = "住址",     .title = "家庭住址", .width = 210, .centred = true},
    {.name = "电话",     .title = "家庭电话", .width = 80,  .centred = true},
    {.name = "手机",     .title = "手机号码", .width = 80,  .centred = true},
};
// clang-format on

} // namespace

TTP_Form27::TTP_Form27(QWidget *parent) : TTP_Form3(parent)
{
    setWindowTitle(QStringLiteral("家族成员列表"));
    setGroupCaption(QStringLiteral("家族成员列表"));
    button1()->setText(QStringLiteral("展开阅读"));
    button2()->setText(QStringLiteral("删除选项"));
    putButtonsOnTop();
    auto *edit = new QPushButton(QStringLiteral("修改"), groupBox());
    edit->setObjectName(QStringLiteral("EditButton"));
    edit->setToolTip(QStringLiteral("修改选中的家族成员"));
    edit->setFixedSize(75, 25);
    addButtonAfterButton2(edit);

    m_grid = new TableGrid(QString(schema::FamilyTree), Columns, groupBox());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->tableModel()->setTitleColour(Qt::blue);
    fieldsLayout()->addWidget(m_grid);

    connectGuarded(button1(), &QPushButton::clicked, this, &TTP_Form27::Button1Click);
    connectGuarded(button2(), &QPushButton::clicked, this, &TTP_Form27::Button2Click);
    connectGuarded(edit, &QPushButton::clicked, m_grid, &TableGrid::correctSelected);
}

bool TTP_Form27::selectRecord(const RecordRef &record)
{
    return record.table == QLatin1String(schema::FamilyTree) && m_grid->selectKey(record.key);
}

QList<DescriptorRow> TTP_Form27::descriptorRows()
{
    SchemaUse use{.table = QString(schema::FamilyTree)};
    for (const GridColumn &column : Columns)
        use.columns << column.name;
    return {{.owner = QStringLiteral("family member list"),
             .window = QStringLiteral("TTP_Form27"),
             .uses = {use},
             .controls = {QStringLiteral("DBGrid1"), QStringLiteral("EditButton")}}};
}

void TTP_Form27::FormShow()
{
    m_grid->reload(qMax(0, m_grid->currentIndex().row()));
}

// "展开阅读": the family tree, once there is a member to read, showing the selected member.
void TTP_Form27::Button1Click()
{
    if (!m_grid->checkRecordsToRead())
        return;
    // The tree opens on the member selected here.
    if (const std::optional<qint64> key = m_grid->selectedKey())
        navigator().trigger(button1(), {QString(schema::FamilyTree), *key});
    else
        navigator().trigger(button1());
}

// "删除选项": deletes the selected member by its row key, so that a member whose every value
// another member shares is the only one to go.
void TTP_Form27::Button2Click()
{
    m_grid->deleteSelected();
}
