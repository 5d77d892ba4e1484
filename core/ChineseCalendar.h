#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// What the Chinese calendar says of a birth: the lunar date, the zodiac animal, the two-hour period,
// the eight characters (the year, month, day and hour pillars), and the star sign, for the civil
// years 1900 to 2100; outside them nothing is known.
//
// The lunar date comes from Debian's Chinese lunar calendar library (liblunar-date), whose table is
// right but for five months, which are set right here from the new moons computed in Beijing time,
// and the January of 1900, which it does not know. The year and month pillars come from the sun's
// apparent longitude at the moment of birth (core/SunPosition), so that they change at the very
// moment of 立春 and of each month's first solar term, not at the start of its civil day.
namespace cradix::chinese {

// A date of the lunar calendar. `year` is the civil year in which the lunar year begins.
struct LunarDate
{
    int year = 0;
    int month = 0; // 1 … 12
    int day = 0;   // 1 … 30
    bool leapMonth = false;
    bool operator==(const LunarDate &) const = default;
};

// A stem and branch of the sixty-term cycle: 0 is 甲子, 1 乙丑, … 59 癸亥.
struct Pillar
{
    int index = 0;
    int stem() const { return index % 10; }   // 0 甲 … 9 癸
    int branch() const { return index % 12; } // 0 子 … 11 亥
    QString text() const;                      // "甲子"
    bool operator==(const Pillar &) const = default;
};

// The four pillars of a birth moment.
struct EightCharacters
{
    Pillar year, month, day, hour;
    // The four pillars as written, year first: "甲辰丙寅甲辰戊辰" (without blanks, so that they fit
    // the birth form's field whole).
    QString text() const;
    bool operator==(const EightCharacters &) const = default;
};

// The lunar date of a civil day (the whole day: the hour of birth does not move it).
std::optional<LunarDate> lunarDate(const QDate &date);
// A lunar date as written: "甲辰年正月初一", "庚子年闰四月初一", "癸卯年腊月三十".
QString lunarDateText(const LunarDate &date);

// The zodiac animal of a civil day, 0 鼠 … 11 猪. By common use it changes at the lunar new year
// (正月初一), not at 立春: a child born on 5 February 2024, after 立春 but before the new year, is
// a rabbit, though the year pillar of its eight characters is already 甲辰.
std::optional<int> zodiacAnimal(const QDate &date);
// The name of an animal: "鼠" … "猪".
QString zodiacAnimalName(int animal);

// The two-hour period of a time of day, 0 子时 (23:00–0:59) … 11 亥时 (21:00–22:59).
int twoHourPeriod(const QTime &time);
// The name of a period: "子时" … "亥时".
QString twoHourPeriodName(int period);

// The eight characters of a birth moment, given in Beijing time (UTC+8). The year pillar changes at
// the moment of 立春 and the month pillar at the moment of each month's first solar term (节): a
// child born on the day of 立春 before its moment still has the old year's pillars. The day pillar
// changes at 23:00, the start of 子时 (子初换日): a child born at 23:30 has the next day's day
// pillar and the hour pillar 子 of that day, while the lunar date stays that of the civil day.
std::optional<EightCharacters> eightCharacters(const QDate &date, const QTime &time);

// Whether a month's first solar term (节; 立春 among them) falls on this civil day (Beijing time): on
// such a day a birth before the term's moment belongs to the month (and at 立春 the year) before.
bool monthBeginsOn(const QDate &date);

// The star sign of a day, 0 摩羯座 … 11 射手座, by the common table of the popular tropical zodiac
// (摩羯座 12月22日–1月19日, 水瓶座 1月20日–2月18日, … 射手座 11月23日–12月21日).
int starSign(const QDate &date);
// The name of a sign: "摩羯座" … "射手座".
QString starSignName(int sign);

// A time of birth as typed, read: the time of day, and whether it falls in the night after the day
// it was typed for. "晚上12点" and "夜里12点" are the midnight that ends the day, so the next day's
// 0:00 (its 子 hour and day pillar), and "夜里2点" the small hours after it; "凌晨12点" and
// "凌晨2点" are the day's own.
struct TypedTime
{
    QTime time;
    bool nextDay = false;
    bool operator==(const TypedTime &) const = default;
};

// A time of birth as people write it: "8:30", "08：30", "20:05:00", "8点30分", "8时", "下午3点半",
// "晚上11点", "晚上12点". Nothing for anything else.
std::optional<TypedTime> readTime(const QString &text);

} // namespace cradix::chinese
