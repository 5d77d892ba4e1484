/*
 * Reads everything the book prints from the archive into a BookContent: the birth record, the head
 * picture and message, dated records of every kind with their linked photos, the exam and school
 * tables, the accounts and the family tree. readContent runs the readers inside one transaction
 * that is always rolled back, and the options choose which readers run. Each reader walks its rows
 * through Rows, turns filled-in columns into labelled facts with factsOf, and drops rows whose day
 * the options do not cover. One PhotoLinks built from tb_Photo serves every kind with photos and
 * counts linked files that are not found. firstRecordDay separately finds the earliest day across
 * twelve tables.
 */
#include "BookContent.h"

#include "core/ChildAge.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace cradix::book {

namespace {

// A stored text as the book prints it: line breaks as "\n", no blanks around it.
QString textOf(const QVariant &value)
{
    // CRLF pairs are replaced first and lone CRs second, so "a\r\nb" keeps a single line break
    // instead of two.
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.trimmed();
}

// Every row of a statement, each as its column values by name.
class Rows
{
public:
    // The statement runs as the object is made. next() copies the current record, so columns are
    // read by name: operator[] gives cleaned text and value() the raw value.
    Rows(const QSqlDatabase &db, const QString &statement) : m_query(sql::run(db, statement)) {}
    bool next()
    {
        if (!m_query.next())
            return false;
        m_record = m_query.record();
        return true;
    }
    QString operator[](const char *column) const { return textOf(m_record.value(QString::fromUtf8(column))); }
    QVariant value(const char *column) const { return m_record.value(QString::fromUtf8(column)); }

private:
    QSqlQuery m_query;
    QSqlRecord m_record;
};

// The facts whose value was filled in, each with its unit when it has one.
QList<Fact> factsOf(const Rows &row, std::initializer_list<std::pair<const char *, const char *>> columns,
                    std::initializer_list<const char *> units = {})
{
    // Units pair with columns by position. A shorter unit list leaves the remaining columns
    // without units.
    QList<Fact> facts;
    auto unit = units.begin();
    for (const auto &[column, label] : columns) {
        QString value = row[column];
        // The unit is taken before the empty check, so a skipped column still uses up its unit and
        // the later columns keep theirs.
        const char *suffix = unit != units.end() ? *unit++ : "";
        if (value.isEmpty() || value == QStringLiteral("请选择"))
            continue;
        // A figure typed without its unit gets it; anything else is printed as typed.
        static const QRegularExpression bareNumber(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        // Only a plain figure gets the unit: "3.5" becomes "3.5 公斤", while "3.5kg" or "约3斤" stay
        // as typed. Empty values and the placeholder 请选择 never become facts.
        if (*suffix && bareNumber.match(value).hasMatch())
            value += QString::fromUtf8(suffix);
        facts << Fact{QString::fromUtf8(label), value};
    }
    return facts;
}

// The photos linked to records, by the key the link dialogs write: a diary day's date, or a
// record's title (with the age band for a best). Only files that are there are kept.
class PhotoLinks
{
public:
    // Rows without a path are left out. Each link's index is kept under its date and under its
    // event, in RowKey order, so a photo carrying both is found by both.
    explicit PhotoLinks(const QSqlDatabase &db)
    {
        Rows row(db, QStringLiteral("SELECT 日期, 事件, 年龄段, 路径, 标题 FROM tb_Photo ORDER BY RowKey"));
        while (row.next()) {
            Link link{row["日期"], row["事件"], row["年龄段"], Photo{row["路径"], row["标题"]}};
            if (link.photo.path.isEmpty())
                continue;
            if (!link.date.isEmpty())
                m_byDate[link.date] << int(m_links.size());
            if (!link.event.isEmpty())
                m_byEvent[link.event] << int(m_links.size());
            m_links << link;
        }
    }

    // Matching is on the record's stored date text exactly as written, not on a parsed date.
    QList<Photo> ofDay(const QString &recordDate) { return present(m_byDate.value(recordDate), {}); }
    QList<Photo> ofEvent(const QString &title) { return present(m_byEvent.value(title), {}); }
    // A best's photos must match its title and, when the best's band text is not empty, that band
    // text as well.
    QList<Photo> ofBest(const QString &title, const QString &band)
    {
        return present(m_byEvent.value(title), band);
    }

    int missing() const { return m_missing; }

private:
    struct Link
    {
        QString date;
        QString event;
        QString band;
        Photo photo;
    };

    // File existence is checked on every request. A missing file is counted each time a record
    // asks for it, so a file linked to two records counts twice.
    QList<Photo> present(const QList<int> &links, const QString &band)
    {
        QList<Photo> photos;
        for (int i : links) {
            const Link &link = m_links[i];
            if (!band.isEmpty() && link.band != band)
                continue;
            if (QFileInfo(link.photo.path).isFile())
                photos << link.photo;
            else
                ++m_missing;
        }
        return photos;
    }

    QList<Link> m_links;
    QHash<QString, QList<int>> m_byDate;
    QHash<QString, QList<int>> m_byEvent;
    int m_missing = 0;
};

QDate dateOf(const QString &stored)
{
    // Returns an invalid date when the stored text cannot be read as a date; options.covers then
    // decides whether such a row stays.
    return age::storedDate(stored).value_or(QDate());
}

// A best's age band from its stored ID, or from the band's text ("3-4 岁阶段") when the ID is empty.
int bandOf(const QVariant &id, const QString &text)
{
    // A stored ID from 0 to 17 is used as is. Otherwise the text's first number is used, so "3-4
    // 岁阶段" gives 3. -1 means no band.
    bool ok = false;
    const int stored = id.toInt(&ok);
    if (!id.isNull() && ok && stored >= 0 && stored <= 17)
        return stored;
    static const QRegularExpression band(QStringLiteral("^([0-9]+)-[0-9]+ ?岁阶段$"));
    const QRegularExpressionMatch match = band.match(text);
    if (match.hasMatch()) {
        const int first = match.captured(1).toInt();
        if (first >= 0 && first <= 17)
            return first;
    }
    return -1;
}

void readBirth(const QSqlDatabase &db, BookContent &content)
{
    Rows row(db, QStringLiteral("SELECT * FROM tb_Birthdate ORDER BY RowKey LIMIT 1"));
    if (!row.next())
        return;
    content.name = row["宝宝姓名"];
    content.milkName = row["宝宝乳名"];
    content.sex = row["宝宝性别"];
    // The parsed birth date places bests in time and, further down, replaces the stored text in
    // the facts.
    content.birth = dateOf(row["出生日期"]);
    // The birth certificate's number stays out of a book that is printed and shown around.
    content.birthFacts = factsOf(row,
                                 {{"宝宝姓名", "姓名"},
                                  {"宝宝乳名", "乳名"},
                                  {"宝宝性别", "性别"},
                                  {"出生日期", "出生日期"},
                                  {"出生时间", "出生时间"},
                                  {"农历日期", "农历"},
                                  {"出生时辰", "时辰"},
                                  {"生辰八字", "生辰八字"},
                                  {"属相", "属相"},
                                  {"星座", "星座"},
                                  {"身长", "身长"},
                                  {"体重", "体重"},
                                  {"血型", "血型"},
                                  {"出生医院", "出生医院"},
                                  {"接生医生", "接生医生"}},
                                 {"", "", "", "", "", "", "", "", "", "", " 厘米", " 公斤"});
    // The stored date text is replaced by the book's form, so "2008年01月01日" prints as "2008年1月1日".
    if (content.birth.isValid()) {
        for (Fact &fact : content.birthFacts) {
            if (fact.label == QStringLiteral("出生日期"))
                fact.value = content.birth.toString(QStringLiteral("yyyy年M月d日"));
        }
    }
}

void readHead(const QSqlDatabase &db, BookContent &content)
{
    Rows row(db, QStringLiteral("SELECT 头像, 寄语 FROM tb_Head ORDER BY RowKey LIMIT 1"));
    if (!row.next())
        return;
    // The avatar is read as raw bytes, without textOf's cleaning.
    content.avatar = row.value("头像").toByteArray();
    content.message = row["寄语"];
}

// The order of the kinds on one day.
int kindOrder(RecordKind kind)
{
    // The order in which RecordKind declares its values sets the order of kinds on one day.
    return int(kind);
}

void readRecords(const QSqlDatabase &db, const BookOptions &options, BookContent &content)
{
    // One PhotoLinks serves every kind read here, so the missing count covers all of them.
    PhotoLinks photos(db);
    QList<Record> &records = content.records;
    const auto add = [&](Record record) { records << std::move(record); };

    {
        Rows row(db,
                 QStringLiteral("SELECT 日期, 星期, 天气, 宝宝状况, 日记正文 FROM tb_Diary ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            add({.kind = RecordKind::Diary,
                 .date = day,
                 .facts = factsOf(row, {{"星期", "星期"}, {"天气", "天气"}, {"宝宝状况", "宝宝状况"}}),
                 .text = row["日记正文"],
                 .photos = photos.ofDay(row["日期"])});
        }
    }
    {
        Rows row(db,
                 QStringLiteral("SELECT 日期, 身高, 体重, 头围, 胸围, 左眼视力, 右眼视力 FROM tb_Physical "
                                "ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            // Exams also fill the table of measurements. The stable sort by day keeps same-day
            // exams in RowKey order.
            content.exams << ExamRow{day,         row["身高"],     row["体重"],    row["头围"],
                                     row["胸围"], row["左眼视力"], row["右眼视力"]};
            add({.kind = RecordKind::Exam,
                 .date = day,
                 .facts = factsOf(row,
                                  {{"身高", "身高"},
                                   {"体重", "体重"},
                                   {"头围", "头围"},
                                   {"胸围", "胸围"},
                                   {"左眼视力", "左眼视力"},
                                   {"右眼视力", "右眼视力"}},
                                  {" 厘米", " 公斤", " 厘米", " 厘米"})});
        }
        std::stable_sort(content.exams.begin(), content.exams.end(),
                         [](const ExamRow &a, const ExamRow &b) { return a.date < b.date; });
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Disease ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            add({.kind = RecordKind::Illness,
                 .date = day,
                 .title = row["患病类型"],
                 .facts = factsOf(row,
                                  {{"发病初期症状", "初期症状"},
                                   {"患病诱因", "患病诱因"},
                                   {"治疗方式", "治疗方式"},
                                   {"治疗时间", "治疗时间"},
                                   {"救治医院", "救治医院"},
                                   {"主治医师", "主治医师"},
                                   {"治愈状况", "治愈状况"}},
                                  {"", "", "", " 天"}),
                 .text = row["愈后禁忌事项"]});
        }
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Hurt ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            add({.kind = RecordKind::Injury,
                 .date = day,
                 .title = row["伤害类型"],
                 .facts = factsOf(row,
                                  {{"受伤部位", "受伤部位"},
                                   {"受伤原因", "受伤原因"},
                                   {"治疗方式", "治疗方式"},
                                   {"疗伤时间", "疗伤时间"},
                                   {"救治医院", "救治医院"},
                                   {"主治医师", "主治医师"},
                                   {"治愈状况", "治愈状况"}},
                                  {"", "", "", " 天"}),
                 .text = row["愈后禁忌事项"]});
        }
    }
    {
        // A best belongs to the year of its age band; without a birth date, or without a band, it
        // cannot be placed in time and comes after the years.
        Rows row(db, QStringLiteral("SELECT 年龄段, ID, 项目, 描述 FROM tb_Best ORDER BY RowKey"));
        while (row.next()) {
            // start stays invalid without a band or a birth date, and such bests are never dropped
            // by the range. With a birth on 2008-01-01, band 3 covers 2011-01-01 to 2011-12-31 and
            // is dropped only when that whole year lies outside from–to.
            const int band = bandOf(row.value("ID"), row["年龄段"]);
            QDate start;
            if (band >= 0 && content.birth.isValid()) {
                start = content.birth.addYears(band);
                const QDate end = content.birth.addYears(band + 1).addDays(-1);
                if ((options.to.isValid() && start > options.to)
                    || (options.from.isValid() && end < options.from))
                    continue;
            }
            add({.kind = RecordKind::Best,
                 .date = start,
                 .band = band,
                 .title = row["项目"],
                 .facts = factsOf(row, {{"年龄段", "年龄段"}}),
                 .text = row["描述"],
                 .photos = photos.ofBest(row["项目"], row["年龄段"])});
        }
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Celebration ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["庆典日期"]);
            if (!options.covers(day))
                continue;
            add({.kind = RecordKind::Celebration,
                 .date = day,
                 .title = row["庆典日名称"],
                 .facts = factsOf(row,
                                  {{"庆典活动地址", "地点"},
                                   {"参加人数", "参加人数"},
                                   {"酒席数量", "酒席"},
                                   {"收到红包数量", "红包"},
                                   {"收到礼物数量", "礼物"},
                                   {"收到礼金总计", "礼金"},
                                   {"庆典支出总计", "支出"}},
                                  {"", " 人", " 桌", " 个", " 个", " 元", " 元"}),
                 .text = row["简要描述"],
                 .photos = photos.ofEvent(row["庆典日名称"])});
        }
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Interest ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["开始时间"]);
            if (!options.covers(day))
                continue;
            QList<Fact> facts
                = factsOf(row, {{"学习地点", "地点"}, {"宝宝兴趣度", "兴趣"}, {"掌握程度", "掌握程度"}});
            // When an end date can be read, the course's span is put first among its facts as
            // "start 至 end".
            if (const QDate end = dateOf(row["结束时间"]); end.isValid())
                facts.prepend(
                    {QStringLiteral("时间"), QStringLiteral("%1 至 %2")
                                                 .arg(day.toString(QStringLiteral("yyyy年M月d日")),
                                                      end.toString(QStringLiteral("yyyy年M月d日")))});
            add({.kind = RecordKind::Course,
                 .date = day,
                 .title = row["学习内容"],
                 .facts = facts,
                 .text = row["简要说明"]});
        }
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Rewards ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["获奖时间"]);
            if (!options.covers(day))
                continue;
            add({.kind = RecordKind::Award,
                 .date = day,
                 .title = row["获奖项目"],
                 .facts = factsOf(row, {{"获奖级别", "级别"}, {"奖品", "奖品"}}),
                 .text = row["简要概述"],
                 .photos = photos.ofEvent(row["获奖项目"])});
        }
    }
    // The three memorabilia tables share one reader. Each entry names its table's title and text
    // columns.
    const struct
    {
        RecordKind kind;
        const char *statement;
        const char *title;
        const char *text;
    } events[] = {
        {RecordKind::ChildEvent, "SELECT * FROM tb_TavloMemorabilia ORDER BY RowKey", "大事记项目", "描述"},
        {RecordKind::FamilyEvent, "SELECT * FROM tb_FamiliaMemorabilia ORDER BY RowKey", "事件标题", "描述"},
        {RecordKind::SocietyEvent, "SELECT * FROM tb_SocietyMemorabilia ORDER BY RowKey", "事件标题",
         "新闻摘要"},
    };
    for (const auto &event : events) {
        Rows row(db, QString::fromUtf8(event.statement));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            QList<Fact> facts;
            // The default address the form offers is no address.
            if (event.kind == RecordKind::SocietyEvent) {
                const QString address = row["新闻网址"];
                if (!address.isEmpty() && address != QLatin1String("http://"))
                    facts << Fact{QStringLiteral("新闻网址"), address};
            }
            add({.kind = event.kind,
                 .date = day,
                 .title = row[event.title],
                 .facts = facts,
                 .text = row[event.text],
                 .photos = photos.ofEvent(row[event.title])});
        }
    }
    {
        Rows row(db,
                 QStringLiteral("SELECT 小升初, 中考, 高考, 日期 FROM DaKaochengji ORDER BY RowKey LIMIT 1"));
        // Only the table's first row is read. It becomes a record only when its day is covered and
        // at least one total was filled in.
        if (row.next()) {
            const QDate day = dateOf(row["日期"]);
            const QList<Fact> totals = factsOf(
                row, {{"小升初", "小升初"}, {"中考", "中考"}, {"高考", "高考"}}, {" 分", " 分", " 分"});
            if (options.covers(day) && !totals.isEmpty())
                add({.kind = RecordKind::ExamTotals, .date = day, .facts = totals});
        }
    }
    {
        Rows row(db, QStringLiteral("SELECT * FROM tb_Education ORDER BY RowKey"));
        while (row.next()) {
            const QDate day = dateOf(row["日期"]);
            if (!options.covers(day))
                continue;
            // School exams keep their eight subject scores as facts and go into their own list,
            // sorted by day.
            content.schoolExams << SchoolExam{day, row["学习阶段"], row["考试类型"],
                                              factsOf(row, {{"语文", "语文"},
                                                            {"数学", "数学"},
                                                            {"外语", "外语"},
                                                            {"物理", "物理"},
                                                            {"化学", "化学"},
                                                            {"生物", "生物"},
                                                            {"历史", "历史"},
                                                            {"地理", "地理"}})};
        }
        std::stable_sort(content.schoolExams.begin(), content.schoolExams.end(),
                         [](const SchoolExam &a, const SchoolExam &b) { return a.date < b.date; });
    }

    // In order of day; on one day in the order of the kinds; records without a day last.
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        // Dated records come first, in day order, and records without a day come last. On the same
        // day kindOrder decides, and the stable sort keeps reading order for everything else.
        if (a.date.isValid() != b.date.isValid())
            return a.date.isValid();
        if (a.date != b.date)
            return a.date < b.date;
        return kindOrder(a.kind) < kindOrder(b.kind);
    });
    // Read after every kind has asked for its photos, so the count is complete.
    content.missingPhotos = photos.missing();
}

void readAccounts(const QSqlDatabase &db, const BookOptions &options, BookContent &content)
{
    Rows row(db, QStringLiteral("SELECT 日期, 类别, 收支项目, 金额 FROM tb_Accounts ORDER BY RowKey"));
    while (row.next()) {
        const QDate day = dateOf(row["日期"]);
        if (!options.covers(day))
            continue;
        // Rows whose amount is not a number are skipped. An empty item becomes 其他, and only the
        // category 收入 counts as income.
        bool number = false;
        const double amount = row.value("金额").toDouble(&number);
        if (!number)
            continue;
        QString item = row["收支项目"];
        if (item.isEmpty())
            item = QStringLiteral("其他");
        content.accounts << AccountLine{day, row["类别"] == QStringLiteral("收入"), item, amount};
    }
}

void readFamily(const QSqlDatabase &db, BookContent &content)
{
    {
        // Branches are listed in tb_Family's row order. Branches that appear only on members are
        // added after them, in the order they are first met.
        Rows row(db, QStringLiteral("SELECT 类别 FROM tb_Family ORDER BY rowid"));
        while (row.next())
            content.branches << row["类别"];
    }
    Rows row(db, QStringLiteral("SELECT * FROM tb_Familytree ORDER BY RowKey"));
    while (row.next()) {
        // Contact details (telephone, address, QQ, MSN) stay out of a book that is printed and
        // shown around.
        Member member{.branch = row["类别"],
                      .generation = row["辈分"],
                      .order = row.value("序号").toInt(),
                      .name = row["姓名"],
                      .calledBy = row["宝宝称谓"],
                      .facts = factsOf(row, {{"出生日期", "出生日期"},
                                             {"学历", "学历"},
                                             {"职称", "职称"},
                                             {"职务", "职务"},
                                             {"单位", "单位"}}),
                      .about = row["特点描述"]};
        for (Fact &fact : member.facts) {
            if (fact.label == QStringLiteral("出生日期")) {
                if (const QDate born = dateOf(fact.value); born.isValid())
                    fact.value = born.toString(QStringLiteral("yyyy年M月d日"));
            }
        }
        if (!member.branch.isEmpty() && !content.branches.contains(member.branch))
            content.branches << member.branch;
        content.members << member;
    }
    // Members are sorted by their branch's place in that list, then by 序号. An empty branch is
    // never added to the list, so indexOf gives -1 and those members sort before every branch.
    std::stable_sort(content.members.begin(), content.members.end(), [&](const Member &a, const Member &b) {
        const qsizetype branchA = content.branches.indexOf(a.branch);
        const qsizetype branchB = content.branches.indexOf(b.branch);
        if (branchA != branchB)
            return branchA < branchB;
        return a.order < b.order;
    });
}

} // namespace

QString kindName(RecordKind kind)
{
    // ExamTotals, and any value not listed, falls through to the name 升学考试.
    switch (kind) {
    case RecordKind::Diary:
        return QStringLiteral("生活日记");
    case RecordKind::Exam:
        return QStringLiteral("体检");
    case RecordKind::Illness:
        return QStringLiteral("疾病");
    case RecordKind::Injury:
        return QStringLiteral("意外伤害");
    case RecordKind::Best:
        return QStringLiteral("宝宝之最");
    case RecordKind::Celebration:
        return QStringLiteral("庆典");
    case RecordKind::Course:
        return QStringLiteral("学习");
    case RecordKind::Award:
        return QStringLiteral("获奖");
    case RecordKind::ChildEvent:
        return QStringLiteral("宝宝大事记");
    case RecordKind::FamilyEvent:
        return QStringLiteral("家族大事记");
    case RecordKind::SocietyEvent:
        return QStringLiteral("社会大事记");
    case RecordKind::ExamTotals:
        break;
    }
    return QStringLiteral("升学考试");
}

QString BookContent::childName() const
{
    // The name is preferred, then the milk name, then the plain word 宝宝 when both are empty.
    if (!name.isEmpty())
        return name;
    if (!milkName.isEmpty())
        return milkName;
    return QStringLiteral("宝宝");
}

BookContent readContent(const QSqlDatabase &db, const BookOptions &options)
{
    // One read transaction: every chapter comes from the same state of the archive.
    QSqlDatabase connection = db;
    // The copy is a handle to the same connection, so the readers below run inside this
    // transaction. If it cannot start, DbError is thrown before anything is read.
    if (!connection.transaction())
        throw DbError(sql::errorText(connection.lastError()));
    BookContent content;
    try {
        readBirth(db, content);
        readHead(db, content);
        if (options.years || options.growth)
            readRecords(db, options, content);
        if (options.accounts)
            readAccounts(db, options, content);
        if (options.family)
            readFamily(db, content);
    } catch (...) {
        // The transaction is rolled back whether a reader throws or all succeed, and the exception
        // is rethrown unchanged.
        connection.rollback();
        throw;
    }
    connection.rollback(); // nothing was written
    return content;
}

std::optional<QDate> firstRecordDay(const QSqlDatabase &db)
{
    const char *const columns[][2] = {
        {"tb_Diary", "日期"},
        {"tb_Physical", "日期"},
        {"tb_Disease", "日期"},
        {"tb_Hurt", "日期"},
        {"tb_Accounts", "日期"},
        {"tb_Celebration", "庆典日期"},
        {"tb_Interest", "开始时间"},
        {"tb_Education", "日期"},
        {"tb_Rewards", "获奖时间"},
        {"tb_TavloMemorabilia", "日期"},
        {"tb_FamiliaMemorabilia", "日期"},
        {"tb_SocietyMemorabilia", "日期"},
    };
    std::optional<QDate> first;
    for (const auto &[table, column] : columns) {
        // Record date texts and date values each sort by day, so the smallest of each form is its
        // first day; the two forms are then compared as dates.
        const QString c = sql::quoteIdentifier(QString::fromUtf8(column));
        const QString t = sql::quoteIdentifier(QString::fromUtf8(table));
        // Each LIKE pattern matches one stored date form, with one underscore per character. An
        // empty table gives NULL, which dateOf turns into an invalid date that is skipped. The
        // result is empty when no table holds a readable day.
        QSqlQuery query
            = sql::run(db, QStringLiteral("SELECT min(%1) FROM %2 WHERE %1 LIKE '____年__月__日' "
                                          "UNION ALL SELECT min(%1) FROM %2 WHERE %1 LIKE '____-__-__'")
                               .arg(c, t));
        while (query.next()) {
            const QDate day = dateOf(query.value(0).toString());
            if (day.isValid() && (!first || day < *first))
                first = day;
        }
    }
    return first;
}

} // namespace cradix::book
