#include "MediaListWindow.h"

#include "core/Guard.h"
#include "core/Prompter.h"
#include "core/TDM.h"
#include "ui/Navigator.h"
#include "ui/StripedGrid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace cradix {

namespace {

// The two buttons stand at x 325 and x 500 of the group box.
constexpr int OpenButtonX = 325;
constexpr int DeleteButtonX = 500;

} // namespace

// The whole media table with the grid's titles and cell alignments.
class MediaListWindow::Model : public QSqlQueryModel
{
public:
    Model(const std::vector<MediaListColumn> &columns, QObject *parent)
        : QSqlQueryModel(parent), m_columns(columns)
    {}

    const MediaListColumn *columnAt(int section) const
    {
        const QString name = record().fieldName(section);
        for (const MediaListColumn &column : m_columns) {
            if (name == QString::fromUtf8(column.name))
                return &column;
        }
        return nullptr;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole) {
            if (const MediaListColumn *column = columnAt(index.column()))
                return int((column->centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return QSqlQueryModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            if (const MediaListColumn *column = columnAt(section))
                return QString::fromUtf8(column->title);
        }
        return QSqlQueryModel::headerData(section, orientation, role);
    }

private:
    const std::vector<MediaListColumn> &m_columns;
};

MediaListWindow::MediaListWindow(const MediaListDescriptor &descriptor, QWidget *parent)
    : TTP_Form3(parent), m_descriptor(descriptor)
{
    const QString caption = QString::fromUtf8(descriptor.caption);
    setWindowTitle(caption);
    setGroupCaption(caption);
    addModeItem(QStringLiteral("N8"), QStringLiteral("编辑档案"));

    button1()->setText(QStringLiteral("展开阅读"));
    button2()->setText(QStringLiteral("删除选项"));
    // Narrow margins leave the grid the width of its columns.
    groupBox()->layout()->setContentsMargins(4, 6, 4, 4);
    putButtonsOnTop(OpenButtonX, DeleteButtonX);

    m_model = new Model(descriptor.columns, this);
    m_grid = new StripedGrid(groupBox());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fieldsLayout()->addWidget(m_grid, 1);

    connectGuarded(button1(), &QPushButton::clicked, this, &MediaListWindow::Button1Click);
    connectGuarded(button2(), &QPushButton::clicked, this, &MediaListWindow::Button2Click);
}

void MediaListWindow::FormShow()
{
    reload();
}

void MediaListWindow::reload(int row)
{
    DM->readTable(*m_model, QString::fromUtf8(m_descriptor.table));
    arrangeColumns();
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_grid->selectRow(qBound(0, row, rows - 1));
}

// The descriptor's columns in its order and widths; every other column (the key among them) hidden.
void MediaListWindow::arrangeColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QSqlRecord fields = m_model->record();
    for (int section = 0; section < fields.count(); ++section)
        header->setSectionHidden(section, true);
    int position = 0;
    for (const MediaListColumn &column : m_descriptor.columns) {
        const int section = fields.indexOf(QString::fromUtf8(column.name));
        if (section < 0)
            continue;
        header->setSectionHidden(section, false);
        header->moveSection(header->visualIndex(section), position++);
        header->resizeSection(section, column.width);
    }
}

void MediaListWindow::Button1Click()
{
    if (m_model->rowCount() <= 0) {
        prompter().information(this, QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^"));
        return;
    }
    navigator().trigger(button1());
}

void MediaListWindow::Button2Click()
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
    // Only the link goes: the file it names stays where it is.
    DM->remove(QString::fromUtf8(m_descriptor.table), TDM::keyAt(*m_model, row));
    reload(row);
}

} // namespace cradix
