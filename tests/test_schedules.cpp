// The vaccination schedule and the milestone windows: the rules under the windows that show them,
// against the schedule and the windows a new archive holds, and how an archive made before these
// tables existed gains them.
#include "support/ArchiveFixture.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"

#include "ArchiveBuilder.h"
#include "app/ProgramFolderSetup.h"
#include "core/ArchiveCheck.h"
#include "core/Errors.h"
#include "core/FolderLock.h"
#include "core/Milestones.h"
#include "core/TDM.h"
#include "core/VaccineSchedule.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

using namespace cradix;

namespace {

// Checks the vaccination and milestone logic against the reference rows that a freshly built
// archive holds. It covers due dates from a birth date and the schedule's ages, the choice of rows
// across the 2025 change, how typed records are matched to doses, dose states and the start-up
// reminder, and milestone windows and assessments. Each test gets a new ArchiveFixture and reads
// the stored schedule and windows from it, then passes those lists, a birth date, a today and
// records to functions that need no further writes. The refresh tests drop tables from the
// fixture's archive, reset user_version, and compare the refreshed file with one built from
// scratch. NewTables lists the four tables in the order the refresh reports them as added.
const QStringList NewTables = {"tb_Vaccination", "tb_Milestone", "tb_VaccineSchedule", "tb_MilestoneWindow"};

// Records written "疫苗|剂次|YYYY-MM-DD".
QList<vaccines::Vaccination> records(const QStringList &written)
{
    QList<vaccines::Vaccination> out;
    // Keys count from 1 in the order of the lines, so a dose's recordKey is non-zero exactly when
    // one of these records was matched to it, which states() relies on.
    qint64 key = 0;
    for (const QString &line : written) {
        const QStringList parts = line.split(u'|');
        // Every line needs two bars; an empty middle field, as in "卡介苗||2024-09-01", stands for a
        // record with no dose text, and a date not in ISO form gives an invalid QDate.
        out.append({++key, parts[0], parts[1], QDate::fromString(parts[2], Qt::ISODate)});
    }
    return out;
}

// Finds a dose by the full name doseName builds and returns a pointer into the given list, or
// nullptr; the pointer is good only while that list lives, and with duplicate names the first in
// list order wins.
const vaccines::Dose *doseOf(const QList<vaccines::Dose> &doses, const QString &name)
{
    for (const vaccines::Dose &dose : doses) {
        if (vaccines::doseName(dose) == name)
            return &dose;
    }
    return nullptr;
}

// Full dose names in list order, used both for failure messages and for substring filters.
QStringList namesOf(const QList<vaccines::Dose> &doses)
{
    QStringList names;
    for (const vaccines::Dose &dose : doses)
        names << vaccines::doseName(dose);
    return names;
}

// The tables of an archive file and what their rows hold, read through a connection of the test's own.
QStringList tablesIn(const QString &path)
{
    // A fresh UUID per call gives each call its own named connection, so it never clashes with the
    // program's default connection or with another call's.
    const QString name = QStringLiteral("tables-") + QUuid::createUuid().toString(QUuid::Id128);
    QStringList tables;
    {
        // The QSqlDatabase handle lives only inside this block, so it is gone before
        // removeDatabase runs; Qt warns and keeps a connection whose handle is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        // Ordering by name makes the lists of two files directly comparable with QCOMPARE.
        query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (query.next())
            tables << query.value(0).toString();
    }
    // Removing the connection releases the file, so the same path can be opened again by the
    // program or by a later call.
    QSqlDatabase::removeDatabase(name);
    return tables;
}

QString createStatementIn(const QString &path, const QString &table)
{
    const QString name = QStringLiteral("statement-") + QUuid::createUuid().toString(QUuid::Id128);
    QString statement;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        // The stored CREATE TABLE text, or an empty string when the file has no such table, so
        // comparing two files' statements also checks that both hold the table.
        query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        query.addBindValue(table);
        query.exec();
        if (query.next())
            statement = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return statement;
}

} // namespace

// Qt Test calls init before, and cleanup after, every test function and every data row, so tables
// dropped or rows inserted by one test never reach the next.
class TestSchedules : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // Read once per test in init; the functions under test take these lists as arguments, so a
    // test can try any birth date and today without reading the archive again.
    QList<vaccines::ScheduleRow> schedule;
    QList<milestones::Window> windows;

private Q_SLOTS:
    // Every test reads the schedule and the windows from a new archive, as the program does.
    void init()
    {
        // The fixture must exist before the two reads, which take their rows from the archive it
        // sets up.
        fx = std::make_unique<ArchiveFixture>();
        schedule = vaccines::storedSchedule();
        windows = milestones::storedWindows();
    }
    // Releasing the fixture here lets the next init start on an untouched archive.
    void cleanup() { fx.reset(); }

    // --- The shipped content --------------------------------------------------------------------

    // A new archive holds the schedule file row by row, every column of it, and WHO's six windows.
    void aNewArchiveHoldsTheScheduleAndTheWindows()
    {
        // 33 rows, more than the 28 doses any child gets below, because some rows apply only
        // before or only after the 2025 change.
        QCOMPARE(fx->count("tb_VaccineSchedule"), 33);
        const auto rows = fx->rows("SELECT * FROM tb_VaccineSchedule ORDER BY rowid");
        // Joins one row's cells with bars and writes NULL as <null>, so a missing note is told
        // apart from an empty one; the expected strings thus fix all eight columns and their
        // order.
        const auto row = [&](int index) {
            QStringList cells;
            for (int c = 0; c < rows[index].count(); ++c)
                cells << (rows[index].isNull(c) ? QStringLiteral("<null>") : rows[index].value(c).toString());
            return cells.join(u'|');
        };
        QCOMPARE(row(0),
                 QStringLiteral("乙肝疫苗|HepB|乙型病毒性肝炎|1|0|出生时|出生后24小时内接种|2021-01-01"));
        QCOMPARE(row(7), QStringLiteral("脊灰减毒活疫苗|bOPV|脊髓灰质炎|4|48|4周岁|<null>|2021-01-01"));
        QCOMPARE(row(12),
                 QStringLiteral(
                     "白破疫苗|DT|白喉、破伤风|5|72|6周岁|2025年1月1日起改为第5剂百白破疫苗|2021-01-01"));
        QCOMPARE(row(13), QStringLiteral("百白破疫苗|DTaP|百日咳、白喉、破伤风|1|2|2月龄|<null>|2025-01-01"));
        QCOMPARE(row(23),
                 QStringLiteral("乙脑灭活疫苗|JE-I|流行性乙型脑炎|2|8|8月龄|第1剂后7～10天|2021-01-01"));
        QCOMPARE(row(32), QStringLiteral("甲肝灭活疫苗|HepA-I|甲型病毒性肝炎|2|24|2周岁|<null>|2021-01-01"));
        // A text "1" would print the same in the row strings above, so only typeof shows that the
        // dose number and the months are stored as integers.
        QCOMPARE(fx->value("SELECT typeof(剂次) || typeof(月龄) FROM tb_VaccineSchedule LIMIT 1").toString(),
                 QStringLiteral("integerinteger"));

        QStringList stored;
        // arg with two strings fills %1 and %2 in one call, then each double fills the next marker
        // in its shortest form, e.g. 3.8.
        for (const milestones::Window &window : std::as_const(windows))
            stored << QStringLiteral("%1|%2|%3|%4")
                          .arg(window.englishName, window.name)
                          .arg(window.firstMonths)
                          .arg(window.lastMonths);
        // The windows keep their stored order, which is not sorted by opening month: crawling at
        // 5.2 comes before standing with assistance at 4.8.
        QCOMPARE(
            stored,
            (QStringList{"sitting without support|独坐|3.8|9.2", "hands-and-knees crawling|手膝爬行|5.2|13.5",
                         "standing with assistance|扶站|4.8|11.4", "walking with assistance|扶走|5.9|13.7",
                         "standing alone|独站|6.9|16.9", "walking alone|独走|8.2|17.6"}));
        // user_version 2 marks an archive that has these tables; the refresh tests set it to 0 to
        // pose as an older file.
        QCOMPARE(fx->value("PRAGMA user_version").toInt(), 2);
    }

    // --- Due dates ------------------------------------------------------------------------------

    // The whole programme of a child born on 31 August 2024, nothing given yet: every dose in the
    // schedule's order, due on the birth date plus its months, a day the month lacks being its last.
    void everyDoseOfAChildBornOnAMonthsLastDay()
    {
        // Today is the day after birth and no record is given, so only due dates and the choice of
        // rows are checked. For example, 31 Aug plus 6 months is 2025-02-28, since February 2025
        // has 28 days.
        const QList<vaccines::Dose> doses
            = vaccines::scheduleFor(schedule, QDate(2024, 8, 31), QDate(2024, 9, 1), {});
        QStringList due;
        for (const vaccines::Dose &dose : doses)
            due << vaccines::doseName(dose) + u' ' + dose.due.toString(Qt::ISODate);
        QCOMPARE(due, (QStringList{
                          "乙肝疫苗第1剂 2024-08-31",
                          "乙肝疫苗第2剂 2024-09-30",
                          "乙肝疫苗第3剂 2025-02-28",
                          "卡介苗第1剂 2024-08-31",
                          "脊灰灭活疫苗第1剂 2024-10-31",
                          "脊灰灭活疫苗第2剂 2024-11-30",
                          "脊灰减毒活疫苗第3剂 2024-12-31",
                          "脊灰减毒活疫苗第4剂 2028-08-31",
                          // 2 months under the 2025 schedule would be 2024-10-31, before the change:
                          // the 2021 age of 3 months holds.
                          "百白破疫苗第1剂 2024-11-30",
                          "百白破疫苗第2剂 2024-12-31",
                          // 6 months under the 2025 schedule is after the change.
                          "百白破疫苗第3剂 2025-02-28",
                          "百白破疫苗第4剂 2026-02-28",
                          "百白破疫苗第5剂 2030-08-31",
                          "麻腮风疫苗第1剂 2025-04-30",
                          "麻腮风疫苗第2剂 2026-02-28",
                          "乙脑减毒活疫苗第1剂 2025-04-30",
                          "乙脑减毒活疫苗第2剂 2026-08-31",
                          "乙脑灭活疫苗第1剂 2025-04-30",
                          // 7 to 10 days after the first dose, which is due on 2025-04-30.
                          "乙脑灭活疫苗第2剂 2025-05-07",
                          "乙脑灭活疫苗第3剂 2026-08-31",
                          "乙脑灭活疫苗第4剂 2030-08-31",
                          "A群流脑多糖疫苗第1剂 2025-02-28",
                          "A群流脑多糖疫苗第2剂 2025-05-31",
                          "A群C群流脑多糖疫苗第3剂 2027-08-31",
                          "A群C群流脑多糖疫苗第4剂 2030-08-31",
                          "甲肝减毒活疫苗第1剂 2026-02-28",
                          "甲肝灭活疫苗第1剂 2026-02-28",
                          "甲肝灭活疫苗第2剂 2026-08-31",
                      }));
        // lateAfter is the last day the dose is only due; anIntervalAfterAnEarlierDose shows that
        // it is overdue on the day after. Here it is 10 days after the first dose's 2025-04-30,
        // against the 7 days that set the due date.
        QCOMPARE(doseOf(doses, "乙脑灭活疫苗第2剂")->lateAfter, QDate(2025, 5, 10));
        // alternative names the other vaccine of a pair; a vaccine with no partner has an empty
        // one.
        QCOMPARE(doseOf(doses, "乙脑减毒活疫苗第1剂")->alternative, QStringLiteral("乙脑灭活疫苗"));
        QCOMPARE(doseOf(doses, "甲肝灭活疫苗第2剂")->alternative, QStringLiteral("甲肝减毒活疫苗"));
        QCOMPARE(doseOf(doses, "麻腮风疫苗第1剂")->alternative, QString());
        // row points back to the schedule row the dose came from; its ageText is the age the
        // due-date table reports as the one that held.
        QCOMPARE(doseOf(doses, "乙肝疫苗第1剂")->row.ageText, QStringLiteral("出生时"));
    }

    // The DTaP doses across the change of 2025, and a few more month ends.
    void dueDates_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("age"); // the schedule's age of the row that holds

        // Born in 2024, the 2-month dose falls in 2025: due at 2 months.
        QTest::newRow("born 2024-11-15, DTaP 1 at 2 months in 2025")
            << QDate(2024, 11, 15) << "百白破疫苗第1剂" << QDate(2025, 1, 15) << "2月龄";
        // Two months from 2024-11-01 lands exactly on 2025-01-01, so the change day itself already
        // takes the 2025 age.
        QTest::newRow("born 2024-11-01, DTaP 1 on 2025-01-01")
            << QDate(2024, 11, 1) << "百白破疫苗第1剂" << QDate(2025, 1, 1) << "2月龄";
        // Its 2-month day falls in 2024: the 2021 age of 3 months holds, even though that is in 2025.
        QTest::newRow("born 2024-10-15, DTaP 1 at 3 months")
            << QDate(2024, 10, 15) << "百白破疫苗第1剂" << QDate(2025, 1, 15) << "3月龄";
        // The 2-month day 2024-12-31 is the last day before the change, so 3 months holds and
        // gives 2025-01-31.
        QTest::newRow("born 2024-10-31, DTaP 1 at 3 months")
            << QDate(2024, 10, 31) << "百白破疫苗第1剂" << QDate(2025, 1, 31) << "3月龄";
        QTest::newRow("born 2024-07-20, DTaP 3 at 6 months")
            << QDate(2024, 7, 20) << "百白破疫苗第3剂" << QDate(2025, 1, 20) << "6月龄";
        // The 6-month day 2024-12-20 falls before the change, so the 2021 row's 5 months holds:
        // 2024-11-20.
        QTest::newRow("born 2024-06-20, DTaP 3 at 5 months")
            << QDate(2024, 6, 20) << "百白破疫苗第3剂" << QDate(2024, 11, 20) << "5月龄";
        // Born well before the change, every DTaP dose follows the 2021 ages.
        QTest::newRow("born 2019-03-10, DTaP 1 at 3 months")
            << QDate(2019, 3, 10) << "百白破疫苗第1剂" << QDate(2019, 6, 10) << "3月龄";
        // 31 Mar plus 2 months is 31 May, a month that has the day, so nothing is clamped.
        QTest::newRow("born 2025-03-31, DTaP 1 at 2 months")
            << QDate(2025, 3, 31) << "百白破疫苗第1剂" << QDate(2025, 5, 31) << "2月龄";
        // Month ends and 29 February.
        QTest::newRow("born 31 Aug, HepB 2 on 30 Sep")
            << QDate(2021, 8, 31) << "乙肝疫苗第2剂" << QDate(2021, 9, 30) << "1月龄";
        // 2024 is a leap year, so the clamp to February's last day gives the 29th; the next row's
        // 2023 birth gives the 28th.
        QTest::newRow("born 31 Jan, HepB 2 on 29 Feb")
            << QDate(2024, 1, 31) << "乙肝疫苗第2剂" << QDate(2024, 2, 29) << "1月龄";
        QTest::newRow("born 31 Jan, HepB 2 on 28 Feb")
            << QDate(2023, 1, 31) << "乙肝疫苗第2剂" << QDate(2023, 2, 28) << "1月龄";
        // 4 years from 29 Feb 2020 reach the leap year 2024, so the day survives; the next row's 6
        // years reach 2026 and fall back to 28 Feb.
        QTest::newRow("born 29 Feb, bOPV 4 on 29 Feb")
            << QDate(2020, 2, 29) << "脊灰减毒活疫苗第4剂" << QDate(2024, 2, 29) << "4周岁";
        QTest::newRow("born 29 Feb, JE-I 4 on 28 Feb")
            << QDate(2020, 2, 29) << "乙脑灭活疫苗第4剂" << QDate(2026, 2, 28) << "6周岁";
        // 18 months reach August, which has a 29th, so no clamp is needed.
        QTest::newRow("born 29 Feb, MMR 2 on 29 Aug")
            << QDate(2020, 2, 29) << "麻腮风疫苗第2剂" << QDate(2021, 8, 29) << "18月龄";
    }
    void dueDates()
    {
        QFETCH(QDate, birth);
        QFETCH(QString, dose);
        QFETCH(QDate, due);
        QFETCH(QString, age);
        // Today equals the birth date and there are no records, so only due dates and the chosen
        // rows matter.
        const QList<vaccines::Dose> doses = vaccines::scheduleFor(schedule, birth, birth, {});
        const vaccines::Dose *found = doseOf(doses, dose);
        // On a miss, the message lists every dose name produced, which shows whether the name or
        // the row choice went wrong.
        QVERIFY2(found, qPrintable(namesOf(doses).join(u',')));
        QCOMPARE(found->due, due);
        QCOMPARE(found->row.ageText, age);
        // The count stays 28 for every birth date in the table, so a row chosen by the 2025 change
        // replaces another rather than adding a dose.
        QCOMPARE(doses.size(), 28);
    }

    // The six-year dose: the fifth DTaP for a child who turns six on or after 2025-01-01, else the DT.
    void theSixYearDose_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QDate>("due");
        QTest::newRow("born 2019-03-10") << QDate(2019, 3, 10) << "百白破疫苗第5剂" << QDate(2025, 3, 10);
        // Turning six on 2025-01-01 already gives the DTaP dose, while one day earlier, in the
        // next row, gives the DT dose.
        QTest::newRow("born 2019-01-01") << QDate(2019, 1, 1) << "百白破疫苗第5剂" << QDate(2025, 1, 1);
        QTest::newRow("born 2018-12-31") << QDate(2018, 12, 31) << "白破疫苗第5剂" << QDate(2024, 12, 31);
        QTest::newRow("born 2018-06-01") << QDate(2018, 6, 1) << "白破疫苗第5剂" << QDate(2024, 6, 1);
    }
    void theSixYearDose()
    {
        QFETCH(QDate, birth);
        QFETCH(QString, dose);
        QFETCH(QDate, due);
        // Today is fixed at 2025-06-01 so that only the birth date moves; filter works by
        // substring, so its pattern catches both fifth doses, and a one-element result proves that
        // exactly one of them is scheduled.
        const QStringList names = namesOf(vaccines::scheduleFor(schedule, birth, QDate(2025, 6, 1), {}));
        QCOMPARE(names.filter(QStringLiteral("白破疫苗第5剂")), QStringList{dose});
        // The temporary list from scheduleFor lives to the end of the full expression, so the
        // pointer doseOf returns into it is still valid when due is read.
        QCOMPARE(doseOf(vaccines::scheduleFor(schedule, birth, QDate(2025, 6, 1), {}), dose)->due, due);
    }

    // --- Records and states -----------------------------------------------------------------------

    void namesOfRecordedVaccines_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QStringList>("vaccines");
        QTest::newRow("the schedule's name") << "乙肝疫苗" << QStringList{"乙肝疫苗"};
        QTest::newRow("without 疫苗") << "乙肝" << QStringList{"乙肝疫苗"};
        QTest::newRow("百白破") << "百白破" << QStringList{"百白破疫苗"};
        // 白破 is a substring of 百白破 yet matches only its own vaccine, so the matching is not plain
        // containment.
        QTest::newRow("白破 is not 百白破") << "白破" << QStringList{"白破疫苗"};
        // Blanks around the text are ignored; the next rows show that case and full-width letters
        // are folded as well.
        QTest::newRow("卡介苗 with blanks") << " 卡介苗 " << QStringList{"卡介苗"};
        QTest::newRow("abbreviation") << "HepB" << QStringList{"乙肝疫苗"};
        QTest::newRow("abbreviation in lower case") << "dtap" << QStringList{"百白破疫苗"};
        QTest::newRow("full-width letters") << "ＤＴａＰ" << QStringList{"百白破疫苗"};
        QTest::newRow("a product's long name") << "吸附无细胞百白破联合疫苗" << QStringList{"百白破疫苗"};
        QTest::newRow("a maker in brackets") << "麻腮风疫苗（进口）" << QStringList{"麻腮风疫苗"};
        // The expected lists follow schedule order, so a text matching two vaccines yields both in
        // the order of their rows.
        QTest::newRow("both polio vaccines") << "脊灰" << QStringList{"脊灰灭活疫苗", "脊灰减毒活疫苗"};
        QTest::newRow("both alternatives") << "乙脑" << QStringList{"乙脑减毒活疫苗", "乙脑灭活疫苗"};
        QTest::newRow("both meningococcal vaccines")
            << "流脑" << QStringList{"A群流脑多糖疫苗", "A群C群流脑多糖疫苗"};
        QTest::newRow("outside the programme") << "水痘疫苗" << QStringList();
        QTest::newRow("a conjugate outside the programme") << "13价肺炎球菌多糖结合疫苗" << QStringList();
        // A single character and the bare suffix 疫苗 match nothing, which keeps a short entry from
        // matching many vaccines at once.
        QTest::newRow("one character") << "乙" << QStringList();
        QTest::newRow("only 疫苗") << "疫苗" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }
    void namesOfRecordedVaccines()
    {
        QFETCH(QString, recorded);
        QFETCH(QStringList, vaccines);
        // An empty result is what leaves a record out of the schedule, as
        // recordsCountForTheirDoses shows for vaccines outside the programme.
        QCOMPARE(vaccines::vaccinesNamed(schedule, recorded), vaccines);
    }

    void doseNumbers_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<int>("number"); // 0: none
        QTest::newRow("as offered") << "第2剂" << 2;
        QTest::newRow("a figure") << "3" << 3;
        QTest::newRow("full-width figure") << "第２剂" << 2;
        QTest::newRow("Chinese numeral") << "第三剂" << 3;
        QTest::newRow("ten") << "第十剂" << 10;
        QTest::newRow("needle") << "第1针" << 1;
        // A text naming the first dose without a numeral still gives 1, while a booster with no
        // number gives none.
        QTest::newRow("first") << "首针" << 1;
        QTest::newRow("booster") << "加强" << 0;
        QTest::newRow("empty") << "" << 0;
        // value_or(0) turns both an empty optional and a parsed 0 into 0, so this row holds either
        // way.
        QTest::newRow("zero") << "0" << 0;
    }
    void doseNumbers()
    {
        QFETCH(QString, recorded);
        QFETCH(int, number);
        QCOMPARE(vaccines::doseNumber(recorded).value_or(0), number);
        // For positive numbers, the text doseText writes must parse back to the same number, so
        // the dose text the program offers can be read again from a record.
        if (number > 0)
            QCOMPARE(vaccines::doseNumber(vaccines::doseText(number)), std::optional<int>(number));
    }

    // A child born on 31 August 2024 with five records, on several days.
    void states_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QDate>("givenOn");
        QTest::addColumn<bool>("dueSoon");

        // 2025-01-10 is the default today; rows that probe a boundary use their own day.
        const QDate day(2025, 1, 10);
        QTest::newRow("given") << day << "乙肝疫苗第1剂"
                               << "已接种" << QDate(2024, 8, 31) << false;
        // Typed 乙肝 and given 2024-10-02, two days after its 2024-09-30 due date, it still counts
        // as given.
        QTest::newRow("given, typed 乙肝") << day << "乙肝疫苗第2剂"
                                           << "已接种" << QDate(2024, 10, 2) << false;
        QTest::newRow("given without a number") << day << "卡介苗第1剂"
                                                << "已接种" << QDate(2024, 9, 1) << false;
        QTest::newRow("given, a product's name") << day << "百白破疫苗第1剂"
                                                 << "已接种" << QDate(2024, 12, 2) << false;
        QTest::newRow("overdue") << day << "脊灰灭活疫苗第2剂"
                                 << "已逾期" << QDate() << false;
        // HepB 3 is due 2025-02-28, seven weeks after 2025-01-10, which is outside the two-week
        // notice.
        QTest::newRow("due in seven weeks") << day << "乙肝疫苗第3剂"
                                            << "待接种" << QDate() << false;
        QTest::newRow("due in fifteen days") << QDate(2025, 2, 13) << "乙肝疫苗第3剂"
                                             << "待接种" << QDate() << false;
        // 2025-02-14 is exactly 14 days before the due date and the first day dueSoon is set;
        // 2025-02-13, at 15 days out, is not.
        QTest::newRow("due in fourteen days") << QDate(2025, 2, 14) << "乙肝疫苗第3剂"
                                              << "待接种" << QDate() << true;
        QTest::newRow("due today") << QDate(2025, 2, 28) << "乙肝疫苗第3剂"
                                   << "待接种" << QDate() << true;
        // From the day after the due date the dose is overdue and no longer due soon.
        QTest::newRow("a day late") << QDate(2025, 3, 1) << "乙肝疫苗第3剂"
                                    << "已逾期" << QDate() << false;
        // DTaP 2 for this child is due 2024-12-31, so on that day it is pending and due soon, and
        // on the next day overdue.
        QTest::newRow("the last day") << QDate(2024, 12, 31) << "百白破疫苗第2剂"
                                      << "待接种" << QDate() << true;
        QTest::newRow("the day after") << QDate(2025, 1, 1) << "百白破疫苗第2剂"
                                       << "已逾期" << QDate() << false;
        // IPV 1 was due 2024-10-31 and given 2024-11-01; a late record still makes the dose given,
        // not overdue.
        QTest::newRow("given after its day") << day << "脊灰灭活疫苗第1剂"
                                             << "已接种" << QDate(2024, 11, 1) << false;
    }
    void states()
    {
        QFETCH(QDate, today);
        QFETCH(QString, dose);
        QFETCH(QString, state);
        QFETCH(QDate, givenOn);
        QFETCH(bool, dueSoon);
        // Every row shares this child and these records, which include a product's long DTaP name
        // and a BCG record with an empty dose text.
        const QList<vaccines::Dose> doses = vaccines::scheduleFor(
            schedule, QDate(2024, 8, 31), today,
            records({"乙肝疫苗|第1剂|2024-08-31", "乙肝|第2剂|2024-10-02", "卡介苗||2024-09-01",
                     "脊灰灭活疫苗|第1剂|2024-11-01", "吸附无细胞百白破联合疫苗|第1剂|2024-12-02"}));
        const vaccines::Dose *found = doseOf(doses, dose);
        QVERIFY(found);
        QCOMPARE(vaccines::stateText(found->state), state);
        QCOMPARE(found->givenOn, givenOn);
        QCOMPARE(found->dueSoon, dueSoon);
        // A matched record sets both recordKey and givenOn, so the two must agree.
        QCOMPARE(found->recordKey != 0, givenOn.isValid());
    }

    // A record counts once, for the dose its number names in its vaccine's course.
    void recordsCountForTheirDoses_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("doses"); // the doses given, with the day that counts
        // The child turns six on 2025-03-10, so the fifth DTaP is scheduled, and a DT record
        // numbered 5 still counts for it.
        QTest::newRow("a fifth DT counts for the fifth DTaP")
            << QDate(2019, 3, 10) << QStringList{"白破疫苗|第5剂|2025-03-12"}
            << QStringList{"百白破疫苗第5剂 2025-03-12"};
        // Born 2018-06-01, the child turns six in 2024, so the DT dose is scheduled and a DTaP
        // record numbered 5 counts for that instead.
        QTest::newRow("a fifth DTaP counts for the DT dose")
            << QDate(2018, 6, 1) << QStringList{"百白破|5|2024-06-05"}
            << QStringList{"白破疫苗第5剂 2024-06-05"};
        // 脊灰 matches both polio vaccines, so the number alone decides: 1 belongs to the
        // inactivated course and 3 to the live one.
        QTest::newRow("脊灰 by number")
            << QDate(2024, 1, 10) << QStringList{"脊灰|第1剂|2024-03-10", "脊灰|第3剂|2024-05-10"}
            << QStringList{"脊灰灭活疫苗第1剂 2024-03-10", "脊灰减毒活疫苗第3剂 2024-05-10"};
        // Records without numbers are assigned by date, not by list order: the 2024-01-10 record,
        // listed second, becomes dose 1.
        QTest::newRow("without numbers, in the order of their days")
            << QDate(2024, 1, 10) << QStringList{"乙肝疫苗||2024-02-12", "乙肝疫苗||2024-01-10"}
            << QStringList{"乙肝疫苗第1剂 2024-01-10", "乙肝疫苗第2剂 2024-02-12"};
        // Of two records for dose 2, the earlier date counts, though it is listed second.
        QTest::newRow("the same dose twice: the first counts")
            << QDate(2024, 1, 10) << QStringList{"乙肝疫苗|第2剂|2024-02-20", "乙肝疫苗|第2剂|2024-02-12"}
            << QStringList{"乙肝疫苗第2剂 2024-02-12"};
        // BCG has a single dose in the schedule, so a record for dose 2 counts for nothing.
        QTest::newRow("a dose the schedule does not have")
            << QDate(2024, 1, 10) << QStringList{"卡介苗|第2剂|2024-02-20"} << QStringList();
        QTest::newRow("a vaccine outside the programme")
            << QDate(2024, 1, 10) << QStringList{"水痘疫苗|第1剂|2025-01-20", "流感疫苗|第1剂|2024-10-20"}
            << QStringList();
    }
    void recordsCountForTheirDoses()
    {
        QFETCH(QDate, birth);
        QFETCH(QStringList, given);
        QFETCH(QStringList, doses);
        QStringList counted;
        for (const vaccines::Dose &dose :
             vaccines::scheduleFor(schedule, birth, QDate(2025, 6, 1), records(given))) {
            if (dose.state == vaccines::State::Given)
                counted << vaccines::doseName(dose) + u' ' + dose.givenOn.toString(Qt::ISODate);
        }
        QCOMPARE(counted, doses);
    }

    // Two alternatives: a dose of either counts for the pair, and the one not chosen is never due or
    // overdue. A child born on 10 January 2023, on 1 March 2025 (the 2-year doses are due).
    void alternatives_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("states");

        // With nothing recorded, every dose of both pairs is overdue except JE-I 4, which is due
        // at six years and still pending.
        QTest::newRow("neither chosen")
            << QStringList() << QStringList{"乙脑减毒活疫苗第1剂 已逾期", "乙脑减毒活疫苗第2剂 已逾期",
                                            "乙脑灭活疫苗第1剂 已逾期",   "乙脑灭活疫苗第2剂 已逾期",
                                            "乙脑灭活疫苗第3剂 已逾期",   "乙脑灭活疫苗第4剂 待接种",
                                            "甲肝减毒活疫苗第1剂 已逾期", "甲肝灭活疫苗第1剂 已逾期",
                                            "甲肝灭活疫苗第2剂 已逾期"};
        // Once one vaccine of a pair has a record, every dose of the other takes the OtherChosen
        // state, whatever its due date.
        QTest::newRow("the live JE vaccine")
            << QStringList{"乙脑减毒活疫苗|第1剂|2023-09-12"}
            << QStringList{"乙脑减毒活疫苗第1剂 已接种",   "乙脑减毒活疫苗第2剂 已逾期",
                           "乙脑灭活疫苗第1剂 已选另一种", "乙脑灭活疫苗第2剂 已选另一种",
                           "乙脑灭活疫苗第3剂 已选另一种", "乙脑灭活疫苗第4剂 已选另一种",
                           "甲肝减毒活疫苗第1剂 已逾期",   "甲肝灭活疫苗第1剂 已逾期",
                           "甲肝灭活疫苗第2剂 已逾期"};
        // Two records choose the inactivated JE vaccine; its third dose is overdue and its fourth
        // pending.
        QTest::newRow("the inactivated JE vaccine, four doses")
            << QStringList{"乙脑灭活疫苗|第1剂|2023-09-12", "乙脑灭活疫苗|第2剂|2023-09-20"}
            << QStringList{"乙脑减毒活疫苗第1剂 已选另一种", "乙脑减毒活疫苗第2剂 已选另一种",
                           "乙脑灭活疫苗第1剂 已接种",       "乙脑灭活疫苗第2剂 已接种",
                           "乙脑灭活疫苗第3剂 已逾期",       "乙脑灭活疫苗第4剂 待接种",
                           "甲肝减毒活疫苗第1剂 已逾期",     "甲肝灭活疫苗第1剂 已逾期",
                           "甲肝灭活疫苗第2剂 已逾期"};
        // Typed 乙脑: the two doses a week apart at 8 months are those of the inactivated vaccine.
        QTest::newRow("乙脑 twice at 8 months")
            << QStringList{"乙脑|第1剂|2023-09-12", "乙脑|第2剂|2023-09-20"}
            << QStringList{"乙脑减毒活疫苗第1剂 已选另一种", "乙脑减毒活疫苗第2剂 已选另一种",
                           "乙脑灭活疫苗第1剂 已接种",       "乙脑灭活疫苗第2剂 已接种",
                           "乙脑灭活疫苗第3剂 已逾期",       "乙脑灭活疫苗第4剂 待接种",
                           "甲肝减毒活疫苗第1剂 已逾期",     "甲肝灭活疫苗第1剂 已逾期",
                           "甲肝灭活疫苗第2剂 已逾期"};
        // Typed 乙脑 once and 2 years: the live vaccine's second dose.
        QTest::newRow("乙脑 at 8 months and 2 years")
            << QStringList{"乙脑|第1剂|2023-09-12", "乙脑|第2剂|2025-01-15"}
            << QStringList{"乙脑减毒活疫苗第1剂 已接种",   "乙脑减毒活疫苗第2剂 已接种",
                           "乙脑灭活疫苗第1剂 已选另一种", "乙脑灭活疫苗第2剂 已选另一种",
                           "乙脑灭活疫苗第3剂 已选另一种", "乙脑灭活疫苗第4剂 已选另一种",
                           "甲肝减毒活疫苗第1剂 已逾期",   "甲肝灭活疫苗第1剂 已逾期",
                           "甲肝灭活疫苗第2剂 已逾期"};
        // A record that names one of them decides what a record typed 乙脑 counts for.
        QTest::newRow("乙脑 after the inactivated vaccine")
            << QStringList{"乙脑灭活疫苗|第1剂|2023-09-12", "乙脑|第2剂|2023-09-20"}
            << QStringList{"乙脑减毒活疫苗第1剂 已选另一种", "乙脑减毒活疫苗第2剂 已选另一种",
                           "乙脑灭活疫苗第1剂 已接种",       "乙脑灭活疫苗第2剂 已接种",
                           "乙脑灭活疫苗第3剂 已逾期",       "乙脑灭活疫苗第4剂 待接种",
                           "甲肝减毒活疫苗第1剂 已逾期",     "甲肝灭活疫苗第1剂 已逾期",
                           "甲肝灭活疫苗第2剂 已逾期"};
        // HepA-I 2 is due at 2 years, on 2025-01-10, so it is overdue on 2025-03-01 even though
        // the course was chosen.
        QTest::newRow("the inactivated HepA vaccine, two doses")
            << QStringList{"甲肝灭活疫苗|第1剂|2024-07-15"}
            << QStringList{"乙脑减毒活疫苗第1剂 已逾期",     "乙脑减毒活疫苗第2剂 已逾期",
                           "乙脑灭活疫苗第1剂 已逾期",       "乙脑灭活疫苗第2剂 已逾期",
                           "乙脑灭活疫苗第3剂 已逾期",       "乙脑灭活疫苗第4剂 待接种",
                           "甲肝减毒活疫苗第1剂 已选另一种", "甲肝灭活疫苗第1剂 已接种",
                           "甲肝灭活疫苗第2剂 已逾期"};
        QTest::newRow("the live HepA vaccine, one dose")
            << QStringList{"甲肝减毒活疫苗|第1剂|2024-07-15"}
            << QStringList{"乙脑减毒活疫苗第1剂 已逾期",  "乙脑减毒活疫苗第2剂 已逾期",
                           "乙脑灭活疫苗第1剂 已逾期",    "乙脑灭活疫苗第2剂 已逾期",
                           "乙脑灭活疫苗第3剂 已逾期",    "乙脑灭活疫苗第4剂 待接种",
                           "甲肝减毒活疫苗第1剂 已接种",  "甲肝灭活疫苗第1剂 已选另一种",
                           "甲肝灭活疫苗第2剂 已选另一种"};
    }
    void alternatives()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, states);
        // Born 2023-01-10 and seen on 2025-03-01, so any dose due up to two years of age is
        // overdue unless given.
        const QList<vaccines::Dose> doses
            = vaccines::scheduleFor(schedule, QDate(2023, 1, 10), QDate(2025, 3, 1), records(given));
        QStringList shown;
        for (const vaccines::Dose &dose : doses) {
            // Only the doses of the two pairs carry an alternative, so this keeps exactly the nine
            // doses each row lists.
            if (!dose.alternative.isEmpty())
                shown << vaccines::doseName(dose) + u' ' + vaccines::stateText(dose.state);
        }
        QCOMPARE(shown, states);
        // The doses to tell of never hold one of the alternative not chosen; until one is chosen, the
        // pair is named once, by the first of the two.
        const QList<vaccines::Dose> attention = vaccines::needingAttention(doses);
        for (const vaccines::Dose &dose : attention)
            QVERIFY2(dose.state != vaccines::State::OtherChosen, qPrintable(vaccines::doseName(dose)));
        // The first of each pair in schedule order is the live vaccine, so the live names must be
        // present and no inactivated dose may appear.
        if (given.isEmpty()) {
            const QStringList names = namesOf(attention);
            QVERIFY(names.contains("乙脑减毒活疫苗第1剂"));
            QVERIFY(names.contains("甲肝减毒活疫苗第1剂"));
            QVERIFY(names.filter("乙脑灭活疫苗").isEmpty());
            QVERIFY(names.filter("甲肝灭活疫苗").isEmpty());
        }
    }

    // A dose due some days after an earlier one follows the day that one was given.
    void anIntervalAfterAnEarlierDose_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("dueSoon");
        // The second dose is due on 2023-09-19, seven days after the first was given, so on
        // 2023-09-18 it is pending and already within the two-week notice.
        QTest::newRow("before the seventh day") << QDate(2023, 9, 18) << "待接种" << true;
        QTest::newRow("the tenth day") << QDate(2023, 9, 22) << "待接种" << true;
        // lateAfter is ten days after the given day, 2023-09-22; on the next day the dose is
        // overdue and no longer due soon.
        QTest::newRow("the eleventh day") << QDate(2023, 9, 23) << "已逾期" << false;
    }
    void anIntervalAfterAnEarlierDose()
    {
        QFETCH(QDate, today);
        QFETCH(QString, state);
        QFETCH(bool, dueSoon);
        // Born 2023-01-10: the first dose due on 2023-09-10, given two days later.
        const QList<vaccines::Dose> doses = vaccines::scheduleFor(schedule, QDate(2023, 1, 10), today,
                                                                  records({"乙脑灭活疫苗|第1剂|2023-09-12"}));
        const vaccines::Dose *second = doseOf(doses, "乙脑灭活疫苗第2剂");
        // The dose is due seven days after the record's 2023-09-12, not after the first dose's due
        // date of 2023-09-10.
        QCOMPARE(second->due, QDate(2023, 9, 19));
        QCOMPARE(second->lateAfter, QDate(2023, 9, 22));
        QCOMPARE(vaccines::stateText(second->state), state);
        QCOMPARE(second->dueSoon, dueSoon);
    }

    // What the start of the program tells of, in one line.
    void theReminder_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("reminder");
        const QStringList atBirth{"乙肝疫苗|第1剂|2024-08-31", "卡介苗|第1剂|2024-08-31"};
        // Only the birth doses are given and HepB 2 is due on 2024-09-30, 29 days ahead, so
        // nothing falls within two weeks and the reminder is empty.
        QTest::newRow("nothing due within two weeks")
            << QDate(2024, 8, 31) << QDate(2024, 9, 1) << atBirth << "";
        // On 2024-09-20 the same dose is ten days ahead, so it is named with its due date.
        QTest::newRow("one due soon") << QDate(2024, 8, 31) << QDate(2024, 9, 20) << atBirth
                                      << "预防接种：乙肝疫苗第2剂应在2024年9月30日接种。";
        // By 2025-02-20, IPV 2, bOPV 3 and DTaP 2 are overdue, and HepB 3, DTaP 3 and the first
        // meningococcal dose fall due by 2025-03-06. Each group is named by its first dose in
        // schedule order and counted, overdue first.
        QTest::newRow("overdue and due soon")
            << QDate(2024, 8, 31) << QDate(2025, 2, 20)
            << QStringList{"乙肝疫苗|第1剂|2024-08-31", "乙肝|第2剂|2024-10-02", "卡介苗||2024-09-01",
                           "脊灰灭活疫苗|第1剂|2024-11-01", "百白破|第1剂|2024-12-02"}
            << "预防接种：脊灰灭活疫苗第2剂等3剂已逾期；乙肝疫苗第3剂等3剂两周内到期。";
        // Everything to 8 months given but the JE vaccine: the pair is named once, as a choice.
        QTest::newRow("an open choice")
            << QDate(2023, 1, 10) << QDate(2023, 9, 15)
            << QStringList{"乙肝疫苗|1|2023-01-10", "乙肝疫苗|2|2023-02-10", "乙肝疫苗|3|2023-07-10",
                           "卡介苗|1|2023-01-10",   "脊灰|1|2023-03-10",     "脊灰|2|2023-04-10",
                           "脊灰|3|2023-05-10",     "百白破|1|2023-04-10",   "百白破|2|2023-05-10",
                           "百白破|3|2023-06-10",   "流脑|1|2023-07-10",     "麻腮风|1|2023-09-10"}
            << "预防接种：乙脑减毒活疫苗第1剂（二选一）已逾期。";
    }
    void theReminder()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(QStringList, given);
        QFETCH(QString, reminder);
        // reminder works only from the dose list, so any change in the states scheduleFor sets
        // shows up here.
        QCOMPARE(vaccines::reminder(vaccines::scheduleFor(schedule, birth, today, records(given))), reminder);
    }

    // The child of the archive: the birth data and the stored records, their days as record date texts.
    void theArchivesChild()
    {
        // No birth date stored: no schedule.
        QVERIFY(vaccines::childSchedule(QDate(2025, 1, 10)).isEmpty());
        // Dates are stored as text in the archive's 年/月/日 form; the givenOn check below shows that
        // childSchedule parses them.
        fx->insert("tb_Birthdate", {{"出生日期", "2024年08月31日"}});
        fx->insert("tb_Vaccination", {{"疫苗", "乙肝疫苗"},
                                      {"剂次", "第1剂"},
                                      {"接种日期", "2024年08月31日"},
                                      {"是否免疫规划", "是"}});
        // insert returns the new row's key, which the matched dose must carry as recordKey.
        const qint64 second = fx->insert(
            "tb_Vaccination", {{"疫苗", "乙肝"}, {"剂次", "第2剂"}, {"接种日期", "2024年10月02日"}});
        // A vaccine outside the programme is stored but adds no dose, so the count stays 28.
        fx->insert("tb_Vaccination", {{"疫苗", "水痘疫苗"},
                                      {"剂次", "第1剂"},
                                      {"接种日期", "2024年12月01日"},
                                      {"是否免疫规划", "否"}});
        const QList<vaccines::Dose> doses = vaccines::childSchedule(QDate(2025, 1, 10));
        QCOMPARE(doses.size(), 28);
        QCOMPARE(doseOf(doses, "乙肝疫苗第1剂")->state, vaccines::State::Given);
        QCOMPARE(doseOf(doses, "乙肝疫苗第2剂")->recordKey, second);
        QCOMPARE(doseOf(doses, "乙肝疫苗第2剂")->givenOn, QDate(2024, 10, 2));
        // BCG has no record and was due at birth, so by 2025-01-10 it is overdue.
        QCOMPARE(doseOf(doses, "卡介苗第1剂")->state, vaccines::State::Overdue);

        // The first record names a window; the second names none of them, so it counts as the
        // parent's own.
        fx->insert("tb_Milestone", {{"里程碑", "独坐"}, {"日期", "2025年03月01日"}, {"年龄", "6个月1天"}});
        fx->insert("tb_Milestone", {{"里程碑", "第一次叫妈妈"}, {"日期", "2025年05月01日"}});
        const QList<milestones::Milestone> six = milestones::childMilestones(QDate(2025, 6, 1));
        // childMilestones gives one entry per stored window, whatever is recorded.
        QCOMPARE(six.size(), 6);
        QCOMPARE(six[0].reachedOn, QDate(2025, 3, 1));
        // Reached on 2025-03-01, at six months, which is inside sitting's 3.8 to 9.2 month window,
        // so the assessment is Usual.
        QCOMPARE(six[0].assessment, milestones::Assessment::Usual);
        QCOMPARE(milestones::ownMilestones(windows, milestones::storedMilestones()).size(), 1);
    }

    // --- Milestones -------------------------------------------------------------------------------

    // Each window's days for a child born on 1 January 2024: the first day aged at least the 1st
    // percentile, the last day aged at most the 99th (9.2 months: 9 months and 6 of October's 31 days).
    void milestoneWindows()
    {
        // Born 2024-01-01 with today the same day and no records, so only the window days matter.
        // For 3.8 months, 3 months is 2024-04-01 and 0.8 of April's 30 days is 24 days, so the
        // window opens on 2024-04-25.
        QStringList days;
        for (const milestones::Milestone &m :
             milestones::assess(windows, QDate(2024, 1, 1), QDate(2024, 1, 1), {}))
            days << m.window.name + u' ' + m.opens.toString(Qt::ISODate) + u' '
                        + m.closes.toString(Qt::ISODate);
        QCOMPARE(days, (QStringList{"独坐 2024-04-25 2024-10-07", "手膝爬行 2024-06-07 2025-02-15",
                                    "扶站 2024-05-26 2024-12-13", "扶走 2024-06-28 2025-02-20",
                                    "独站 2024-07-29 2025-05-28", "独走 2024-09-07 2025-06-19"}));
        // Whole months come first, then the leftover days as a fraction of the month they fall in;
        // this is the value behind the window's last day.
        QCOMPARE(milestones::monthsOfAge(QDate(2024, 1, 1), QDate(2024, 10, 7)).value_or(-1), 9 + 6.0 / 31);
        // From 31 Jan, 29 Feb is the clamped month day, so it counts as exactly one month.
        QCOMPARE(milestones::monthsOfAge(QDate(2024, 1, 31), QDate(2024, 2, 29)).value_or(-1), 1.0);
        // A day before the birth date has no age.
        QCOMPARE(milestones::monthsOfAge(QDate(2024, 1, 31), QDate(2024, 1, 30)), std::nullopt);
        // windowText shows both percentiles as stored, in the form the program displays.
        QCOMPARE(milestones::windowText(windows[0]), QStringLiteral("常见于3.8至9.2个月"));
    }

    void milestoneAssessments_data()
    {
        QTest::addColumn<QString>("milestone");
        QTest::addColumn<QStringList>("records"); // "里程碑|YYYY-MM-DD"
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("said");

        // These two texts are shared by rows whose milestone was reached late or whose window has
        // passed unreached.
        const QString gentleLate = QStringLiteral("比常见范围晚一些，下次儿童保健时不妨和医生说一说");
        const QString gentlePast = QStringLiteral("常见范围已过，下次儿童保健时不妨和医生说一说");
        const QDate later(2026, 1, 1);
        // 2024-04-24 is the day before sitting's window opens on 2024-04-25.
        QTest::newRow("early") << "独坐" << QStringList{"独坐|2024-04-24"} << later
                               << "早于常见范围，早一些没有关系";
        QTest::newRow("its first day") << "独坐" << QStringList{"独坐|2024-04-25"} << later << "在常见范围内";
        QTest::newRow("its last day") << "独坐" << QStringList{"独坐|2024-10-07"} << later << "在常见范围内";
        // 2024-10-08 is the day after the window's last day, 2024-10-07.
        QTest::newRow("a day after it") << "独坐" << QStringList{"独坐|2024-10-08"} << later << gentleLate;
        // 17.6 months from 2024-01-01 end on 2025-06-19, so that day is still inside the window.
        QTest::newRow("walking alone at 17.6 months")
            << "独走" << QStringList{"独走|2025-06-19"} << later << "在常见范围内";
        QTest::newRow("walking alone after it")
            << "独走" << QStringList{"独走|2025-06-20"} << later << gentleLate;
        // The record matches by the English window name, even with a capital letter the stored
        // name lacks.
        QTest::newRow("by WHO's name")
            << "独走" << QStringList{"Walking alone|2024-12-01"} << later << "在常见范围内";
        // Of two records for one milestone, the earlier date decides, even with blanks around the
        // name.
        QTest::newRow("the earliest record counts")
            << "独坐" << QStringList{"独坐|2024-11-01", " 独坐 |2024-06-01"} << later << "在常见范围内";
        // With no record, the answer follows today's place against the window: before it opens,
        // inside it, or after it closes.
        QTest::newRow("not yet, window not open")
            << "独坐" << QStringList() << QDate(2024, 4, 24) << "还没到常见的月龄";
        QTest::newRow("not yet, window open")
            << "独坐" << QStringList() << QDate(2024, 10, 7) << "正在常见范围内";
        QTest::newRow("not yet, window closed")
            << "独坐" << QStringList() << QDate(2024, 10, 8) << gentlePast;
        // Standing with assistance closes on 2024-12-13, and a record for a different milestone
        // does not count as reaching it.
        QTest::newRow("another milestone reached")
            << "扶站" << QStringList{"独坐|2024-06-01"} << QDate(2024, 12, 14) << gentlePast;
    }
    void milestoneAssessments()
    {
        QFETCH(QString, milestone);
        QFETCH(QStringList, records);
        QFETCH(QDate, today);
        QFETCH(QString, said);
        QList<milestones::Record> recorded;
        for (const QString &line : records)
            recorded.append({recorded.size() + 1, line.section(u'|', 0, 0),
                             QDate::fromString(line.section(u'|', 1), Qt::ISODate)});
        for (const milestones::Milestone &m :
             milestones::assess(windows, QDate(2024, 1, 1), today, recorded)) {
            // assess returns all six windows, but only the row's milestone is checked.
            if (m.window.name == milestone)
                QCOMPARE(milestones::assessmentText(m.assessment), said);
        }
    }

    void theNextMilestone_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<QString>("next"); // empty: none
        // The rows fit picking the unreached milestone whose open window begins first: after
        // sitting comes standing with assistance at 4.8, before crawling at 5.2.
        QTest::newRow("a newborn") << QDate(2024, 2, 1) << QStringList() << "独坐";
        QTest::newRow("sitting") << QDate(2024, 6, 1) << QStringList{"独坐"} << "扶站";
        QTest::newRow("sitting, standing, crawling")
            << QDate(2024, 11, 1) << QStringList{"独坐", "扶站", "手膝爬行"} << "扶走";
        // Sitting's window closed on 2024-10-07, so it is passed over although not reached.
        QTest::newRow("a window closed") << QDate(2024, 10, 8) << QStringList() << "扶站";
        // Walking alone, the last window to close, ends on 2025-06-19, so by 2025-07-01 nothing is
        // left.
        QTest::newRow("every window closed") << QDate(2025, 7, 1) << QStringList() << "";
        QTest::newRow("all six reached")
            << QDate(2025, 1, 1) << QStringList{"独坐", "手膝爬行", "扶站", "扶走", "独站", "独走"} << "";
    }
    void theNextMilestone()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, reached);
        QFETCH(QString, next);
        QList<milestones::Record> recorded;
        for (const QString &name : reached)
            recorded.append({recorded.size() + 1, name, QDate(2024, 6, 1)});
        const std::optional<milestones::Milestone> found
            = milestones::next(milestones::assess(windows, QDate(2024, 1, 1), today, recorded));
        QCOMPARE(found ? found->window.name : QString(), next);
    }

    void theParentsOwnMilestones()
    {
        const QList<milestones::Record> own
            = milestones::ownMilestones(windows, {{1, "第一次叫妈妈", QDate(2024, 9, 1)},
                                                  {2, "独坐", QDate(2024, 7, 1)},
                                                  {3, "长出第一颗牙", QDate(2024, 7, 20)}});
        // The record naming a window is dropped, and the other two come back by date, earliest
        // first, not in the order given.
        QCOMPARE(own.size(), 2);
        QCOMPARE(own[0].name, QStringLiteral("长出第一颗牙"));
        QCOMPARE(own[1].name, QStringLiteral("第一次叫妈妈"));
    }

    // --- An archive made before these tables --------------------------------------------------------

    // It opens and passes every check as before; the refresh adds what it lacks, once, and nothing
    // else.
    void anOlderArchiveGainsTheTables_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("made by the previous version") << NewTables;
        QTest::newRow("only the reference tables missing")
            << QStringList{"tb_VaccineSchedule", "tb_MilestoneWindow"};
        QTest::newRow("only the milestones missing") << QStringList{"tb_Milestone"};
    }
    void anOlderArchiveGainsTheTables()
    {
        QFETCH(QStringList, missing);
        const QString path = fx->databasePath();
        // Dropping tables and resetting user_version leaves a file shaped like an archive from
        // before these tables.
        for (const QString &table : missing)
            fx->exec(QStringLiteral("DROP TABLE %1").arg(table));
        fx->exec("PRAGMA user_version = 0");
        // The diary row stands for the user's data, which the refresh must leave as it was.
        const qint64 diary = DM->append("tb_Diary", {{"日期", "2024年08月31日"}, {"日记正文", "出生了"}});
        // When tb_Vaccination is kept, a record goes into it, so the count after the refresh shows
        // the table was kept and not rebuilt.
        if (!missing.contains("tb_Vaccination"))
            DM->append("tb_Vaccination",
                       {{"疫苗", "乙肝疫苗"}, {"剂次", "第1剂"}, {"接种日期", "2024年08月31日"}});

        // It opens as before, and every check takes it for an archive: the restore too.
        DM->DataModuleCreate();
        // The archive reopens with the tables missing and both checks find no problem, so these
        // tables are not needed for a file to count as an archive.
        QVERIFY(DM->isConnected());
        QCOMPARE(ArchiveCheck::problemsOf(path), QString());
        QCOMPARE(ArchiveCheck::problemWith(path, ArchiveBuilder::expectedSchema()), QString());
        // Each feature reports itself present only when both its record table and its reference
        // table exist.
        QCOMPARE(vaccines::inArchive(),
                 !missing.contains("tb_Vaccination") && !missing.contains("tb_VaccineSchedule"));
        QCOMPARE(milestones::inArchive(),
                 !missing.contains("tb_Milestone") && !missing.contains("tb_MilestoneWindow"));
        // Reading the schedule from such a file throws an Error whose text names the schedule,
        // instead of giving an empty list.
        if (missing.contains("tb_VaccineSchedule")) {
            try {
                vaccines::storedSchedule();
                QFAIL("the schedule read from an archive without it");
            } catch (const Error &error) {
                QVERIFY2(error.text().contains(QStringLiteral("免疫程序")), qPrintable(error.text()));
            }
        }

        // The program holds its folder's lock while it runs, which tells the refresh that the log
        // beside the archive is the running program's own.
        FolderLock lock(fx->folder());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Taken);
        const ArchiveBuilder::RefreshResult result = ArchiveBuilder::refreshReference(path);
        // The added tables come back in NewTables order, which is also the order of missing.
        QCOMPARE(result.addedTables, missing);
        // Only the reference tables are filled with shipped rows; a record table that is added
        // starts empty, as the count below shows.
        QStringList refilled = missing;
        refilled.removeAll("tb_Vaccination");
        refilled.removeAll("tb_Milestone");
        QCOMPARE(result.refreshedTables, refilled);
        QVERIFY(result.versionRaised);
        // The backup must lack the dropped tables, so it was taken before the archive was changed.
        QVERIFY(QFileInfo::exists(result.backupPath));
        // The backup holds the archive as it was.
        for (const QString &table : missing)
            QVERIFY(!tablesIn(result.backupPath).contains(table));

        // The archive holds every table a new one holds, made by the same statements, with the
        // shipped rows, and the user's rows as they were.
        QTemporaryDir fresh;
        ArchiveBuilder::build(fresh.path() + "/tavlo.mdb");
        // The refreshed file must hold the same table list as a fresh build and, for the four new
        // tables, the same CREATE statements.
        QCOMPARE(tablesIn(path), tablesIn(fresh.path() + "/tavlo.mdb"));
        for (const QString &table : NewTables)
            QCOMPARE(createStatementIn(path, table), createStatementIn(fresh.path() + "/tavlo.mdb", table));
        QCOMPARE(fx->count("tb_VaccineSchedule"), 33);
        QCOMPARE(fx->count("tb_MilestoneWindow"), 6);
        QCOMPARE(fx->value("PRAGMA user_version").toInt(), 2);
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary WHERE RowKey = ?", {diary}).toString(),
                 QStringLiteral("出生了"));
        // A record table that was added is empty, while a kept one still holds the record written
        // above.
        QCOMPARE(fx->count("tb_Vaccination"), missing.contains("tb_Vaccination") ? 0 : 1);
        QVERIFY(vaccines::inArchive());
        QVERIFY(milestones::inArchive());
        QCOMPARE(vaccines::storedSchedule().size(), 33);

        // A second refresh finds nothing to do: no write, no backup.
        const QStringList backups = QDir(QFileInfo(result.backupPath).absolutePath()).entryList(QDir::Files);
        const ArchiveBuilder::RefreshResult again = ArchiveBuilder::refreshReference(path);
        QVERIFY(!again.changed());
        QCOMPARE(again.backupPath, QString());
        QCOMPARE(QDir(QFileInfo(result.backupPath).absolutePath()).entryList(QDir::Files), backups);
    }

    // The two ways a refresh runs: the first start of a new version, and the builder tool (which
    // ./run.sh runs at every start).
    void theFirstStartAndTheBuilderToolAddTheTables_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("the first start of a new version") << true;
        QTest::newRow("cradix-mkdb --refresh-reference") << false;
    }
    void theFirstStartAndTheBuilderToolAddTheTables()
    {
        QFETCH(bool, firstStart);
        for (const QString &table : NewTables)
            fx->exec(QStringLiteral("DROP TABLE %1").arg(table));
        fx->exec("PRAGMA user_version = 0");
        FolderLock lock(fx->folder());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Taken);
        if (firstStart) {
            writeFile(ProgramFolderSetup::versionFileName(fx->folder()), "1.0.0.0\n");
            ProgramFolderSetup setup({.folder = fx->folder(), .installedData = {}});
            setup.refreshReference(QStringLiteral("1.0.0.1"));
            // The notice's text speaks only of the version; the table names appear in its detail.
            QCOMPARE(setup.notice().text,
                     QStringLiteral("已按 1.0.0.1 版更新手册和参考数据，你的记录没有改动。"));
            QVERIFY2(setup.notice().detail.contains(
                         QStringLiteral("档案里新添了 1.0.0.1 "
                                        "版用到的数据表（tb_Vaccination、tb_Milestone、tb_"
                                        "VaccineSchedule、tb_MilestoneWindow）")),
                     qPrintable(setup.notice().detail));
        } else {
            // CRADIX_MKDB holds the builder tool's path; runProgram returns its exit code and its
            // output.
            const ProgramRun run
                = runProgram(QStringLiteral(CRADIX_MKDB), {"--refresh-reference", fx->databasePath()});
            QCOMPARE(run.exitCode, 0);
            const QString output = QString::fromUtf8(run.output);
            // The tool reports the added tables and the refreshed reference tables in two separate
            // messages.
            QVERIFY2(
                output.contains(QStringLiteral(
                    "已添加数据表（tb_Vaccination、tb_Milestone、tb_VaccineSchedule、tb_MilestoneWindow）")),
                qPrintable(output));
            QVERIFY2(
                output.contains(QStringLiteral("已更新参考资料（tb_VaccineSchedule、tb_MilestoneWindow）")),
                qPrintable(output));
        }
        // Both paths leave both features present, with 33 schedule rows, six windows and version
        // 2.
        QVERIFY(vaccines::inArchive());
        QVERIFY(milestones::inArchive());
        QCOMPARE(vaccines::storedSchedule().size(), 33);
        QCOMPARE(milestones::storedWindows().size(), 6);
        QCOMPARE(fx->value("PRAGMA user_version").toInt(), 2);
    }

    // A table every archive must hold is still required: a file without it is refused, not completed.
    void aMissingFirstVersionTableIsStillRefused()
    {
        const QString path = fx->databasePath();
        // Without tb_Head the file fails both checks below, so it counts as no archive at all.
        fx->exec("DROP TABLE tb_Head");
        fx->exec("DROP TABLE tb_Vaccination");
        // The checkpoint moves the write-ahead log into the main file and empties the log, so the
        // hash below covers the archive's whole state.
        fx->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        DM->letGo(QStringLiteral("test"));
        const QByteArray before = fileHash(path);
        QVERIFY(ArchiveCheck::problemsOf(path).contains("tb_Head"));
        QVERIFY(!ArchiveCheck::problemWith(path, ArchiveBuilder::expectedSchema()).isEmpty());
        // The refresh throws instead of completing the file.
        QVERIFY_THROWS_EXCEPTION(Error, ArchiveBuilder::refreshReference(path));
        // An unchanged hash shows the refresh wrote nothing to the archive.
        QCOMPARE(fileHash(path), before);
        // tb_Vaccination, one of the tables a refresh would add, is still absent.
        QVERIFY(!tablesIn(path).contains("tb_Vaccination"));
    }
};

CRADIX_TEST_MAIN(TestSchedules)
#include "test_schedules.moc"
