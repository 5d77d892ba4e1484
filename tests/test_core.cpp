// Rules of the bottom level that every window relies on: the child's age on a date, and what the
// Chinese calendar says of a birth.
#include "support/ArchiveFixture.h"
#include "support/TestMain.h"

#include "core/ChildAge.h"
#include "core/ChineseCalendar.h"

#include <QDate>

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

    void calendarLimits()
    {
        // The library knows the civil years 1901 to 2100.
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
        QTest::newRow("clock") << "8:30" << QTime(8, 30);
        QTest::newRow("padded") << "08:05" << QTime(8, 5);
        QTest::newRow("seconds") << "20:05:09" << QTime(20, 5, 9);
        QTest::newRow("full-width colon and digits") << "２３：３０" << QTime(23, 30);
        QTest::newRow("blanks") << " 9 : 15 " << QTime(9, 15);
        QTest::newRow("spoken") << "8点30分" << QTime(8, 30);
        QTest::newRow("spoken hour") << "8时" << QTime(8, 0);
        QTest::newRow("half past") << "下午3点半" << QTime(15, 30);
        QTest::newRow("evening") << "晚上11点" << QTime(23, 0);
        QTest::newRow("midnight") << "晚上12点" << QTime(0, 0);
        QTest::newRow("noon") << "中午12点" << QTime(12, 0);
        QTest::newRow("early morning") << "凌晨2点10分" << QTime(2, 10);
        QTest::newRow("no such hour") << "24:00" << QTime();
        QTest::newRow("no such minute") << "8:60" << QTime();
        QTest::newRow("two things") << "下午15点" << QTime();
        QTest::newRow("half typed") << "8:" << QTime();
        QTest::newRow("words") << "早上" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }
    void readTime()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, expected);
        QCOMPARE(chinese::readTime(typed).value_or(QTime()), expected);
    }
};

CRADIX_TEST_MAIN(TestCore)
#include "test_core.moc"
