#include "RecordNames.h"

#include "DisplayText.h"
#include "Schema.h"
#include "Sql.h"
#include "TDM.h"

#include <QDate>

namespace cradix::records {

namespace {

// A title longer than this is cut short, so that a question or a caption stays one line.
constexpr int LongestTitle = 24;

// A record date text or a date value in the one date style of the screen ("2009年8月16日").
QString dateText(const QString &stored)
{
    return display::date(QVariant(stored));
}

QString titleText(const QString &stored)
{
    QString text = stored.simplified();
    if (text.size() > LongestTitle)
        text = text.left(LongestTitle - 1) + QChar(0x2026);
    return text;
}

} // namespace

const QList<KindName> &kindNames()
{
    // clang-format off
    static const QList<KindName> names = {
        {.table = schema::Diary,         .noun = "日记",         .dateColumn = "日期",     .titleColumns = {}},
        {.table = schema::Physical,      .noun = "体检记录",     .dateColumn = "日期",     .titleColumns = {}},
        {.table = schema::Disease,       .noun = "疾病记录",     .dateColumn = "日期",     .titleColumns = {"患病类型"}},
        {.table = schema::Hurt,          .noun = "意外伤害记录", .dateColumn = "日期",     .titleColumns = {"伤害类型"}},
        {.table = schema::Accounts,      .noun = "账目",         .dateColumn = "日期",     .titleColumns = {"收支项目", "摘要说明"}},
        {.table = schema::Best,          .noun = "宝宝之最",     .dateColumn = {},       .titleColumns = {"年龄段", "项目"}},
        {.table = schema::Celebration,   .noun = "庆典记录",     .dateColumn = "庆典日期", .titleColumns = {"庆典日名称"}},
        {.table = schema::Interest,      .noun = "学前教育记录", .dateColumn = "开始时间", .titleColumns = {"学习内容"}},
        {.table = schema::Education,     .noun = "考试成绩",     .dateColumn = "日期",     .titleColumns = {"学习阶段", "考试类型"}},
        {.table = schema::Rewards,       .noun = "获奖记录",     .dateColumn = "获奖时间", .titleColumns = {"获奖项目"}},
        {.table = schema::ChildEvents,   .noun = "宝宝大事记",   .dateColumn = "日期",     .titleColumns = {"大事记项目"}},
        {.table = schema::FamilyEvents,  .noun = "家族大事记",   .dateColumn = "日期",     .titleColumns = {"事件标题"}},
        {.table = schema::SocietyEvents, .noun = "社会大事记",   .dateColumn = "日期",     .titleColumns = {"事件标题"}},
        {.table = schema::FamilyTree,    .noun = "家族成员",     .dateColumn = {},       .titleColumns = {"姓名"}},
        {.table = schema::Photo,         .noun = "照片链接",     .dateColumn = "拍摄日期", .titleColumns = {"标题"}},
        {.table = schema::Video,         .noun = "视频链接",     .dateColumn = "拍摄日期", .titleColumns = {"标题"}},
    };
    // clang-format on
    return names;
}

std::optional<KindName> kindName(const QString &table)
{
    for (const KindName &name : kindNames()) {
        if (name.table == table)
            return name;
    }
    return std::nullopt;
}

QString labelOf(const QString &table, const QSqlRecord &row)
{
    const std::optional<KindName> name = kindName(table);
    if (!name)
        return {};
    QStringList parts;
    if (!name->dateColumn.isEmpty()) {
        const QString date = dateText(row.value(name->dateColumn).toString().trimmed());
        if (!date.isEmpty())
            parts << date;
    }
    for (const QString &column : name->titleColumns) {
        const QString title = titleText(row.value(column).toString());
        if (!title.isEmpty())
            parts << title;
    }
    return parts.join(u' ');
}

QString labelOf(const QString &table, qint64 key)
{
    const QList<QSqlRecord> rows = DM->select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                                  .arg(sql::quoteIdentifier(table), sql::quoteIdentifier(schema::KeyColumn)),
                                              {key});
    return rows.isEmpty() ? QString() : labelOf(table, rows.first());
}

} // namespace cradix::records
