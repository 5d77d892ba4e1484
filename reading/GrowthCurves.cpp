#include "GrowthCurves.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace cradix::growth {

namespace {

// The chart reaches at least the first year and ends on a half year after the last exam.
constexpr double ShortestSpan = 12;
constexpr double SpanStep = 6;

QString examValue(const Exam &exam, Measure measure)
{
    switch (measure) {
    case Measure::Height:
        return exam.height;
    case Measure::Weight:
        return exam.weight;
    case Measure::Head:
        break;
    }
    return exam.head;
}

QVariant referenceValue(const ReferenceRow &row, Measure measure)
{
    switch (measure) {
    case Measure::Height:
        return row.height;
    case Measure::Weight:
        return row.weight;
    case Measure::Head:
        break;
    }
    return row.head;
}

Curve &curveOf(Curves &curves, Measure measure)
{
    return const_cast<Curve &>(std::as_const(curves).of(measure));
}

} // namespace

const Curve &Curves::of(Measure measure) const
{
    switch (measure) {
    case Measure::Height:
        return height;
    case Measure::Weight:
        return weight;
    case Measure::Head:
        break;
    }
    return head;
}

std::optional<QDate> recordDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})年(\\d{2})月(\\d{2})日$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<double> ageInMonths(const QDate &birth, const QDate &day)
{
    if (!birth.isValid() || !day.isValid() || day < birth)
        return std::nullopt;
    int months = (day.year() - birth.year()) * 12 + day.month() - birth.month();
    if (birth.addMonths(months) > day)
        --months;
    const QDate start = birth.addMonths(months);
    const QDate end = birth.addMonths(months + 1);
    return months + double(start.daysTo(day)) / double(start.daysTo(end));
}

std::optional<double> measureValue(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*(?:cm|厘米|kg|公斤)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok && value > 0 ? std::optional<double>(value) : std::nullopt;
}

Curves compute(const QDate &birth, const QList<Exam> &exams, const QList<ReferenceRow> &reference)
{
    Curves curves;
    double lastExam = 0;
    for (const Exam &exam : exams) {
        const std::optional<QDate> day = recordDate(exam.date);
        const std::optional<double> age = day ? ageInMonths(birth, *day) : std::nullopt;
        if (!age)
            continue;
        bool measured = false;
        for (Measure measure : Measures) {
            if (const std::optional<double> value = measureValue(examValue(exam, measure))) {
                curveOf(curves, measure).child << QPointF(*age, *value);
                measured = true;
            }
        }
        if (measured)
            lastExam = std::max(lastExam, *age);
    }
    curves.lastMonth = std::max(ShortestSpan, std::ceil((lastExam + 1) / SpanStep) * SpanStep);

    for (Measure measure : Measures) {
        Curve &curve = curveOf(curves, measure);
        std::stable_sort(curve.child.begin(), curve.child.end(),
                         [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        for (const ReferenceRow &row : reference) {
            const QVariant value = referenceValue(row, measure);
            bool ok = false;
            const double median = value.toDouble(&ok);
            if (!value.isNull() && ok && row.month <= curves.lastMonth)
                curve.median << QPointF(row.month, median);
        }
        std::sort(curve.median.begin(), curve.median.end(),
                  [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    }
    return curves;
}

} // namespace cradix::growth
