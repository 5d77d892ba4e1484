#include "ReadingPage.h"

#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/TableGrid.h"
#include "ui/WindowFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cradix {

namespace {

// The two buttons sit at x 350 and x 500 of the page, the correction button beside the second,
// narrower for its two characters so that the row still fits beside a full-width side panel.
constexpr int OpenButtonX = 350;
constexpr int DeleteButtonX = 500;
constexpr int EditButtonX = 580;
constexpr int EditButtonWidth = 60;
constexpr QSize ButtonSize{75, 25};

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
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

    QPushButton *open = makeButton(descriptor.openButton, descriptor.openCaption, this);
    QPushButton *remove = makeButton(descriptor.deleteButton, QStringLiteral("删除选项"), this);
    QPushButton *edit = makeButton(QStringLiteral("EditButton"), QStringLiteral("修改"), this);
    edit->setFixedWidth(EditButtonWidth);
    edit->setToolTip(QStringLiteral("修改选中的记录"));
    m_layout->addLayout(
        frame::buttonRowAt({{open, OpenButtonX}, {remove, DeleteButtonX}, {edit, EditButtonX}}));

    // Each column shows in the descriptor's order and width, widened to fit its title and values
    // (up to a limit) so that dates and the reading hint are not cut off.
    m_grid = new TableGrid(descriptor.table, descriptor.columns, this);
    m_grid->setObjectName(descriptor.grid);
    if (!descriptor.gridTabStop)
        m_grid->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(m_grid, 1);

    connectGuarded(open, &QPushButton::clicked, this, [this, open] { openReader(open); });
    connectGuarded(remove, &QPushButton::clicked, m_grid, &TableGrid::deleteSelected);
    connectGuarded(edit, &QPushButton::clicked, m_grid, &TableGrid::correctSelected);
}

void ReadingPage::addAboveGrid(QWidget *panel)
{
    m_layout->insertWidget(m_layout->indexOf(m_grid), panel);
}

void ReadingPage::reload(int row)
{
    m_grid->reload(row);
}

void ReadingPage::openReader(QPushButton *button)
{
    if (m_descriptor.checksRecords && !m_grid->checkRecordsToRead())
        return;
    // The reader opens on the record selected here.
    if (const std::optional<qint64> key = m_grid->selectedKey())
        navigator().trigger(button, {m_descriptor.table, *key});
    else
        navigator().trigger(button);
}

} // namespace cradix
