#include "ReadingPage.h"

#include "ReadingModel.h"
#include "core/Guard.h"
#include "core/Prompter.h"
#include "core/TDM.h"
#include "ui/Navigator.h"
#include "ui/StripedGrid.h"
#include "ui/WindowFrame.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace cradix {

namespace {

// The two buttons sit at x 350 and x 500 of the page.
constexpr int OpenButtonX = 350;
constexpr int DeleteButtonX = 500;
constexpr QSize ButtonSize{75, 25};
// How far a column is widened to fit its contents.
constexpr int MaxFittedWidth = 360;

QPushButton *makeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(ButtonSize);
    return button;
}

} // namespace

ReadingPage::ReadingPage(const ReadingPageDescriptor &descriptor, QWidget *parent)
    : QWidget(parent), m_descriptor(descriptor)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 4, 0, 0);
    m_layout->setSpacing(4);

    QPushButton *open = makeButton(descriptor.openButton, QString::fromUtf8(descriptor.openCaption), this);
    QPushButton *remove = makeButton(descriptor.deleteButton, QStringLiteral("删除选项"), this);
    m_layout->addLayout(frame::buttonRowAt({{open, OpenButtonX}, {remove, DeleteButtonX}}));

    m_model = new ReadingModel(descriptor.columns, this);
    m_grid = new StripedGrid(this);
    m_grid->setObjectName(QString::fromLatin1(descriptor.grid));
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (!descriptor.gridTabStop)
        m_grid->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(m_grid, 1);

    connectGuarded(open, &QPushButton::clicked, this, [this, open] { openReader(open); });
    connectGuarded(remove, &QPushButton::clicked, this, &ReadingPage::deleteSelected);
}

void ReadingPage::addAboveGrid(QWidget *panel)
{
    m_layout->insertWidget(m_layout->indexOf(m_grid), panel);
}

void ReadingPage::reload(int row)
{
    DM->readTable(*m_model, QString::fromLatin1(m_descriptor.table));
    arrangeColumns();
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_grid->selectRow(qBound(0, row, rows - 1));
}

// Shows the descriptor's columns in its order and widths, and hides every other one (the row key
// among them). A column whose title or values need more room than its width is widened to fit them
// (up to a limit), so that dates and the reading hint are not cut off.
void ReadingPage::arrangeColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QSqlRecord fields = m_model->record();
    for (int section = 0; section < fields.count(); ++section)
        header->setSectionHidden(section, true);
    int position = 0;
    for (const ReadingColumn &column : m_descriptor.columns) {
        const int section = fields.indexOf(QString::fromUtf8(column.name));
        if (section < 0)
            continue;
        header->setSectionHidden(section, false);
        header->moveSection(header->visualIndex(section), position++);
        header->resizeSection(section,
                              qMax(column.width, qMin(m_grid->neededWidth(section), MaxFittedWidth)));
    }
}

int ReadingPage::selectedRow() const
{
    return m_grid->currentIndex().row();
}

void ReadingPage::openReader(QPushButton *button)
{
    if (m_descriptor.checksRecords && m_model->rowCount() <= 0) {
        prompter().information(window(), QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^"));
        return;
    }
    navigator().trigger(button);
}

void ReadingPage::deleteSelected()
{
    if (m_model->rowCount() < 1) {
        prompter().information(window(), QStringLiteral("  没有可删除的数据"));
        return;
    }
    if (!prompter().confirm(window(), QStringLiteral("  您确定要删除该条记录？"), QStringLiteral("确认")))
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    DM->remove(QString::fromLatin1(m_descriptor.table), TDM::keyAt(*m_model, row));
    reload(row);
}

} // namespace cradix
