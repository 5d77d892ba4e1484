#pragma once

#include "GrowthStandard.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <utility>

// The points of a growth chart, computed without drawing: the child's measurements by age beside
// WHO's percentile bands for the child's sex. The health archive's chart draws them; anything else
// that draws a growth chart (a printed book) takes the same points.
namespace cradix::growth {

using who::Indicator;

// One physical exam as stored: its record date text and the measures as typed.
struct Exam
{
    QString date;
    QString height;
    QString weight;
    QString head;
};

// A chart's x for an age in days: months as WHO counts them (days / 30.4375).
double chartMonths(int ageDays);
// The chart's x of `day` for a child born on `birth`; none before birth or for an invalid date.
std::optional<double> chartAge(const QDate &birth, const QDate &day);

// The bands drawn: P3, P15, P50, P85, P97.
inline constexpr int BandPercentiles[] = {3, 15, 50, 85, 97};

// One band: its percentile and its points (x in months as chartMonths(), y the measure).
struct Band
{
    int percentile = 50;
    QList<QPointF> points;
};

// The part of the chart whose bands come from one standard.
struct StandardSpan
{
    who::Standard standard = who::Standard::Who2006;
    double from = 0;
    double to = 0;
};

// One measurement of the child on the chart, with its assessment.
struct ChildPoint
{
    QPointF point; // x: chartMonths() of the age, y: the measure (BMI computed from height and weight)
    QDate date;
    who::Assessment assessment;
};

// Everything drawn for one measure.
struct MeasureCurves
{
    QList<ChildPoint> child; // in order of age
    // The bands from birth to where the chart or the standard ends, whichever comes first; at 731
    // days the length bands step from lying to standing.
    QList<Band> bands;
    QList<StandardSpan> standards;
    // Where lying length gives way to standing height (height and BMI), when the chart reaches it.
    std::optional<double> standingFrom;
    // Where the standard ends, when the chart goes on past it, and what the chart says about it.
    std::optional<double> standardEnd;
    QString endNote;

    QList<QPointF> childPoints() const;
    const Band *band(int percentile) const;
    // The lowest and highest value of the bands and the child's points; 0 to 1 when there is none.
    std::pair<double, double> valueRange() const;
};

// A mark on the age axis: months up to two years, years after.
struct Tick
{
    double month = 0;
    QString label;
};

struct Curves
{
    MeasureCurves height;
    MeasureCurves weight;
    MeasureCurves head;
    MeasureCurves bmi;
    // The ages the chart spans, from birth to a little past the last exam.
    double lastMonth = 0;
    QList<Tick> ticks;

    const MeasureCurves &of(Indicator indicator) const;
    MeasureCurves &of(Indicator indicator);
};

// WHO's bands of an indicator from birth to `lastMonth` (the band points, the standards they come
// from, the lying/standing mark and the standard's end); no child points.
MeasureCurves referenceCurves(who::Sex sex, Indicator indicator, double lastMonth);

// The marks of an age axis from birth to `lastMonth`.
QList<Tick> ageTicks(double lastMonth);

// The chart's span for a last exam at `lastExamMonth`: at least the first year, then on the next
// half year up to two years and on the next whole year after.
double chartSpan(double lastExamMonth);

// Every exam on or after the birth date with a number in a measure gives a point of that measure
// (BMI: with numbers in both height and weight), in order of age; the bands span the chart. An
// exam's date is read by the age rule's storedDate().
Curves compute(who::Sex sex, const QDate &birth, const QList<Exam> &exams);

// What hovering a child's point shows: its date and age (by the one age rule), the measure with its
// unit, and its percentile and z-score (or why there is none).
QString pointTip(Indicator indicator, const ChildPoint &point, const QDate &birth);

// The measure's name on the chart: "身长" for a length measured lying, "身高", "体重", "头围", "BMI".
QString measureName(Indicator indicator, bool lying = false);
// Its unit as written beside a figure: "厘米", "公斤", "kg/m²".
QString unitName(Indicator indicator);

} // namespace cradix::growth
