#include "ReferenceContent.h"

#include "ArchiveResource.h"

#include "core/Errors.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>


namespace cradix {

namespace {

[[noreturn]] void malformed(const QString &fileName, int line, const QString &what)
{
    throw Error(QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(what));
}

// --- Family branches and growth figures ---------------------------------------------------------

ReferenceTable familyBranches()
{
    ReferenceTable table{QStringLiteral("tb_Family"), {QStringLiteral("类别")}, {}};
    for (const QString &branch : readArchiveResource(QStringLiteral("family_branches.txt")).split(u'\n')) {
        if (!branch.trimmed().isEmpty())
            table.rows << QVariantList{branch.trimmed()};
    }
    return table;
}

// Growth reference medians, one row per sex and month; empty figures stay NULL.
ReferenceTable growthReference()
{
    QStringList lines = readArchiveResource(QStringLiteral("growth_reference.csv")).split(u'\n');
    const QStringList header = lines.takeFirst().trimmed().split(u',');
    if (header != QStringList{"sex", "month", "height_cm", "weight_kg", "chest_cm", "head_cm"})
        throw Error(QStringLiteral("unexpected header in growth_reference.csv"));

    ReferenceTable table{QStringLiteral("tb_standard"), {"类别", "月份", "身高", "体重", "胸围", "头围"}, {}};
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.trimmed().split(u',');
        if (cells.size() != header.size())
            throw Error(QStringLiteral("malformed line in growth_reference.csv: ") + line);
        QVariantList values{cells[0], cells[1].toInt()};
        for (int i = 2; i < cells.size(); ++i)
            values << (cells[i].isEmpty() ? QVariant() : QVariant(cells[i]));
        table.rows << values;
    }
    return table;
}

// --- The immunisation schedule and the milestone windows ----------------------------------------

// One row of a comma-separated file, with its line number for what a malformed one is told.
struct CsvRow
{
    int line = 0;
    QStringList cells;
};

// The rows of a comma-separated file below its header, which must be `header`. A cell may be
// written between double quotes, a doubled quote standing for one, so that a note may hold a comma.
QList<CsvRow> csvRows(const QString &fileName, const QStringList &header)
{
    QList<CsvRow> rows;
    int lineNumber = 0;
    bool headerRead = false;
    for (QString line : readArchiveResource(fileName).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringList cells{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cells.last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                cells << QString();
            } else {
                cells.last() += c;
            }
        }
        if (quoted)
            malformed(fileName, lineNumber, QStringLiteral("a quote left open"));
        if (!headerRead) {
            if (cells != header)
                malformed(fileName, lineNumber, QStringLiteral("unexpected header"));
            headerRead = true;
            continue;
        }
        if (cells.size() != header.size())
            malformed(fileName, lineNumber,
                      QStringLiteral("%1 cells instead of %2").arg(cells.size()).arg(header.size()));
        rows << CsvRow{lineNumber, cells};
    }
    return rows;
}

int wholeNumber(const QString &cell, int least, const QString &fileName, int line)
{
    bool ok = false;
    const int value = cell.toInt(&ok);
    if (!ok || value < least)
        malformed(fileName, line,
                  QStringLiteral("not a whole number of at least %1: %2").arg(least).arg(cell));
    return value;
}

// The programme's schedule, row by row in the file's order. Every cell is kept as written; the dose
// and the months are checked to be whole numbers and the day from which a row holds to be a date.
ReferenceTable vaccineSchedule()
{
    const QString fileName = QStringLiteral("immunisation/schedule_cn.csv");
    ReferenceTable table{QStringLiteral("tb_VaccineSchedule"),
                         {"疫苗", "英文缩写", "所防疾病", "剂次", "月龄", "接种年龄", "说明", "起用日期"},
                         {}};
    for (const auto &[line, cells] : csvRows(fileName, {"vaccine", "abbreviation", "disease", "dose",
                                                        "age_months", "age_text", "note", "valid_from"})) {
        if (cells[0].isEmpty() || cells[2].isEmpty())
            malformed(fileName, line, QStringLiteral("a dose without its vaccine or disease"));
        if (!QDate::fromString(cells[7], Qt::ISODate).isValid())
            malformed(fileName, line, QStringLiteral("not a date: ") + cells[7]);
        table.rows << QVariantList{cells[0],
                                   cells[1],
                                   cells[2],
                                   wholeNumber(cells[3], 1, fileName, line),
                                   wholeNumber(cells[4], 0, fileName, line),
                                   cells[5],
                                   cells[6].isEmpty() ? QVariant() : QVariant(cells[6]),
                                   cells[7]};
    }
    return table;
}

// WHO's windows of achievement: the figures as published, each window opening before it closes.
ReferenceTable milestoneWindows()
{
    const QString fileName = QStringLiteral("milestones/who_motor_windows.csv");
    ReferenceTable table{
        QStringLiteral("tb_MilestoneWindow"), {"英文名称", "里程碑", "第1百分位月龄", "第99百分位月龄"}, {}};
    for (const auto &[line, cells] :
         csvRows(fileName, {"milestone", "milestone_zh", "p1_months", "p99_months"})) {
        bool firstOk = false;
        bool lastOk = false;
        const double first = cells[2].toDouble(&firstOk);
        const double last = cells[3].toDouble(&lastOk);
        if (cells[1].isEmpty() || !firstOk || !lastOk || first < 0 || last <= first)
            malformed(fileName, line, QStringLiteral("not a window of achievement"));
        table.rows << QVariantList{cells[0], cells[1], first, last};
    }
    return table;
}

// --- The three article handbooks ----------------------------------------------------------------

QList<Article> articlesOf(const QString &fileName)
{
    return parseArticles(readArchiveResource(fileName), fileName);
}

// A handbook whose categories and titles are ordered by 编号: numbered in file order.
ReferenceTable numberedHandbook(const QString &table, const QString &fileName)
{
    ReferenceTable out{table, {"类别", "标题", "内容", "编号"}, {}};
    int number = 0;
    for (const Article &article : articlesOf(fileName))
        out.rows << QVariantList{article.category, article.title, article.text, ++number};
    return out;
}

// The naming handbook has no ordering column: its stored order is the file's order.
ReferenceTable namingHandbook()
{
    ReferenceTable out{QStringLiteral("tb_Name"), {"类别", "标题", "内容"}, {}};
    for (const Article &article : articlesOf(QStringLiteral("handbooks/naming.md")))
        out.rows << QVariantList{article.category, article.title, article.text};
    return out;
}

// --- The birthday handbook ----------------------------------------------------------------------
//
// The months are the categories, followed by one category of the twelve star signs. Each month
// opens with an overview node: an index of its days (the star sign of each, and what the day has
// of its own), the season, the month's flowers and stones, and ideas for a birthday party. The
// texts that belong to a month or a sign are shown there once. A day has a node of its own only
// when something belongs to that date: an observance or festival (days.md), a solar term that can
// fall on it (solar_terms.md), or the edge between two star signs.

const QStringList MonthNames
    = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};

const QString SignsCategory = QStringLiteral("十二星座");

// The one line that frames star-sign lore; it is the only sentence shown on many days.
const QString SignDisclaimer = QStringLiteral("星座性格之说来自流行文化，并没有科学依据，只是生日里的一份趣味。");

struct MonthTexts
{
    QString season;
    QString flowersAndStones;
    QList<Article> partyIdeas; // title: the idea's name
};

struct Sign
{
    QString name;
    QDate first; // in the leap year 2000; the sign crossing the new year ends in 2001
    QDate last;
    int longitude = 0; // the sun's ecliptic longitude at which the sign begins
    QString lore;
    QString parents;
};

struct SolarTerm
{
    QString name;
    int longitude = 0;
    int month = 0;
    int firstDay = 0; // the term falls on one of these days, depending on the year
    int lastDay = 0;
    QString text;
};

constexpr int LeapYear = 2000;

QString dayText(const QDate &date)
{
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

// Puts a paragraph before the closing sources line of an article text.
QString beforeSources(const QString &text, const QString &paragraph)
{
    const qsizetype at = text.lastIndexOf(QStringLiteral("\n\n参考资料："));
    if (at < 0)
        return text + QStringLiteral("\n\n") + paragraph;
    return text.left(at) + QStringLiteral("\n\n") + paragraph + text.mid(at);
}

QList<MonthTexts> monthTexts()
{
    const QString fileName = QStringLiteral("birthday/months.md");
    QList<MonthTexts> months(12);
    for (const Article &article : articlesOf(fileName)) {
        const int month = int(MonthNames.indexOf(article.category));
        if (month < 0)
            throw Error("unknown month in " + fileName + ": " + article.category);
        MonthTexts &texts = months[month];
        if (article.title == QStringLiteral("时令"))
            texts.season = article.text;
        else if (article.title == QStringLiteral("花与石"))
            texts.flowersAndStones = article.text;
        else if (article.title.startsWith(QStringLiteral("庆生点子：")))
            texts.partyIdeas << article;
        else
            throw Error("unknown section in " + fileName + ": " + article.title);
    }
    for (int m = 0; m < 12; ++m) {
        if (months[m].season.isEmpty() || months[m].flowersAndStones.isEmpty()
            || months[m].partyIdeas.isEmpty())
            throw Error("incomplete month in " + fileName + ": " + MonthNames[m]);
    }
    return months;
}

QList<Sign> signs()
{
    const QString fileName = QStringLiteral("birthday/signs.md");
    static const QRegularExpression heading(
        QStringLiteral("^(\\S+座)（(\\d+)月(\\d+)日至(\\d+)月(\\d+)日，太阳黄经(\\d+)°起）$"));
    QList<Sign> out;
    QHash<QString, int> byHeading;
    for (const Article &article : articlesOf(fileName)) {
        if (!byHeading.contains(article.category)) {
            const QRegularExpressionMatch match = heading.match(article.category);
            if (!match.hasMatch())
                throw Error("malformed sign in " + fileName + ": " + article.category);
            Sign sign;
            sign.name = match.captured(1);
            sign.first = QDate(LeapYear, match.captured(2).toInt(), match.captured(3).toInt());
            sign.last = QDate(LeapYear, match.captured(4).toInt(), match.captured(5).toInt());
            sign.longitude = match.captured(6).toInt();
            if (sign.last < sign.first)
                sign.last = sign.last.addYears(1);
            byHeading.insert(article.category, int(out.size()));
            out << sign;
        }
        Sign &sign = out[byHeading.value(article.category)];
        if (article.title == QStringLiteral("性格"))
            sign.lore = article.text;
        else if (article.title == QStringLiteral("养育"))
            sign.parents = article.text;
        else
            throw Error("unknown section in " + fileName + ": " + article.title);
    }
    if (out.size() != 12)
        throw Error(fileName + QStringLiteral(" must hold the twelve signs"));
    for (int i = 0; i < 12; ++i) {
        const Sign &sign = out[i];
        if (!sign.first.isValid() || !sign.last.isValid() || sign.lore.isEmpty() || sign.parents.isEmpty())
            throw Error("incomplete sign in " + fileName + ": " + sign.name);
        // The signs follow each other round the year without a gap.
        const Sign &next = out[(i + 1) % 12];
        if (sign.last.addDays(1).month() != next.first.month() || sign.last.addDays(1).day() != next.first.day())
            throw Error("a gap after " + sign.name + " in " + fileName);
    }
    return out;
}

QList<SolarTerm> solarTerms()
{
    const QString fileName = QStringLiteral("birthday/solar_terms.md");
    static const QRegularExpression heading(
        QStringLiteral("^(\\S+)（太阳黄经(\\d+)°，(\\d+)月(\\d+)日至(\\d+)日）$"));
    QList<SolarTerm> out;
    for (const Article &article : articlesOf(fileName)) {
        const QRegularExpressionMatch match = heading.match(article.category);
        if (!match.hasMatch() || article.title != QStringLiteral("节气"))
            throw Error("malformed solar term in " + fileName + ": " + article.category);
        out << SolarTerm{match.captured(1), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.captured(4).toInt(), match.captured(5).toInt(), article.text};
    }
    if (out.size() != 24)
        throw Error(fileName + QStringLiteral(" must hold the 24 solar terms"));
    return out;
}

// The sign a day belongs to.
const Sign &signOf(const QList<Sign> &all, const QDate &date)
{
    for (const Sign &sign : all) {
        for (const QDate &candidate : {date, QDate(LeapYear + 1, date.month(), date.day())}) {
            if (candidate.isValid() && sign.first <= candidate && candidate <= sign.last)
                return sign;
        }
    }
    throw Error("no star sign for " + dayText(date));
}

QString termTitle(const SolarTerm &term)
{
    return QStringLiteral("节气：") + term.name;
}

// A solar term as shown on each day it can fall on.
QString termArticle(const SolarTerm &term)
{
    return QStringLiteral("太阳到达黄经%1°的那一刻叫作“%2”。按北京时间，1920年至2080年间，这一刻落在%3月%4日至%5日"
                          "之间，具体是哪一天随年份而变，以当年的日历为准。")
               .arg(term.longitude)
               .arg(term.name)
               .arg(term.month)
               .arg(term.firstDay)
               .arg(term.lastDay)
           + QStringLiteral("\n\n") + term.text;
}

// The edge between two signs, shown on the last day of the one and the first day of the other.
QString cuspTitle(const Sign &before, const Sign &after)
{
    return QStringLiteral("%1与%2之间").arg(before.name, after.name);
}

QString cuspArticle(const Sign &before, const Sign &after, const SolarTerm &term)
{
    return QStringList{
        QStringLiteral("在常见的星座日期表里，%1是%2的最后一天，%3是%4的第一天。")
            .arg(dayText(before.last), before.name, dayText(after.first), after.name),
        QStringLiteral("星座的分界和节气算的是同一件事：太阳到达黄经%1°的那一刻，既是“%2”交节，也是%3的开始。"
                       "按北京时间，1920年至2080年间，这一刻落在%4月%5日至%6日之间，所以不同资料给出的分界会相差一天；"
                       "生在这几天的宝宝属于%7还是%3，要看出生那一年%2的具体时刻。")
            .arg(after.longitude)
            .arg(term.name, after.name)
            .arg(term.month)
            .arg(term.firstDay)
            .arg(term.lastDay)
            .arg(before.name),
        QStringLiteral("%1和%2的流行说法，见“%3”里的这两个星座。").arg(before.name, after.name, SignsCategory),
        SignDisclaimer,
        QStringLiteral("参考资料：常见的星座日期表；中国科学院紫金山天文台公布的历年%1时刻。").arg(term.name),
    }.join(QStringLiteral("\n\n"));
}

struct DayArticle
{
    QString title;
    QString text;
    QString indexNote; // how the month's index names it
};

// What each day of the leap year has of its own, keyed by the day's text ("1月1日").
QHash<QString, QList<DayArticle>> ownArticles(const QList<Sign> &allSigns, const QList<SolarTerm> &terms)
{
    QHash<QString, QList<DayArticle>> own;
    for (const Article &article : articlesOf(QStringLiteral("birthday/days.md"))) {
        static const QRegularExpression day(QStringLiteral("^(\\d+)月(\\d+)日$"));
        const QRegularExpressionMatch match = day.match(article.category);
        if (!match.hasMatch()
            || !QDate(LeapYear, match.captured(1).toInt(), match.captured(2).toInt()).isValid())
            throw Error("malformed day in birthday/days.md: " + article.category);
        own[article.category] << DayArticle{article.title, article.text, article.title};
    }
    for (const SolarTerm &term : terms) {
        for (int d = term.firstDay; d <= term.lastDay; ++d) {
            const QDate date(LeapYear, term.month, d);
            if (!date.isValid())
                throw Error("no such day for " + term.name);
            own[dayText(date)] << DayArticle{termTitle(term), termArticle(term),
                                             QStringLiteral("可能逢%1").arg(term.name)};
        }
    }
    for (int i = 0; i < 12; ++i) {
        const Sign &before = allSigns[(i + 11) % 12];
        const Sign &after = allSigns[i];
        const SolarTerm *term = nullptr;
        for (const SolarTerm &candidate : terms) {
            if (candidate.longitude == after.longitude)
                term = &candidate;
        }
        // The sign's first day in the common table lies among the days its solar term falls on.
        if (!term || term->month != after.first.month() || after.first.day() < term->firstDay
            || after.first.day() > term->lastDay)
            throw Error("no solar term begins " + after.name);
        const DayArticle cusp{cuspTitle(before, after), cuspArticle(before, after, *term),
                              QStringLiteral("星座交界")};
        own[dayText(before.last)] << cusp;
        own[dayText(after.first)] << cusp;
    }
    return own;
}

QString monthIndex(int month, const QList<Sign> &allSigns, const QHash<QString, QList<DayArticle>> &own)
{
    const QString name = MonthNames[month - 1];
    QStringList lines{
        QStringLiteral("%1出生的宝宝，先读这里：下面是%1的每一天属于哪个星座，以及这一天自己的条目。"
                       "有条目的日子，在左边的目录里都能找到；其余的日子，请读本月的时令、花与石，"
                       "再到“%2”里找宝宝的星座。")
            .arg(name, SignsCategory),
        QString()};
    for (QDate date(LeapYear, month, 1); date.month() == month; date = date.addDays(1)) {
        QStringList notes;
        for (const DayArticle &article : own.value(dayText(date)))
            notes << article.indexNote;
        QString line = dayText(date) + QStringLiteral("　") + signOf(allSigns, date).name;
        if (!notes.isEmpty())
            line += QStringLiteral("　") + notes.join(QStringLiteral("、"));
        lines << line;
    }
    lines << QString()
          << QStringLiteral("参考资料：常见的星座日期表；中国科学院紫金山天文台公布的二十四节气时刻。");
    return lines.join(u'\n');
}

ReferenceTable birthdayMonths()
{
    ReferenceTable table{QStringLiteral("tb_Months"), {"类别", "ID"}, {}};
    for (int m = 0; m < 12; ++m)
        table.rows << QVariantList{MonthNames[m], m + 1};
    table.rows << QVariantList{SignsCategory, 13};
    return table;
}

ReferenceTable birthdayArticles()
{
    const QList<MonthTexts> months = monthTexts();
    const QList<Sign> allSigns = signs();
    const QList<SolarTerm> terms = solarTerms();
    const QHash<QString, QList<DayArticle>> own = ownArticles(allSigns, terms);

    // Nodes are ordered by their smallest ID, and a node's articles by ID.
    ReferenceTable table{QStringLiteral("tb_Birthday"), {"类别", "日期", "标题", "内容", "ID"}, {}};
    auto add = [&](const QString &category, const QString &node, int *id, const QString &title,
                   const QString &text) { table.rows << QVariantList{category, node, title, text, ++*id}; };

    for (int m = 1; m <= 12; ++m) {
        const QString category = MonthNames[m - 1];
        const MonthTexts &month = months[m - 1];
        const QString overview = category + QStringLiteral("概览");
        int id = m * 10000;
        add(category, overview, &id, category + QStringLiteral("的每一天"), monthIndex(m, allSigns, own));
        add(category, overview, &id, category + QStringLiteral("的时令"), month.season);
        add(category, overview, &id, category + QStringLiteral("的花与石"),
            beforeSources(month.flowersAndStones,
                          QStringLiteral("小提醒：婴幼儿不适合佩戴项链、手链一类的饰品；细小的宝石、珠子和首饰"
                                         "要收在孩子够不着的地方，以免误吞或缠绕。")));
        for (const Article &idea : month.partyIdeas)
            add(category, overview, &id, idea.title, idea.text);

        for (QDate date(LeapYear, m, 1); date.month() == m; date = date.addDays(1)) {
            int dayId = m * 10000 + date.day() * 100;
            for (const DayArticle &article : own.value(dayText(date)))
                add(category, dayText(date), &dayId, article.title, article.text);
        }
    }

    int index = 0;
    for (const Sign &sign : allSigns) {
        int id = 130000 + ++index * 100;
        const QString range = QStringLiteral("在常见的星座日期表里，%1从%2到%3；开头和结尾的一两天，"
                                             "不同资料可能相差一天。")
                                  .arg(sign.name, dayText(sign.first), dayText(sign.last));
        add(SignsCategory, sign.name, &id, sign.name + QStringLiteral("的流行说法"),
            range + QStringLiteral("\n\n") + SignDisclaimer + QStringLiteral("\n\n") + sign.lore);
        add(SignsCategory, sign.name, &id, QStringLiteral("给爸爸妈妈的话"), sign.parents);
    }
    return table;
}

} // namespace

QList<Article> parseArticles(const QString &text, const QString &fileName)
{
    QList<Article> articles;
    QString category;
    QStringList body;
    int titleLine = 0;
    auto finish = [&] {
        if (articles.isEmpty() || titleLine == 0)
            return;
        while (!body.isEmpty() && body.first().trimmed().isEmpty())
            body.removeFirst();
        while (!body.isEmpty() && body.last().trimmed().isEmpty())
            body.removeLast();
        if (body.isEmpty())
            malformed(fileName, titleLine, QStringLiteral("an article without text"));
        articles.last().text = body.join(u'\n');
        body.clear();
        titleLine = 0;
    };

    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QLatin1String("## "))) {
            finish();
            if (category.isEmpty())
                malformed(fileName, i + 1, QStringLiteral("an article before the first category"));
            const QString title = line.mid(3).trimmed();
            if (title.isEmpty())
                malformed(fileName, i + 1, QStringLiteral("an empty title"));
            articles << Article{category, title, {}};
            titleLine = i + 1;
        } else if (line.startsWith(QLatin1String("# "))) {
            finish();
            category = line.mid(2).trimmed();
            if (category.isEmpty())
                malformed(fileName, i + 1, QStringLiteral("an empty category"));
        } else if (titleLine != 0) {
            body << line.trimmed();
        } else if (!line.trimmed().isEmpty()) {
            malformed(fileName, i + 1, QStringLiteral("text outside an article"));
        }
    }
    finish();
    return articles;
}

QList<ReferenceTable> shippedReference()
{
    return {
        growthReference(),
        familyBranches(),
        numberedHandbook(QStringLiteral("tb_Pregnant"), QStringLiteral("handbooks/pregnancy.md")),
        namingHandbook(),
        numberedHandbook(QStringLiteral("tb_Tavlo"), QStringLiteral("handbooks/babycare.md")),
        birthdayMonths(),
        birthdayArticles(),
        vaccineSchedule(),
        milestoneWindows(),
    };
}

} // namespace cradix
