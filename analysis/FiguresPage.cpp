#include "FiguresPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace cradix {

namespace {

constexpr int LineIndent = 16; // the items stand in from "其中："
constexpr int ValueWidth = 84; // room for a value of six figures and a half before the next item
constexpr int CaptionWidth = 56;

} // namespace

FiguresPage::FiguresPage(const finance::FiguresPageDescriptor &descriptor, QWidget *parent)
    : QScrollArea(parent), m_sheet(new QWidget)
{
    setObjectName(descriptor.page + QStringLiteral("Figures"));
    setFrameStyle(QFrame::NoFrame);
    setWidgetResizable(true);
    m_sheet->setObjectName(QStringLiteral("FiguresSheet"));

    auto *page = new QVBoxLayout(m_sheet);
    page->setContentsMargins(12, 8, 8, 8);
    page->setSpacing(4);

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(0);
    headingRow->addWidget(
        addLabel(descriptor.heading, "figureHeading", descriptor.headingLabel));
    headingRow->addWidget(addValueLabel("figureHeading", descriptor.totalLabel));
    headingRow->addStretch(1);
    page->addLayout(headingRow);
    page->addSpacing(6);
    page->addWidget(addLabel(QStringLiteral("其中："), "figureCaption"));

    // One grid for every group, so that the items of all groups stand in the same columns: the
    // group's caption first, then the items, each caption right-aligned before its value.
    auto *items = new QGridLayout;
    items->setContentsMargins(LineIndent, 0, 0, 0);
    items->setHorizontalSpacing(2);
    items->setVerticalSpacing(3);
    const int perRow = std::max(1, descriptor.itemsPerRow);
    int row = 0;
    for (const finance::ItemGroup &group : descriptor.groups) {
        if (!group.caption.isEmpty())
            items->addWidget(addLabel(group.caption, "groupCaption"), row, 0,
                             Qt::AlignLeft | Qt::AlignTop);
        for (qsizetype i = 0; i < group.lines.size(); ++i) {
            const finance::ItemLine &line = group.lines[i];
            const int at = int(i) % perRow;
            items->addWidget(addLabel(line.caption, "figureCaption"),
                             row + int(i) / perRow, 1 + 2 * at, Qt::AlignRight);
            items->addWidget(addValueLabel("figureValue", line.valueLabel), row + int(i) / perRow,
                             2 + 2 * at);
        }
        row += (int(group.lines.size()) + perRow - 1) / perRow;
    }
    for (int at = 0; at < perRow; ++at) {
        items->setColumnMinimumWidth(2 + 2 * at, ValueWidth);
        if (at > 0)
            items->setColumnMinimumWidth(1 + 2 * at, CaptionWidth);
    }
    auto *itemsRow = new QHBoxLayout;
    itemsRow->addLayout(items);
    itemsRow->addStretch(1);
    page->addLayout(itemsRow);
    page->addStretch(1);
    setWidget(m_sheet);
}

DescriptorRow FiguresPage::rowOf(const finance::FiguresPageDescriptor &descriptor, const QString &window)
{
    const QString page = descriptor.page;
    DescriptorRow row{.owner = QStringLiteral("figures page ") + page,
                      .window = window,
                      .container = page,
                      .statements = finance::fixedStatements(descriptor.side),
                      .controls = {descriptor.headingLabel, descriptor.totalLabel}};
    for (const finance::ItemGroup &group : descriptor.groups) {
        for (const finance::ItemLine &line : group.lines)
            row.controls << line.valueLabel;
    }
    return row;
}

QLabel *FiguresPage::addLabel(const QString &text, const QString &role, const QString &name)
{
    auto *label = new QLabel(text, m_sheet);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", role);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel *FiguresPage::addValueLabel(const QString &role, const QString &name)
{
    QLabel *label = addLabel(QString(), role, name);
    m_values.insert(label->objectName(), label);
    return label;
}

void FiguresPage::showFigures(const QHash<QString, QString> &texts)
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(texts.value(it.key()));
}

} // namespace cradix
