// The library's header first: it brings GLib, whose headers must not meet Qt's keyword macros.
#include <lunar-date/lunar-date.h>

#include "ChineseCalendar.h"
#include "SunPosition.h"

#include <QRegularExpression>
#include <QStringList>

#include <clocale>
#include <cmath>
#include <locale.h>

namespace cradix::chinese {

namespace {

const QString Stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString Branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString Animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");

int modulo(int value, int by)
{
    return (value % by + by) % by;
}

// The term of the sixty-term cycle with this stem and branch (they must be both even or both odd).
Pillar pillarOf(int stem, int branch)
{
    return Pillar{modulo(6 * stem - 5 * branch, 60)};
}

constexpr int FirstYear = 1900, LastYear = 2100;

bool known(const QDate &date)
{
    return date.isValid() && date.year() >= FirstYear && date.year() <= LastYear;
}

// Civil days whose lunar date the library gives wrongly or not at all, and the lunar date of the
// first of them (the days after it count on in the same month). Each comes from the new moon
// computed in Beijing time (UTC+8), as the calendar is made since 1929; the test of the lunar
// calendar checks every day of 1900 to 2100 against that computation.
struct Correction
{
    QDate first, last;
    LunarDate lunar;
};
const Correction Corrections[] = {
    // Before the library's first day: 己亥年腊月 begins with the new moon of 1 January 1900 (21:52),
    // 庚子年正月 with that of 31 January.
    {QDate(1900, 1, 1), QDate(1900, 1, 30), {1899, 12, 1, false}},
    {QDate(1900, 1, 31), QDate(1900, 1, 31), {1900, 1, 1, false}},
    // The new moon fell at 00:03 on 23 July 1933: 六月 begins that day, not on the 22nd, which is
    // 闰五月三十.
    {QDate(1933, 7, 22), QDate(1933, 7, 22), {1933, 5, 30, true}},
    {QDate(1933, 7, 23), QDate(1933, 8, 20), {1933, 6, 1, false}},
    // The new moon fell at 20:30 on 25 November 1954: 冬月 begins that day, not on the 26th.
    {QDate(1954, 11, 25), QDate(1954, 12, 24), {1954, 11, 1, false}},
    // The new moon fell at 16:12 on 2 December 1956: 冬月 begins that day, not on the 3rd.
    {QDate(1956, 12, 2), QDate(1956, 12, 31), {1956, 11, 1, false}},
    // The new moon fell at 00:09 on 3 September 1978: 八月 begins that day, not on the 2nd, which is
    // 七月三十.
    {QDate(1978, 9, 2), QDate(1978, 9, 2), {1978, 7, 30, false}},
    {QDate(1978, 9, 3), QDate(1978, 10, 1), {1978, 8, 1, false}},
    // The new moon falls at 18:10 on 30 April 2060: 四月 begins that day, not on 1 May.
    {QDate(2060, 4, 30), QDate(2060, 5, 29), {2060, 4, 1, false}},
};

// One question to the library: a civil day and hour written in one of its formats, in the C locale
// of this thread only. Nothing for a day outside the library's years.
std::optional<QString> ask(const QDate &date, int hour, const char *format)
{
    if (!date.isValid() || hour < 0 || hour > 23)
        return std::nullopt;
    struct Session
    {
        ::LunarDate *date = lunar_date_new();
        locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        ~Session()
        {
            lunar_date_free(date);
            if (plain)
                freelocale(plain);
        }
    };
    thread_local Session session;
    if (!session.date || !session.plain)
        return std::nullopt;

    GError *error = nullptr;
    lunar_date_set_solar_date(session.date, GDateYear(date.year()), GDateMonth(date.month()),
                              GDateDay(date.day()), guint8(hour), &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    const locale_t before = uselocale(session.plain);
    gchar *written = lunar_date_strftime(session.date, format);
    uselocale(before);
    if (!written)
        return std::nullopt;
    QString text = QString::fromUtf8(written);
    g_free(written);
    return text;
}

// The months since 立春 at a moment in Beijing time, 0 (寅, from 立春 at 315°) to 11 (丑, from 小寒
// at 285°), by the sun's apparent longitude: each month of the eight characters runs from one 节 to
// the next, 30° of longitude.
int monthSinceSpring(const QDate &date, const QTime &time)
{
    const double longitude = astro::apparentSolarLongitude(astro::julianDay(date, time, 8 * 3600));
    const double sinceSpring = std::fmod(longitude - 315.0 + 360.0, 360.0);
    return std::min(int(sinceSpring / 30.0), 11);
}

// Ascii digits for the full-width ones a Chinese input method may give.
QString asciiDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    return text;
}

} // namespace

QString Pillar::text() const
{
    return QString(Stems[stem()]) + Branches[branch()];
}

QString EightCharacters::text() const
{
    return year.text() + month.text() + day.text() + hour.text();
}

std::optional<LunarDate> lunarDate(const QDate &date)
{
    if (!known(date))
        return std::nullopt;
    for (const Correction &c : Corrections) {
        if (date >= c.first && date <= c.last) {
            LunarDate lunar = c.lunar;
            lunar.day += int(c.first.daysTo(date));
            return lunar;
        }
    }
    // At noon: the library moves the lunar day at 23:00 with the day pillar, and a calendar date is
    // the civil day's.
    const std::optional<QString> written = ask(date, 12, "%(nian)|%(yue)|%(ri)");
    if (!written)
        return std::nullopt;
    const QStringList parts = written->split(u'|');
    if (parts.size() != 3)
        return std::nullopt;
    LunarDate lunar;
    QString month = parts[1];
    // A leap month is written with a star before its number.
    lunar.leapMonth = month.startsWith(u'*');
    if (lunar.leapMonth)
        month.remove(0, 1);
    bool yearOk = false, monthOk = false, dayOk = false;
    lunar.year = parts[0].toInt(&yearOk);
    lunar.month = month.toInt(&monthOk);
    lunar.day = parts[2].toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    return lunar;
}

QString lunarDateText(const LunarDate &date)
{
    static const QStringList months = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
    static const QStringList digits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    QString day;
    if (date.day <= 10)
        day = QStringLiteral("初") + digits[date.day];
    else if (date.day < 20)
        day = QStringLiteral("十") + digits[date.day - 10];
    else if (date.day == 20)
        day = QStringLiteral("二十");
    else if (date.day < 30)
        day = QStringLiteral("廿") + digits[date.day - 20];
    else
        day = QStringLiteral("三十");
    const Pillar year{modulo(date.year - 4, 60)};
    return year.text() + QStringLiteral("年") + (date.leapMonth ? QStringLiteral("闰") : QString())
           + months.value(date.month - 1) + QStringLiteral("月") + day;
}

std::optional<int> zodiacAnimal(const QDate &date)
{
    const std::optional<LunarDate> lunar = lunarDate(date);
    if (!lunar)
        return std::nullopt;
    return modulo(lunar->year - 4, 12);
}

QString zodiacAnimalName(int animal)
{
    return animal >= 0 && animal < 12 ? QString(Animals[animal]) : QString();
}

int twoHourPeriod(const QTime &time)
{
    return (time.hour() + 1) / 2 % 12;
}

QString twoHourPeriodName(int period)
{
    return period >= 0 && period < 12 ? QString(Branches[period]) + QStringLiteral("时") : QString();
}

std::optional<EightCharacters> eightCharacters(const QDate &date, const QTime &time)
{
    if (!time.isValid() || !known(date))
        return std::nullopt;
    // The year of the pillars begins at 立春: in January, and in February before 立春, the sun is
    // still in the months 子 and 丑 of the year before.
    const int month = monthSinceSpring(date, time);
    const int year = date.month() <= 2 && month >= 10 ? date.year() - 1 : date.year();
    // Sixty months make the cycle of month pillars; 甲子 year 1984 began with the month 丙寅.
    const Pillar monthPillar{modulo(12 * (year - 1984) + month + 2, 60)};
    // 子初换日: from 23:00 the day pillar is the next day's. 1 January 2000 was a 戊午 day.
    const QDate day = time.hour() >= 23 ? date.addDays(1) : date;
    const Pillar dayPillar{int((day.toJulianDay() + 49) % 60)};
    // The hour's stem follows the day's: the 子 hour of a 甲 or 己 day is 甲子.
    const int branch = twoHourPeriod(time);
    return EightCharacters{Pillar{modulo(year - 4, 60)}, monthPillar, dayPillar,
                           pillarOf(dayPillar.stem() % 5 * 2 + branch, branch)};
}

bool monthBeginsOn(const QDate &date)
{
    if (!known(date) || !known(date.addDays(1)))
        return false;
    return monthSinceSpring(date, QTime(0, 0)) != monthSinceSpring(date.addDays(1), QTime(0, 0));
}

int starSign(const QDate &date)
{
    // The day of each month (January first) on which a sign begins; the sign before it runs up to
    // the day before.
    static constexpr int firstDays[] = {20, 19, 21, 20, 21, 22, 23, 23, 23, 24, 23, 22};
    const int month = date.month();
    return date.day() >= firstDays[month - 1] ? month % 12 : (month - 1) % 12;
}

QString starSignName(int sign)
{
    static const QStringList names = {"摩羯座", "水瓶座", "双鱼座", "白羊座", "金牛座", "双子座",
                                      "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座", "射手座"};
    return names.value(sign);
}

std::optional<TypedTime> readTime(const QString &text)
{
    const QString typed = asciiDigits(text.trimmed()).remove(u' ');
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2})[:：](\\d{1,2})(?:[:：](\\d{1,2}))?$"));
    static const QRegularExpression spoken(QStringLiteral(
        "^(凌晨|早上|早晨|上午|中午|下午|傍晚|晚上|夜里|夜间)?(\\d{1,2})[点时](?:(\\d{1,2})分?|(半))?(?:钟)?$"));
    int hour = 0, minute = 0, second = 0;
    bool nextDay = false;
    if (const QRegularExpressionMatch m = clock.match(typed); m.hasMatch()) {
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
        second = m.captured(3).toInt();
    } else if (const QRegularExpressionMatch m = spoken.match(typed); m.hasMatch()) {
        hour = m.captured(2).toInt();
        minute = m.captured(4).isEmpty() ? m.captured(3).toInt() : 30;
        const QString part = m.captured(1);
        if (hour > 12 && !part.isEmpty())
            return std::nullopt; // "下午15点" says two things
        if (part == QStringLiteral("凌晨") && hour == 12) {
            hour = 0;
        } else if (part == QStringLiteral("中午") && hour < 3) {
            hour += 12;
        } else if (part == QStringLiteral("下午") || part == QStringLiteral("傍晚")) {
            hour = hour == 12 ? 12 : hour + 12;
        } else if (QStringList{"晚上", "夜里", "夜间"}.contains(part)) {
            // The night after the day: its midnight ("晚上12点", "夜里0点") and the small hours
            // after it ("夜里2点") fall on the next day; "晚上8点" is that day's 20:00.
            if (hour == 12 || hour < 5)
                nextDay = true;
            hour = nextDay ? hour % 12 : hour + 12;
        }
    } else {
        return std::nullopt;
    }
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional<TypedTime>(TypedTime{time, nextDay}) : std::nullopt;
}

} // namespace cradix::chinese
