#include "MediaListWindow.h"

#include "core/Schema.h"
#include "core/TDM.h"
#include "ui/EmptyNote.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/TableGrid.h"

#include <QAbstractProxyModel>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cradix {

namespace {

// The two buttons stand at x 325 and x 500 of the group box, the correction button beside the
// second.
constexpr int OpenButtonX = 325;
constexpr int DeleteButtonX = 500;

} // namespace

MediaListWindow::MediaListWindow(const MediaListDescriptor &descriptor, QWidget *parent)
    : TTP_Form3(parent), m_table(descriptor.table)
{
    const QString caption = descriptor.caption;
    setWindowTitle(caption);
    setGroupCaption(caption);
    addModeItem(QStringLiteral("N8"), QStringLiteral("编辑档案"));

    button1()->setText(QStringLiteral("展开阅读"));
    button2()->setText(QStringLiteral("删除选项"));
    // Narrow margins leave the grid the width of its columns.
    groupBox()->layout()->setContentsMargins(4, 6, 4, 4);
    putButtonsOnTop(OpenButtonX, DeleteButtonX);
    auto *edit = new QPushButton(QStringLiteral("修改"), groupBox());
    edit->setObjectName(QStringLiteral("EditButton"));
    edit->setToolTip(QStringLiteral("修改选中的链接"));
    edit->setFixedSize(75, 25);
    addButtonAfterButton2(edit);

    // The columns keep the descriptor's widths.
    m_grid = new TableGrid(descriptor.table, descriptor.columns, groupBox());
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setFitsContents(false);
    fieldsLayout()->addWidget(m_grid, 1);
    new EmptyNote(m_grid, descriptor.emptyNote);

    // A double click on a photo's row looks at it in the program, among all the listed photos.
    if (descriptor.table == QLatin1String(schema::Photo))
        connectGuarded(m_grid, &QTableView::doubleClicked, this, &MediaListWindow::DBGrid1DblClick);
    connectGuarded(button1(), &QPushButton::clicked, this, &MediaListWindow::Button1Click);
    connectGuarded(button2(), &QPushButton::clicked, this, &MediaListWindow::Button2Click);
    connectGuarded(edit, &QPushButton::clicked, m_grid, &TableGrid::correctSelected);
}

bool MediaListWindow::selectRecord(const RecordRef &record)
{
    return record.table == m_table && m_grid->selectKey(record.key);
}

DescriptorRow MediaListWindow::rowOf(const MediaListDescriptor &descriptor, const QString &window)
{
    SchemaUse use{.table = descriptor.table};
    for (const GridColumn &column : descriptor.columns)
        use.columns << column.name;
    return {.owner = QStringLiteral("media list ") + window,
            .window = window,
            .uses = {use},
            .controls = {QStringLiteral("DBGrid1"), QStringLiteral("EditButton")}};
}

void MediaListWindow::FormShow()
{
    m_grid->reload();
}

void MediaListWindow::Button1Click()
{
    if (m_grid->checkRecordsToRead())
        navigator().trigger(button1());
}

void MediaListWindow::DBGrid1DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The photos in the order the grid shows them (through a sorting proxy, should it have one).
    const QAbstractItemModel *shown = m_grid->model();
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown);
    PhotoSelection photos;
    for (int row = 0; row < shown->rowCount(); ++row) {
        const int stored = proxy ? proxy->mapToSource(shown->index(row, 0)).row() : row;
        photos.links << TDM::keyAt(*m_grid->tableModel(), stored);
    }
    photos.current = index.row();
    navigator().trigger(m_grid, QVariant::fromValue(photos));
}

// Only the link goes: the file it names stays where it is.
void MediaListWindow::Button2Click()
{
    m_grid->deleteSelected();
}

} // namespace cradix
