#include "FiguresPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cradix {

namespace {

constexpr int LineIndent = 28; // item lines stand in from "其中：" and the group captions

} // namespace

FiguresPage::FiguresPage(const finance::FiguresPageDescriptor &descriptor, QWidget *parent)
    : QScrollArea(parent), m_sheet(new QWidget)
{
    setObjectName(QString::fromLatin1(descriptor.page) + QStringLiteral("Figures"));
    setFrameStyle(QFrame::NoFrame);
    setWidgetResizable(true);
    m_sheet->setObjectName(QStringLiteral("FiguresSheet"));

    auto *page = new QVBoxLayout(m_sheet);
    page->setContentsMargins(16, 10, 16, 10);
    page->setSpacing(4);

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(0);
    headingRow->addWidget(
        addLabel(QString::fromUtf8(descriptor.heading), "figureHeading", descriptor.headingLabel));
    headingRow->addWidget(addValueLabel("figureHeading", descriptor.totalLabel));
    headingRow->addStretch(1);
    page->addLayout(headingRow);
    page->addSpacing(6);
    page->addWidget(addLabel(QStringLiteral("其中："), "figureCaption"));

    for (const finance::ItemGroup &group : descriptor.groups) {
        if (group.caption) {
            page->addSpacing(2);
            page->addWidget(addLabel(QString::fromUtf8(group.caption), "groupCaption"));
        }
        // The lines of a group share their columns, so that the captions of a second line stand
        // under those of the first.
        auto *lines = new QGridLayout;
        lines->setContentsMargins(LineIndent, 0, 0, 0);
        lines->setHorizontalSpacing(2);
        lines->setVerticalSpacing(2);
        int row = -1, column = 0;
        for (const finance::ItemLine &line : group.lines) {
            if (line.startsLine || row < 0) {
                ++row;
                column = 0;
            }
            lines->addWidget(addLabel(QString::fromUtf8(line.caption), "figureCaption"), row, column++,
                             Qt::AlignRight);
            lines->addWidget(addValueLabel("figureValue", line.valueLabel), row, column++);
            lines->setColumnMinimumWidth(column - 1, 72);
        }
        lines->setColumnStretch(lines->columnCount(), 1);
        page->addLayout(lines);
    }
    page->addStretch(1);
    setWidget(m_sheet);
}

QLabel *FiguresPage::addLabel(const QString &text, const char *role, const char *name)
{
    auto *label = new QLabel(text, m_sheet);
    label->setProperty("role", QString::fromLatin1(role));
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel *FiguresPage::addValueLabel(const char *role, const char *name)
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
