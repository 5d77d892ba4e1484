#pragma once

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <optional>

// The points of the growth chart, computed without drawing: the child's measurements by age in
// months beside the reference medians for the child's sex.
namespace cradix::growth {

enum class Measure { Height, Weight, Head };
inline constexpr Measure Measures[] = {Measure::Height, Measure::Weight, Measure::Head};

// One physical exam as stored: its record date text and the measures as typed.
struct Exam
{
    QString date;
    QString height;
    QString weight;
    QString head;
};

// One row of the growth reference for the child's sex; an empty value is a month the reference has
// no figure for.
struct ReferenceRow
{
    int month = 0;
    QVariant height;
    QVariant weight;
    QVariant head;
};

// A curve's points: x is the age in months, y the measure in cm or kg.
struct Curve
{
    QList<QPointF> child;
    QList<QPointF> median;
};

struct Curves
{
    Curve height;
    Curve weight;
    Curve head;
    // The ages the chart spans, from birth to a little past the last exam.
    double lastMonth = 0;

    const Curve &of(Measure measure) const;
};

// A record date text "YYYY年MM月DD日" as a date; none for any other text.
std::optional<QDate> recordDate(const QString &text);

// The age on `day` of a child born on `birth`, in months: whole months since birth plus the part
// of the month under way, so that the same day of a later month is a whole number. None before
// birth.
std::optional<double> ageInMonths(const QDate &birth, const QDate &day);

// A measure as typed: a number, optionally followed by its unit (cm, 厘米, kg, 公斤). None for
// anything else, so that what is not a number is never drawn as zero.
std::optional<double> measureValue(const QString &text);

// Every exam on or after the birth date with a number in a measure gives a point of that measure's
// curve, in order of age; the medians span from birth to the end of the chart.
Curves compute(const QDate &birth, const QList<Exam> &exams, const QList<ReferenceRow> &reference);

} // namespace cradix::growth
