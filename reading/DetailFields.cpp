#include "DetailFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlRecord>

namespace cradix {

namespace {

// The grid holds two fields to a row: fixed label and value cell, twice.
constexpr int FixedColumn[] = {0, 2};
constexpr int ValueColumn[] = {1, 3};
// The width of a figure with its unit where a judgement or remark follows it.
constexpr int FigureWidth = 100;

} // namespace

QLabel *DetailFields::fixedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("fixed"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *DetailFields::valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("role", QStringLiteral("value"));
    // Stored texts are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A long value is cut at the frame's edge instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(40);
    return label;
}

DetailFields::DetailFields(const QList<DetailField> &fields, QWidget *parent, QGridLayout *grid)
    : m_fields(fields)
{
    grid->setColumnStretch(ValueColumn[0], 1);
    grid->setColumnStretch(ValueColumn[1], 1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    int row = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DetailField &field = fields[i];
        QLabel *value = valueLabel(field.label, parent);
        m_labels.insert(value->objectName(), value);
        if (field.hidden) {
            value->hide();
            continue;
        }
        const int half = field.sameRow && row >= 0 ? 1 : 0;
        if (half == 0)
            ++row;
        // A field alone on its row takes the whole width, unless the next one joins it.
        const bool alone = half == 0 && !(i + 1 < fields.size() && fields[i + 1].sameRow);

        auto *cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(value, 1);
        if (!field.unit.isEmpty()) {
            auto *unit = new QLabel(field.unit, parent);
            unit->setProperty("role", QStringLiteral("unit"));
            cell->addWidget(unit);
            cell->setStretch(0, 0);
            value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            value->setWordWrap(false);
            value->setMinimumWidth(0);
        }
        if (!field.assessment.isEmpty() || !field.remark.isEmpty()) {
            // The figure and its unit take a column of their own, so that what follows them (the
            // judgement of the figure, or a remark) lines up down the frame.
            auto *figure = new QWidget(parent);
            figure->setLayout(cell);
            figure->setMinimumWidth(FigureWidth);
            cell->setContentsMargins(0, 0, 0, 0);
            cell->addStretch(1);
            cell = new QHBoxLayout;
            cell->setSpacing(4);
            cell->addWidget(figure);
            if (!field.assessment.isEmpty()) {
                QLabel *judgement = valueLabel(field.assessment, parent);
                judgement->setProperty("role", QStringLiteral("assessment"));
                judgement->setWordWrap(false);
                m_labels.insert(judgement->objectName(), judgement);
                cell->addWidget(judgement, 1);
            }
            if (!field.remark.isEmpty()) {
                auto *remark = new QLabel(field.remark, parent);
                remark->setProperty("role", QStringLiteral("hint"));
                cell->addWidget(remark, 1);
            }
        } else if (!field.unit.isEmpty()) {
            cell->addStretch(1);
        }
        QLabel *fixed = fixedLabel(field.fixed, parent);
        m_fixedLabels.insert(value->objectName(), fixed);
        grid->addWidget(fixed, row, FixedColumn[half]);
        grid->addLayout(cell, row, ValueColumn[half], 1, alone ? 3 : 1);
    }
}

void DetailFields::show(const QSqlRecord &record)
{
    for (const DetailField &field : m_fields) {
        if (field.column.isEmpty())
            continue;
        const QVariant value = record.value(field.column);
        m_stored.insert(field.label, value.toString());
        m_labels.value(field.label)->setText(display::styled(value, field.text));
    }
}

void DetailFields::clear()
{
    for (QLabel *label : std::as_const(m_labels))
        label->clear();
    m_stored.clear();
}

void showLongText(QPlainTextEdit *memo, const QString &text)
{
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    memo->moveCursor(QTextCursor::Start);
    memo->ensureCursorVisible();
}

QString DetailFields::text(const QString &name) const
{
    const QLabel *label = m_labels.value(name);
    return label ? label->text() : QString();
}

} // namespace cradix
