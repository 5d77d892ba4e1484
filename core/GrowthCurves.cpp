#include "GrowthCurves.h"

#include "ChildAge.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace cradix::growth {

namespace {

using who::Standard;

// The chart reaches at least the first year and ends on a half year after the last exam up to two
// years, on a whole year after that.
constexpr double ShortestSpan = 12;
constexpr double HalfYear = 6;
constexpr double Year = 12;
constexpr double MonthsOnTheAxis = 24;
// About this many band points across a chart's width from the daily tables, never fewer than the
// second number.
constexpr int DailyPoints = 360;
constexpr int FewestDailyPoints = 60;

// The z of each band: Φ⁻¹ of its percentile.
double bandZ(int percentile)
{
    switch (percentile) {
    case 3:
        return -1.8807936081512509;
    case 15:
        return -1.0364333894937898;
    case 85:
        return 1.0364333894937898;
    case 97:
        return 1.8807936081512509;
    default:
        break;
    }
    return 0;
}

QString endNoteOf(Indicator indicator)
{
    switch (indicator) {
    case Indicator::Head:
        return QStringLiteral("世界卫生组织的头围标准只到5岁，5岁以后不再画参考曲线。");
    case Indicator::Weight:
        return QStringLiteral("世界卫生组织的体重参考值只到10岁，10岁以后不再画参考曲线，请看BMI曲线。");
    case Indicator::Height:
    case Indicator::Bmi:
        break;
    }
    return QStringLiteral("世界卫生组织的参考值只到19岁，19岁以后不再画参考曲线。");
}

QString dateText(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString figure(Indicator indicator, double value)
{
    if (indicator == Indicator::Bmi)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', 6);
}

void addBandPoints(MeasureCurves &curves, const who::Reference &reference, double x)
{
    for (Band &band : curves.bands)
        band.points << QPointF(x, who::valueAt(reference.lms, bandZ(band.percentile)));
}

} // namespace

double chartMonths(int ageDays)
{
    return ageDays / who::DaysPerMonth;
}

std::optional<double> chartAge(const QDate &birth, const QDate &day)
{
    if (!birth.isValid() || !day.isValid() || day < birth)
        return std::nullopt;
    return chartMonths(int(birth.daysTo(day)));
}

QList<QPointF> MeasureCurves::childPoints() const
{
    QList<QPointF> points;
    for (const ChildPoint &point : child)
        points << point.point;
    return points;
}

const Band *MeasureCurves::band(int percentile) const
{
    for (const Band &b : bands) {
        if (b.percentile == percentile)
            return &b;
    }
    return nullptr;
}

const MeasureCurves &Curves::of(Indicator indicator) const
{
    switch (indicator) {
    case Indicator::Height:
        return height;
    case Indicator::Weight:
        return weight;
    case Indicator::Head:
        return head;
    case Indicator::Bmi:
        break;
    }
    return bmi;
}

MeasureCurves &Curves::of(Indicator indicator)
{
    return const_cast<MeasureCurves &>(std::as_const(*this).of(indicator));
}

MeasureCurves referenceCurves(who::Sex sex, Indicator indicator, double lastMonth)
{
    MeasureCurves curves;
    for (int percentile : BandPercentiles)
        curves.bands << Band{.percentile = percentile, .points = {}};
    const double standardEnd = who::lastMonthOf(indicator);
    const double end = std::min(lastMonth, standardEnd);
    if (end <= 0)
        return curves;

    // Up to five years, the rows of the 2006 standards: a day in every few (as many as the part of
    // the chart they cover has room for), and both sides of the step from lying to standing.
    const int lastDay = std::min(who::LastStandardDay, int(std::floor(end * who::DaysPerMonth)));
    const double share = std::min(1.0, chartMonths(lastDay) / lastMonth);
    const int points = std::max(FewestDailyPoints, int(DailyPoints * share));
    const int step = std::max(1, int(std::ceil(double(lastDay) / points)));
    std::set<int> days{lastDay};
    for (int day = 0; day <= lastDay; day += step)
        days.insert(day);
    for (int day : {who::FirstStandingDay - 1, who::FirstStandingDay}) {
        if (day <= lastDay)
            days.insert(day);
    }
    for (int day : days) {
        if (const std::optional<who::Reference> reference = who::referenceAtDay(sex, indicator, day))
            addBandPoints(curves, *reference, chartMonths(day));
    }
    curves.standards << StandardSpan{.standard = Standard::Who2006, .from = 0, .to = chartMonths(lastDay)};

    // After five years, the 2007 reference: from the first day after the 2006 standards, then every
    // whole month to the end.
    const double firstMonth = chartMonths(who::LastStandardDay + 1);
    if (end >= firstMonth) {
        QList<double> months{firstMonth};
        for (int month = int(std::floor(firstMonth)) + 1; month <= end; ++month)
            months << month;
        if (months.last() < end)
            months << end;
        for (double month : months) {
            if (const std::optional<who::Reference> reference
                = who::referenceAtMonth(sex, indicator, month))
                addBandPoints(curves, *reference, month);
        }
        curves.standards << StandardSpan{.standard = Standard::Who2007, .from = firstMonth, .to = end};
    }

    if ((indicator == Indicator::Height || indicator == Indicator::Bmi) && lastDay >= who::FirstStandingDay)
        curves.standingFrom = chartMonths(who::FirstStandingDay);
    if (lastMonth > standardEnd) {
        curves.standardEnd = standardEnd;
        curves.endNote = endNoteOf(indicator);
    }
    return curves;
}

QList<Tick> ageTicks(double lastMonth)
{
    QList<Tick> ticks;
    const auto add = [&ticks](int month) {
        QString label;
        if (month == 0)
            label = QStringLiteral("出生");
        else if (month < MonthsOnTheAxis)
            label = QStringLiteral("%1个月").arg(month);
        else
            label = QStringLiteral("%1岁").arg(month / 12);
        ticks << Tick{.month = double(month), .label = label};
    };
    // Months up to two years, as many as there is room for; years after.
    const int monthStep = lastMonth <= 12 ? 1 : lastMonth <= 24 ? 3 : lastMonth <= 60 ? 6 : 12;
    const int yearStep = lastMonth <= 120 ? 12 : 24;
    for (int month = 0; month < MonthsOnTheAxis && month <= lastMonth; month += monthStep) {
        if (lastMonth > 120 && month > 0)
            break; // too little room for months on a chart of many years
        add(month);
    }
    for (int month = int(MonthsOnTheAxis); month <= lastMonth + 1e-9; month += yearStep)
        add(month);
    return ticks;
}

double chartSpan(double lastExamMonth)
{
    double span = std::ceil((lastExamMonth + 1) / HalfYear) * HalfYear;
    if (span > MonthsOnTheAxis)
        span = std::ceil((lastExamMonth + 1) / Year) * Year;
    return std::max(ShortestSpan, span);
}

std::pair<double, double> MeasureCurves::valueRange() const
{
    double low = 1e9;
    double high = -1e9;
    for (const Band &b : bands) {
        for (const QPointF &p : b.points) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    for (const ChildPoint &p : child) {
        low = std::min(low, p.point.y());
        high = std::max(high, p.point.y());
    }
    if (low > high)
        return {0.0, 1.0};
    return {low, high};
}

Curves compute(who::Sex sex, const QDate &birth, const QList<Exam> &exams)
{
    Curves curves;
    double lastExam = 0;
    for (const Exam &exam : exams) {
        const std::optional<QDate> day = age::storedDate(exam.date);
        const std::optional<double> x = day ? chartAge(birth, *day) : std::nullopt;
        if (!x)
            continue;
        const who::Assessment measured[] = {
            who::assessTyped(sex, birth, *day, Indicator::Height, exam.height),
            who::assessTyped(sex, birth, *day, Indicator::Weight, exam.weight),
            who::assessTyped(sex, birth, *day, Indicator::Head, exam.head),
            who::assessBmi(sex, birth, *day, exam.height, exam.weight),
        };
        for (std::size_t i = 0; i < std::size(who::Indicators); ++i) {
            const who::Assessment &assessment = measured[i];
            if (assessment.outcome != who::Assessment::Outcome::Scored
                && assessment.outcome != who::Assessment::Outcome::NoStandard)
                continue; // nothing measured, or not a number: never drawn as zero
            curves.of(who::Indicators[i]).child
                << ChildPoint{.point = QPointF(*x, assessment.value), .date = *day, .assessment = assessment};
            lastExam = std::max(lastExam, *x);
        }
    }
    curves.lastMonth = chartSpan(lastExam);
    curves.ticks = ageTicks(curves.lastMonth);

    for (Indicator indicator : who::Indicators) {
        MeasureCurves &measure = curves.of(indicator);
        QList<ChildPoint> child = std::move(measure.child);
        std::stable_sort(child.begin(), child.end(), [](const ChildPoint &a, const ChildPoint &b) {
            return a.point.x() < b.point.x();
        });
        measure = referenceCurves(sex, indicator, curves.lastMonth);
        measure.child = std::move(child);
    }
    return curves;
}

QString measureName(Indicator indicator, bool lying)
{
    switch (indicator) {
    case Indicator::Height:
        return lying ? QStringLiteral("身长") : QStringLiteral("身高");
    case Indicator::Weight:
        return QStringLiteral("体重");
    case Indicator::Head:
        return QStringLiteral("头围");
    case Indicator::Bmi:
        break;
    }
    return QStringLiteral("BMI");
}

QString unitName(Indicator indicator)
{
    switch (indicator) {
    case Indicator::Weight:
        return QStringLiteral("公斤");
    case Indicator::Bmi:
        return QStringLiteral("kg/m²");
    case Indicator::Height:
    case Indicator::Head:
        break;
    }
    return QStringLiteral("厘米");
}

QString pointTip(Indicator indicator, const ChildPoint &point, const QDate &birth)
{
    const bool lying = birth.isValid() && birth.daysTo(point.date) < who::FirstStandingDay;
    QString assessment = who::assessmentText(point.assessment);
    if (point.assessment.scored())
        assessment += QStringLiteral("，") + who::standardName(point.assessment.standard);
    return QStringLiteral("%1　%2\n%3：%4 %5\n%6")
        .arg(dateText(point.date), age::text(birth, point.date), measureName(indicator, lying),
             figure(indicator, point.assessment.value), unitName(indicator), assessment);
}

} // namespace cradix::growth
