#include "TTP_Form27.h"

#include "MemberListModel.h"

#include "core/Guard.h"
#include "core/Prompter.h"
#include "core/Schema.h"
#include "core/TDM.h"
#include "ui/Navigator.h"
#include "ui/StripedGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace cradix;
using cradix::family::ListColumn;

namespace {

// The grid's columns, in the order shown.
const std::vector<ListColumn> Columns = {
    {.name = "类别", .title = "所属家族", .width = 80},
    {.name = "姓名", .title = "姓名", .width = 80},
    {.name = "宝宝称谓", .title = "宝宝称谓", .width = 80},
    {.name = "住址", .title = "家庭住址", .width = 210},
    {.name = "电话", .title = "家庭电话", .width = 80},
    {.name = "手机", .title = "手机号码", .width = 80},
};

// How far a column is widened so that a long address or number is not cut off.
constexpr int MaxFittedWidth = 360;

const QString Members = QString::fromLatin1(schema::FamilyTree);

} // namespace

TTP_Form27::TTP_Form27(QWidget *parent) : TTP_Form3(parent)
{
    setWindowTitle(QStringLiteral("家族成员列表"));
    setGroupCaption(QStringLiteral("家族成员列表"));
    button1()->setText(QStringLiteral("展开阅读"));
    button2()->setText(QStringLiteral("删除选项"));
    putButtonsOnTop();

    m_model = new family::MemberListModel(Columns, this);
    m_grid = new StripedGrid(groupBox());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fieldsLayout()->addWidget(m_grid);

    connectGuarded(button1(), &QPushButton::clicked, this, &TTP_Form27::Button1Click);
    connectGuarded(button2(), &QPushButton::clicked, this, &TTP_Form27::Button2Click);
}

void TTP_Form27::FormShow()
{
    reload(qMax(0, m_grid->currentIndex().row()));
}

void TTP_Form27::reload(int row)
{
    DM->readTable(*m_model, Members);
    arrangeColumns();
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_grid->selectRow(qBound(0, row, rows - 1));
}

// Shows the listed columns in their order and widths and hides every other one. A column whose
// values need more room than its width is widened to fit them, up to a limit.
void TTP_Form27::arrangeColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QSqlRecord fields = m_model->record();
    for (int section = 0; section < fields.count(); ++section)
        header->setSectionHidden(section, true);
    int position = 0;
    for (const ListColumn &column : Columns) {
        const int section = fields.indexOf(QString::fromUtf8(column.name));
        if (section < 0)
            continue;
        header->setSectionHidden(section, false);
        header->moveSection(header->visualIndex(section), position++);
        header->resizeSection(section,
                              qMax(column.width, qMin(m_grid->neededWidth(section), MaxFittedWidth)));
    }
}

// "展开阅读": the family tree, once there is a member to read.
void TTP_Form27::Button1Click()
{
    if (m_model->rowCount() <= 0) {
        prompter().information(this, QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^"));
        return;
    }
    navigator().trigger(button1());
}

// "删除选项": deletes the selected member, by its row key, so that a member whose every value
// another member shares is the only one to go.
void TTP_Form27::Button2Click()
{
    if (m_model->rowCount() <= 0) {
        prompter().information(this, QStringLiteral("  没有可删除的数据"));
        return;
    }
    if (!prompter().confirm(this, QStringLiteral("  您确定要删除该条记录？"), QStringLiteral("确认")))
        return;
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    DM->remove(Members, TDM::keyAt(*m_model, row));
    reload(row);
}
