// Rules of the bottom level that every window relies on: the child's age on a date, and what the
// Chinese calendar says of a birth.
#include "support/ArchiveFixture.h"
#include "support/TestMain.h"

#include "core/ChildAge.h"
#include "core/ChineseCalendar.h"
#include "core/SunPosition.h"

#include <libnova/lunar.h>

#include <QDate>
#include <QMap>

#include <cmath>

using namespace cradix;

class TestCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ageText_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<QString>("expected");

        const QDate birth(2020, 3, 15);
        QTest::newRow("birth day") << birth << birth << "出生当天";
        QTest::newRow("day before birth") << birth << QDate(2020, 3, 14) << "出生前";
        QTest::newRow("years before birth") << birth << QDate(2001, 1, 1) << "出生前";
        QTest::newRow("next day") << birth << QDate(2020, 3, 16) << "1天";
        QTest::newRow("day before one month") << birth << QDate(2020, 4, 14) << "30天";
        QTest::newRow("one month") << birth << QDate(2020, 4, 15) << "1个月";
        QTest::newRow("first birthday") << birth << QDate(2021, 3, 15) << "1岁";
        QTest::newRow("day before first birthday") << birth << QDate(2021, 3, 14) << "11个月27天";
        QTest::newRow("years and days") << birth << QDate(2023, 3, 20) << "3岁5天";
        QTest::newRow("all three") << birth << QDate(2023, 5, 20) << "3岁2个月5天";
        QTest::newRow("across a year end") << QDate(2019, 12, 31) << QDate(2020, 1, 1) << "1天";

        // Month ends: a month without the birth day counts its last day.
        QTest::newRow("31 Jan to end of Feb (leap)") << QDate(2020, 1, 31) << QDate(2020, 2, 29) << "1个月";
        QTest::newRow("31 Jan to 28 Feb (leap)") << QDate(2020, 1, 31) << QDate(2020, 2, 28) << "28天";
        QTest::newRow("31 Jan to end of Feb (common)") << QDate(2021, 1, 31) << QDate(2021, 2, 28) << "1个月";
        QTest::newRow("31 Jan to 30 Mar") << QDate(2021, 1, 31) << QDate(2021, 3, 30) << "1个月30天";
        QTest::newRow("31 Jan to 31 Mar") << QDate(2021, 1, 31) << QDate(2021, 3, 31) << "2个月";
        QTest::newRow("31 Aug to 30 Sep") << QDate(2021, 8, 31) << QDate(2021, 9, 30) << "1个月";

        // 29 February.
        QTest::newRow("29 Feb, 28 Feb of a common year") << QDate(2020, 2, 29) << QDate(2021, 2, 28) << "1岁";
        QTest::newRow("29 Feb, 27 Feb of a common year") << QDate(2020, 2, 29) << QDate(2021, 2, 27) << "11个月29天";
        QTest::newRow("29 Feb, 1 Mar of a common year") << QDate(2020, 2, 29) << QDate(2021, 3, 1) << "1岁1天";
        QTest::newRow("29 Feb, next leap day") << QDate(2020, 2, 29) << QDate(2024, 2, 29) << "4岁";
        QTest::newRow("30 Nov to 29 Feb") << QDate(2019, 11, 30) << QDate(2020, 2, 29) << "3个月";
        QTest::newRow("30 Nov to 28 Feb (leap)") << QDate(2019, 11, 30) << QDate(2020, 2, 28) << "2个月29天";

        QTest::newRow("no birth date") << QDate() << QDate(2021, 1, 1) << "";
        QTest::newRow("no record date") << birth << QDate() << "";
    }
    void ageText()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, on);
        QFETCH(QString, expected);
        QCOMPARE(age::text(birth, on), expected);
    }

    void ageParts()
    {
        QCOMPARE(age::between(QDate(2020, 3, 15), QDate(2038, 3, 14)), (age::Age{17, 11, 27}));
        QCOMPARE(age::between(QDate(2020, 3, 15), QDate(2020, 3, 14)), std::nullopt);
    }

    void storedDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("record date text") << "2024年01月05日" << QDate(2024, 1, 5);
        QTest::newRow("date value") << "2024-01-05" << QDate(2024, 1, 5);
        QTest::newRow("blanks around") << " 2024年01月05日 " << QDate(2024, 1, 5);
        QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("impossible day") << "2023年02月29日" << QDate();
        QTest::newRow("not padded") << "2024年1月5日" << QDate();
        QTest::newRow("mixed forms") << "2024年01-05" << QDate();
        QTest::newRow("short form") << "2024/1/5" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void storedDate()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, expected);
        QCOMPARE(age::storedDate(stored).value_or(QDate()), expected);
    }

    void storedBirthDate()
    {
        ArchiveFixture fx;
        QCOMPARE(age::storedBirthDate(), std::nullopt);
        fx.insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2020年03月15日"}});
        QCOMPARE(age::storedBirthDate(), std::optional<QDate>(QDate(2020, 3, 15)));
        fx.exec("UPDATE tb_Birthdate SET 出生日期 = '未知'");
        QCOMPARE(age::storedBirthDate(), std::nullopt);
    }

    // Birth moments with what an almanac gives for them. Lunar dates: 2024-02-04 is 癸卯年腊月廿五
    // with 立春 at 16:26:53 (农交网, "2024年立春准确时间表", 2024-02-01); 2024-02-10 is 春节,
    // 甲辰年正月初一, so 2024-02-09 is 除夕, 腊月三十; 2020-05-23 is 庚子年闰四月初一 (老黄历,
    // "闰四月初一是什么时候"); 2000-01-01 is 己卯年冬月廿五. Day pillars: the sixty-day count,
    // which makes 1949-10-01 甲子 and 2000-01-01 (Julian day 2451545) 戊午, the 55th term. Month
    // pillars follow the year stem from 立春 (甲己之年丙作首, 乙庚之岁戊为头, 戊癸甲寅), hour
    // pillars the day stem (甲己还加甲, 乙庚丙作初, 丙辛从戊起, 丁壬庚子居, 戊癸壬子), worked out by
    // hand from those rules. The zodiac animal follows the lunar new year, the year pillar 立春; the
    // day pillar changes at 23:00 (子初换日), the lunar date does not.
    void birthMoments_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("lunar");
        QTest::addColumn<QString>("animal");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("pillars");

        QTest::newRow("day before 立春") << QDate(2024, 2, 3) << QTime(12, 0) << "癸卯年腊月廿四" << "兔"
                                         << "水瓶座" << "午时" << "癸卯 乙丑 丁酉 丙午";
        QTest::newRow("day after 立春, before the new year")
            << QDate(2024, 2, 5) << QTime(12, 0) << "癸卯年腊月廿六" << "兔" << "水瓶座" << "午时"
            << "甲辰 丙寅 己亥 庚午";
        QTest::newRow("new year's eve") << QDate(2024, 2, 9) << QTime(12, 0) << "癸卯年腊月三十" << "兔"
                                        << "水瓶座" << "午时" << "甲辰 丙寅 癸卯 戊午";
        QTest::newRow("new year's day") << QDate(2024, 2, 10) << QTime(8, 0) << "甲辰年正月初一" << "龙"
                                        << "水瓶座" << "辰时" << "甲辰 丙寅 甲辰 戊辰";
        QTest::newRow("23:30 of new year's day") << QDate(2024, 2, 10) << QTime(23, 30) << "甲辰年正月初一"
                                                 << "龙" << "水瓶座" << "子时" << "甲辰 丙寅 乙巳 丙子";
        QTest::newRow("22:59, still the same day") << QDate(2024, 2, 10) << QTime(22, 59) << "甲辰年正月初一"
                                                   << "龙" << "水瓶座" << "亥时" << "甲辰 丙寅 甲辰 乙亥";
        QTest::newRow("leap month") << QDate(2020, 5, 23) << QTime(6, 10) << "庚子年闰四月初一" << "鼠"
                                    << "双子座" << "卯时" << "庚子 辛巳 丙寅 辛卯";
        QTest::newRow("midnight, before 小寒") << QDate(2000, 1, 1) << QTime(0, 0) << "己卯年冬月廿五" << "兔"
                                               << "摩羯座" << "子时" << "己卯 丙子 戊午 壬子";
        QTest::newRow("甲子 day") << QDate(1949, 10, 1) << QTime(15, 0) << "己丑年八月初十" << "牛"
                                  << "天秤座" << "申时" << "己丑 癸酉 甲子 壬申";
        // 除夕 and 正月初一 before 立春: the animal changes with the new year, the year pillar not yet.
        // 1990's new year fell on 27 January, 2009's on 26 January; 立春 on 4 February in both.
        QTest::newRow("除夕 1990") << QDate(1990, 1, 26) << QTime(12, 0) << "己巳年腊月三十" << "蛇"
                                   << "水瓶座" << "午时" << "己巳 丁丑 辛卯 甲午";
        QTest::newRow("正月初一 1990") << QDate(1990, 1, 27) << QTime(8, 0) << "庚午年正月初一" << "马"
                                       << "水瓶座" << "辰时" << "己巳 丁丑 壬辰 甲辰";
        // Half an hour before and ten minutes after the midnight between them: the same eight
        // characters (the day pillar changes at 23:00), two lunar dates and two animals.
        QTest::newRow("23:30 of 除夕 2009") << QDate(2009, 1, 25) << QTime(23, 30) << "戊子年腊月三十" << "鼠"
                                            << "水瓶座" << "子时" << "戊子 乙丑 辛未 戊子";
        QTest::newRow("00:10 of 正月初一 2009") << QDate(2009, 1, 26) << QTime(0, 10) << "己丑年正月初一"
                                                << "牛" << "水瓶座" << "子时" << "戊子 乙丑 辛未 戊子";
        // A day the library's table gets wrong: the new moon fell at 00:03 on 23 July 1933 (Beijing
        // time), so 12 August is 六月廿一; 立秋 was on 8 August.
        QTest::newRow("1933-08-12") << QDate(1933, 8, 12) << QTime(12, 0) << "癸酉年六月廿一" << "鸡" << "狮子座"
                                    << "午时" << "癸酉 庚申 庚戌 壬午";
        // A day before the library's first: 己亥年腊月 began with the new moon of 1 January 1900.
        QTest::newRow("1900-01-15") << QDate(1900, 1, 15) << QTime(10, 0) << "己亥年腊月十五" << "猪"
                                    << "摩羯座" << "巳时" << "己亥 丁丑 戊子 丁巳";
    }

    // The eight characters a minute or two either side of the twelve 节 of three years, and at the
    // moments the issue of the calendar was found with. The year pillar changes at the moment of
    // 立春 and the month pillar at that of each 节; the day and hour pillars run on. The moments
    // (Beijing time, in each row's comment) were worked out once for this table from the sun's
    // apparent longitude (VSOP87) and agree to the minute with the times the Hong Kong Observatory
    // publishes for 2024; each row stands at least half a minute from its moment. The pillars are
    // worked out by hand as in the table above: year stem and branch from (year − 4), the month
    // from the year stem (五虎遁), the day from the sixty-day count, the hour from the day stem.
    void eightCharactersAtTheSolarTerms_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("pillars");
        const struct
        {
            const char *name;
            QDate date;
            QTime time;
            const char *pillars;
        } rows[] = {
            {"1990 before 立春", {1990, 2, 4}, {10, 13}, "己巳 丁丑 庚子 辛巳"}, // 10:14
            {"1990 after 立春", {1990, 2, 4}, {10, 15}, "庚午 戊寅 庚子 辛巳"},
            {"1990 before 惊蛰", {1990, 3, 6}, {4, 18}, "庚午 戊寅 庚午 戊寅"}, // 04:19
            {"1990 after 惊蛰", {1990, 3, 6}, {4, 20}, "庚午 己卯 庚午 戊寅"},
            {"1990 before 清明", {1990, 4, 5}, {9, 12}, "庚午 己卯 庚子 辛巳"}, // 09:13
            {"1990 after 清明", {1990, 4, 5}, {9, 14}, "庚午 庚辰 庚子 辛巳"},
            {"1990 before 立夏", {1990, 5, 6}, {2, 34}, "庚午 庚辰 辛未 己丑"}, // 02:35
            {"1990 after 立夏", {1990, 5, 6}, {2, 36}, "庚午 辛巳 辛未 己丑"},
            {"1990 before 芒种", {1990, 6, 6}, {6, 45}, "庚午 辛巳 壬寅 癸卯"}, // 06:46
            {"1990 after 芒种", {1990, 6, 6}, {6, 47}, "庚午 壬午 壬寅 癸卯"},
            {"1990 before 小暑", {1990, 7, 7}, {17, 0}, "庚午 壬午 癸酉 辛酉"}, // 17:01
            {"1990 after 小暑", {1990, 7, 7}, {17, 2}, "庚午 癸未 癸酉 辛酉"},
            {"1990 before 立秋", {1990, 8, 8}, {2, 45}, "庚午 癸未 乙巳 丁丑"}, // 02:46
            {"1990 after 立秋", {1990, 8, 8}, {2, 47}, "庚午 甲申 乙巳 丁丑"},
            {"1990 before 白露", {1990, 9, 8}, {5, 36}, "庚午 甲申 丙子 辛卯"}, // 05:37
            {"1990 after 白露", {1990, 9, 8}, {5, 38}, "庚午 乙酉 丙子 辛卯"},
            {"1990 before 寒露", {1990, 10, 8}, {21, 13}, "庚午 乙酉 丙午 己亥"}, // 21:14
            {"1990 after 寒露", {1990, 10, 8}, {21, 15}, "庚午 丙戌 丙午 己亥"},
            {"1990 before 立冬", {1990, 11, 8}, {0, 22}, "庚午 丙戌 丁丑 庚子"}, // 00:23
            {"1990 after 立冬", {1990, 11, 8}, {0, 24}, "庚午 丁亥 丁丑 庚子"},
            {"1990 before 大雪", {1990, 12, 7}, {17, 13}, "庚午 丁亥 丙午 丁酉"}, // 17:14
            {"1990 after 大雪", {1990, 12, 7}, {17, 15}, "庚午 戊子 丙午 丁酉"},
            {"1990 before 小寒", {1991, 1, 6}, {4, 27}, "庚午 戊子 丙子 庚寅"}, // 04:28
            {"1990 after 小寒", {1991, 1, 6}, {4, 29}, "庚午 己丑 丙子 庚寅"},
            {"2009 before 立春", {2009, 2, 4}, {0, 49}, "戊子 乙丑 庚辰 丙子"}, // 00:50
            {"2009 after 立春", {2009, 2, 4}, {0, 51}, "己丑 丙寅 庚辰 丙子"},
            {"2009 before 惊蛰", {2009, 3, 5}, {18, 47}, "己丑 丙寅 己酉 癸酉"}, // 18:48
            {"2009 after 惊蛰", {2009, 3, 5}, {18, 49}, "己丑 丁卯 己酉 癸酉"},
            {"2009 before 清明", {2009, 4, 4}, {23, 33}, "己丑 丁卯 庚辰 丙子"}, // 23:34
            {"2009 after 清明", {2009, 4, 4}, {23, 35}, "己丑 戊辰 庚辰 丙子"},
            {"2009 before 立夏", {2009, 5, 5}, {16, 50}, "己丑 戊辰 庚戌 甲申"}, // 16:51
            {"2009 after 立夏", {2009, 5, 5}, {16, 52}, "己丑 己巳 庚戌 甲申"},
            {"2009 before 芒种", {2009, 6, 5}, {20, 58}, "己丑 己巳 辛巳 戊戌"}, // 20:59
            {"2009 after 芒种", {2009, 6, 5}, {21, 0}, "己丑 庚午 辛巳 己亥"},
            {"2009 before 小暑", {2009, 7, 7}, {7, 12}, "己丑 庚午 癸丑 丙辰"}, // 07:13
            {"2009 after 小暑", {2009, 7, 7}, {7, 14}, "己丑 辛未 癸丑 丙辰"},
            {"2009 before 立秋", {2009, 8, 7}, {17, 0}, "己丑 辛未 甲申 癸酉"}, // 17:01
            {"2009 after 立秋", {2009, 8, 7}, {17, 2}, "己丑 壬申 甲申 癸酉"},
            {"2009 before 白露", {2009, 9, 7}, {19, 57}, "己丑 壬申 乙卯 丙戌"}, // 19:58
            {"2009 after 白露", {2009, 9, 7}, {19, 59}, "己丑 癸酉 乙卯 丙戌"},
            {"2009 before 寒露", {2009, 10, 8}, {11, 39}, "己丑 癸酉 丙戌 甲午"}, // 11:40
            {"2009 after 寒露", {2009, 10, 8}, {11, 41}, "己丑 甲戌 丙戌 甲午"},
            {"2009 before 立冬", {2009, 11, 7}, {14, 55}, "己丑 甲戌 丙辰 乙未"}, // 14:56
            {"2009 after 立冬", {2009, 11, 7}, {14, 57}, "己丑 乙亥 丙辰 乙未"},
            {"2009 before 大雪", {2009, 12, 7}, {7, 51}, "己丑 乙亥 丙戌 壬辰"}, // 07:52
            {"2009 after 大雪", {2009, 12, 7}, {7, 53}, "己丑 丙子 丙戌 壬辰"},
            {"2009 before 小寒", {2010, 1, 5}, {19, 8}, "己丑 丙子 乙卯 丙戌"}, // 19:09
            {"2009 after 小寒", {2010, 1, 5}, {19, 10}, "己丑 丁丑 乙卯 丙戌"},
            {"2024 before 立春", {2024, 2, 4}, {16, 26}, "癸卯 乙丑 戊戌 庚申"}, // 16:27
            {"2024 after 立春", {2024, 2, 4}, {16, 28}, "甲辰 丙寅 戊戌 庚申"},
            {"2024 before 惊蛰", {2024, 3, 5}, {10, 22}, "甲辰 丙寅 戊辰 丁巳"}, // 10:23
            {"2024 after 惊蛰", {2024, 3, 5}, {10, 24}, "甲辰 丁卯 戊辰 丁巳"},
            {"2024 before 清明", {2024, 4, 4}, {15, 1}, "甲辰 丁卯 戊戌 庚申"}, // 15:02
            {"2024 after 清明", {2024, 4, 4}, {15, 3}, "甲辰 戊辰 戊戌 庚申"},
            {"2024 before 立夏", {2024, 5, 5}, {8, 9}, "甲辰 戊辰 己巳 戊辰"}, // 08:10
            {"2024 after 立夏", {2024, 5, 5}, {8, 11}, "甲辰 己巳 己巳 戊辰"},
            {"2024 before 芒种", {2024, 6, 5}, {12, 9}, "甲辰 己巳 庚子 壬午"}, // 12:10
            {"2024 after 芒种", {2024, 6, 5}, {12, 11}, "甲辰 庚午 庚子 壬午"},
            {"2024 before 小暑", {2024, 7, 6}, {22, 19}, "甲辰 庚午 辛未 己亥"}, // 22:20
            {"2024 after 小暑", {2024, 7, 6}, {22, 21}, "甲辰 辛未 辛未 己亥"},
            {"2024 before 立秋", {2024, 8, 7}, {8, 8}, "甲辰 辛未 癸卯 丙辰"}, // 08:09
            {"2024 after 立秋", {2024, 8, 7}, {8, 10}, "甲辰 壬申 癸卯 丙辰"},
            {"2024 before 白露", {2024, 9, 7}, {11, 10}, "甲辰 壬申 甲戌 庚午"}, // 11:11
            {"2024 after 白露", {2024, 9, 7}, {11, 12}, "甲辰 癸酉 甲戌 庚午"},
            {"2024 before 寒露", {2024, 10, 8}, {2, 59}, "甲辰 癸酉 乙巳 丁丑"}, // 03:00
            {"2024 after 寒露", {2024, 10, 8}, {3, 1}, "甲辰 甲戌 乙巳 戊寅"},
            {"2024 before 立冬", {2024, 11, 7}, {6, 19}, "甲辰 甲戌 乙亥 己卯"}, // 06:20
            {"2024 after 立冬", {2024, 11, 7}, {6, 21}, "甲辰 乙亥 乙亥 己卯"},
            {"2024 before 大雪", {2024, 12, 6}, {23, 16}, "甲辰 乙亥 乙巳 丙子"}, // 23:17
            {"2024 after 大雪", {2024, 12, 6}, {23, 18}, "甲辰 丙子 乙巳 丙子"},
            {"2024 before 小寒", {2025, 1, 5}, {10, 32}, "甲辰 丙子 甲戌 己巳"}, // 10:33
            {"2024 after 小寒", {2025, 1, 5}, {10, 34}, "甲辰 丁丑 甲戌 己巳"},
            // Births on the day of a 节 before its moment keep the month (at 立春 the year) before.
            {"2024-02-04 10:00, 立春 at 16:27", {2024, 2, 4}, {10, 0}, "癸卯 乙丑 戊戌 丁巳"},
            {"2024-03-05 08:00, 惊蛰 at 10:23", {2024, 3, 5}, {8, 0}, "甲辰 丙寅 戊辰 丙辰"},
            {"2024-04-04 13:00, 清明 at 15:02", {2024, 4, 4}, {13, 0}, "甲辰 丁卯 戊戌 己未"},
            {"2020-07-06 23:05, 小暑 at 23:14", {2020, 7, 6}, {23, 5}, "庚子 壬午 辛亥 戊子"},
            {"2023-11-08 00:20, 立冬 at 00:35", {2023, 11, 8}, {0, 20}, "癸卯 壬戌 庚午 丙子"},
            {"2024-12-06 23:10, 大雪 at 23:17", {2024, 12, 6}, {23, 10}, "甲辰 乙亥 乙巳 丙子"},
            {"2009-02-04 00:30, 立春 at 00:50", {2009, 2, 4}, {0, 30}, "戊子 乙丑 庚辰 丙子"},
            {"2017-02-03 20:00, 立春 at 23:34", {2017, 2, 3}, {20, 0}, "丙申 辛丑 辛酉 戊戌"},
            // After 立春 and after 23:00 on the same civil day: the new year, and the next day's pillar.
            {"2017-02-03 23:40, 立春 at 23:34", {2017, 2, 3}, {23, 40}, "丁酉 壬寅 壬戌 庚子"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.date << row.time << QString::fromUtf8(row.pillars);
    }
    void eightCharactersAtTheSolarTerms()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, pillars);
        const std::optional<chinese::EightCharacters> eight = chinese::eightCharacters(date, time);
        QVERIFY(eight);
        QCOMPARE(eight->text(), QString(pillars).remove(u' '));
    }
    void birthMoments()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, lunar);
        QFETCH(QString, animal);
        QFETCH(QString, sign);
        QFETCH(QString, period);
        QFETCH(QString, pillars);

        const std::optional<chinese::LunarDate> lunarDate = chinese::lunarDate(date);
        QVERIFY(lunarDate);
        QCOMPARE(chinese::lunarDateText(*lunarDate), lunar);
        QCOMPARE(chinese::zodiacAnimalName(chinese::zodiacAnimal(date).value_or(-1)), animal);
        QCOMPARE(chinese::starSignName(chinese::starSign(date)), sign);
        QCOMPARE(chinese::twoHourPeriodName(chinese::twoHourPeriod(time)), period);
        const std::optional<chinese::EightCharacters> eight = chinese::eightCharacters(date, time);
        QVERIFY(eight);
        // The table writes the pillars apart for reading; the text runs them together.
        QCOMPARE(eight->text(), QString(pillars).remove(u' '));
    }

    // The lunar date of every civil day from 1900 to 2100 against the calendar's own rules applied to
    // new moons and principal solar terms computed here: ELP 2000-82B for the moon and VSOP87 for the
    // sun (both through libnova), in Beijing time (UTC+8). A month begins on the civil day of its new
    // moon; the month holding the winter solstice (冬至, 270°) is 冬月; when thirteen months run from
    // one 冬月 to the next, the first of them without a principal term (中气, a multiple of 30°) is
    // the leap month. Each year's new moons and terms are computed once, not each day's.
    void lunarCalendarAgainstTheNewMoons()
    {
        // The civil day (Julian day number) of a moment in Beijing time.
        const auto beijingDay = [](double julianDayUt) { return qint64(std::floor(julianDayUt + 0.5 + 8.0 / 24)); };
        const auto signedAngle = [](double degrees) { return std::remainder(degrees, 360.0); };
        // The moment at which an angle that grows with time reaches zero, by the secant method.
        const auto zeroOf = [](const auto &angle, double from) {
            double x0 = from, x1 = from + 0.5, f0 = angle(x0), f1 = angle(x1);
            for (int i = 0; i < 40 && std::abs(f1) > 1e-7 && f1 != f0; ++i) {
                const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
                x0 = x1, f0 = f1, x1 = x2, f1 = angle(x1);
            }
            return x1;
        };
        const auto lunarLongitude = [](double julianDayUt) {
            const double jde = julianDayUt + astro::deltaT(julianDayUt) / 86400.0;
            ln_rect_posn moon{};
            ln_get_lunar_geo_posn(jde, &moon, 1e-7);
            double longitude = std::atan2(moon.Y, moon.X) * 180.0 / M_PI;
            double latitude = std::atan2(moon.Z, std::hypot(moon.X, moon.Y)) * 180.0 / M_PI;
            astro::precessFromJ2000(jde, longitude, latitude);
            return longitude + astro::nutationInLongitude(jde);
        };

        // Every new moon from late 1899 to early 2101, from the mean lunation onwards.
        QList<double> newMoons;
        for (int k = -1239; k <= 1254; ++k) {
            const double mean = 2451550.09766 + 29.530588861 * k;
            newMoons << zeroOf([&](double t) { return signedAngle(lunarLongitude(t) - astro::apparentSolarLongitude(t)); },
                               mean);
        }
        QList<qint64> monthStarts;
        QStringList nearMidnight;
        for (const double moment : newMoons) {
            monthStarts << beijingDay(moment);
            const double minutesFromMidnight = (moment + 0.5 + 8.0 / 24 - std::round(moment + 0.5 + 8.0 / 24)) * 1440;
            if (std::abs(minutesFromMidnight) < 1)
                nearMidnight << QDate::fromJulianDay(monthStarts.last()).toString(Qt::ISODate);
        }
        // New moons within a minute of midnight, where no computation made now can be sure of the
        // day (the Earth's rotation decades ahead is not known to the second): the calendar
        // published for them takes the days computed here, 29 September 2057 (00:00:02) and
        // 7 August 2097 (23:59:37).
        QCOMPARE(nearMidnight, QStringList({"2057-09-29", "2097-08-07"}));

        // The calendars issued in 1914, 1916 and 1920 were computed for the meridian of Beijing
        // (UTC+7:46), on which these three new moons, minutes after midnight in UTC+8, fell the day
        // before; those calendars, as the Purple Mountain Observatory's almanac of the century
        // records them, begin the months a day earlier. Computed day → the day the calendar took.
        const QMap<QDate, QDate> issued = {{QDate(1914, 11, 18), QDate(1914, 11, 17)},
                                           {QDate(1916, 2, 4), QDate(1916, 2, 3)},
                                           {QDate(1920, 11, 11), QDate(1920, 11, 10)}};
        for (qint64 &start : monthStarts) {
            const QDate day = QDate::fromJulianDay(start);
            if (issued.contains(day))
                start = issued.value(day).toJulianDay();
        }

        // The principal terms, and the months they fall in.
        QSet<qint64> principalTermDays;
        QList<qint64> winterSolstices;
        for (int year = 1899; year <= 2101; ++year) {
            for (int term = 0; term < 12; ++term) {
                const double longitude = 30.0 * term; // 0° 春分 … 270° 冬至
                const double guess = astro::julianDay(QDate(year, 3, 20), QTime(0, 0), 0) + longitude / 360.0 * 365.2422;
                const double moment
                    = zeroOf([&](double t) { return signedAngle(astro::apparentSolarLongitude(t) - longitude); }, guess);
                principalTermDays << beijingDay(moment);
                if (term == 9)
                    winterSolstices << beijingDay(moment);
            }
        }
        const auto monthHolding = [&](qint64 day) {
            const auto next = std::upper_bound(monthStarts.begin(), monthStarts.end(), day);
            return int(next - monthStarts.begin()) - 1;
        };

        // Month by month from each 冬月 to the next, the lunar date of each day.
        QHash<qint64, chinese::LunarDate> expected;
        for (int i = 0; i + 1 < winterSolstices.size(); ++i) {
            const int first = monthHolding(winterSolstices[i]), next = monthHolding(winterSolstices[i + 1]);
            const bool leapYear = next - first == 13;
            bool leapTaken = false, newYear = false;
            int number = 11;
            for (int m = first; m < next; ++m) {
                bool leap = false;
                if (m > first) {
                    bool holdsTerm = false;
                    for (qint64 day = monthStarts[m]; day < monthStarts[m + 1]; ++day)
                        holdsTerm = holdsTerm || principalTermDays.contains(day);
                    leap = leapYear && !leapTaken && !holdsTerm;
                    leapTaken = leapTaken || leap;
                    if (!leap) {
                        number = number % 12 + 1;
                        newYear = newYear || number == 1;
                    }
                }
                const int year = QDate::fromJulianDay(winterSolstices[i]).year() + (newYear ? 1 : 0);
                for (qint64 day = monthStarts[m]; day < monthStarts[m + 1]; ++day)
                    expected.insert(day, {year, number, int(day - monthStarts[m] + 1), leap});
            }
        }

        int wrong = 0;
        QString first;
        for (qint64 day = QDate(1900, 1, 1).toJulianDay(); day <= QDate(2100, 12, 31).toJulianDay(); ++day) {
            QVERIFY(expected.contains(day));
            const chinese::LunarDate want = expected.value(day);
            const std::optional<chinese::LunarDate> got = chinese::lunarDate(QDate::fromJulianDay(day));
            if (got != want && wrong++ == 0)
                first = QStringLiteral("%1: %2, not %3")
                            .arg(QDate::fromJulianDay(day).toString(Qt::ISODate), chinese::lunarDateText(want),
                                 got ? chinese::lunarDateText(*got) : QStringLiteral("nothing"));
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 days wrong, the first %2").arg(wrong).arg(first)));
    }

    void calendarLimits()
    {
        // The calendar knows the civil years 1900 to 2100.
        QCOMPARE(chinese::lunarDate(QDate(1899, 12, 31)), std::nullopt);
        QCOMPARE(chinese::lunarDate(QDate(1880, 6, 1)), std::nullopt);
        QCOMPARE(chinese::zodiacAnimal(QDate(2101, 6, 1)), std::nullopt);
        QCOMPARE(chinese::eightCharacters(QDate(1880, 6, 1), QTime(8, 0)), std::nullopt);
        QCOMPARE(chinese::eightCharacters(QDate(2024, 2, 10), QTime()), std::nullopt);
        QCOMPARE(chinese::lunarDate(QDate()), std::nullopt);
        // The day a month's first solar term falls on, where a birth before the term's moment
        // belongs to the month before.
        QVERIFY(chinese::monthBeginsOn(QDate(2024, 2, 4)));
        QVERIFY(!chinese::monthBeginsOn(QDate(2024, 2, 5)));
        QVERIFY(!chinese::monthBeginsOn(QDate(2024, 2, 3)));
    }

    // The common table's edges, the last days of December among them.
    void starSignEdges_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sign");
        const struct
        {
            int month, lastDay;
            const char *before, *after;
        } edges[] = {
            {1, 19, "摩羯座", "水瓶座"}, {2, 18, "水瓶座", "双鱼座"}, {3, 20, "双鱼座", "白羊座"},
            {4, 19, "白羊座", "金牛座"}, {5, 20, "金牛座", "双子座"}, {6, 21, "双子座", "巨蟹座"},
            {7, 22, "巨蟹座", "狮子座"}, {8, 22, "狮子座", "处女座"}, {9, 22, "处女座", "天秤座"},
            {10, 23, "天秤座", "天蝎座"}, {11, 22, "天蝎座", "射手座"}, {12, 21, "射手座", "摩羯座"},
        };
        for (const auto &e : edges) {
            const QDate last(2023, e.month, e.lastDay);
            QTest::addRow("%d/%d", e.month, e.lastDay) << last << QString::fromUtf8(e.before);
            QTest::addRow("%d/%d", e.month, e.lastDay + 1) << last.addDays(1) << QString::fromUtf8(e.after);
        }
        QTest::newRow("31 December") << QDate(2023, 12, 31) << "摩羯座";
        QTest::newRow("1 January") << QDate(2024, 1, 1) << "摩羯座";
        QTest::newRow("29 February") << QDate(2024, 2, 29) << "双鱼座";
    }
    void starSignEdges()
    {
        QFETCH(QDate, date);
        QFETCH(QString, sign);
        QCOMPARE(chinese::starSignName(chinese::starSign(date)), sign);
    }

    void readTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("expected");
        QTest::addColumn<bool>("nextDay");
        QTest::newRow("clock") << "8:30" << QTime(8, 30) << false;
        QTest::newRow("padded") << "08:05" << QTime(8, 5) << false;
        QTest::newRow("seconds") << "20:05:09" << QTime(20, 5, 9) << false;
        QTest::newRow("full-width colon and digits") << "２３：３０" << QTime(23, 30) << false;
        QTest::newRow("blanks") << " 9 : 15 " << QTime(9, 15) << false;
        QTest::newRow("spoken") << "8点30分" << QTime(8, 30) << false;
        QTest::newRow("spoken hour") << "8时" << QTime(8, 0) << false;
        QTest::newRow("half past") << "下午3点半" << QTime(15, 30) << false;
        QTest::newRow("evening") << "晚上11点" << QTime(23, 0) << false;
        // The midnight that ends the evening is the next day's 0:00; the early morning's is the day's own.
        QTest::newRow("midnight ending the evening") << "晚上12点" << QTime(0, 0) << true;
        QTest::newRow("midnight ending the night") << "夜里12点" << QTime(0, 0) << true;
        QTest::newRow("midnight ending the night, 0点") << "夜里0点" << QTime(0, 0) << true;
        QTest::newRow("past midnight of the night") << "晚上12点20分" << QTime(0, 20) << true;
        QTest::newRow("small hours of the night") << "夜里2点" << QTime(2, 0) << true;
        QTest::newRow("midnight starting the day") << "凌晨12点" << QTime(0, 0) << false;
        QTest::newRow("midnight starting the day, 0点") << "凌晨0点" << QTime(0, 0) << false;
        QTest::newRow("night") << "夜里9点" << QTime(21, 0) << false;
        QTest::newRow("noon") << "中午12点" << QTime(12, 0) << false;
        QTest::newRow("early morning") << "凌晨2点10分" << QTime(2, 10) << false;
        QTest::newRow("no such hour") << "24:00" << QTime() << false;
        QTest::newRow("no such minute") << "8:60" << QTime() << false;
        QTest::newRow("two things") << "下午15点" << QTime() << false;
        QTest::newRow("half typed") << "8:" << QTime() << false;
        QTest::newRow("words") << "早上" << QTime() << false;
        QTest::newRow("empty") << "" << QTime() << false;
    }
    void readTime()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, expected);
        QFETCH(bool, nextDay);
        const std::optional<chinese::TypedTime> read = chinese::readTime(typed);
        QCOMPARE(read ? read->time : QTime(), expected);
        QCOMPARE(read && read->nextDay, nextDay);
    }
};

CRADIX_TEST_MAIN(TestCore)
#include "test_core.moc"
