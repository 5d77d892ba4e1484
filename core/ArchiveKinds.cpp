#include "ArchiveKinds.h"

#include "ChildAge.h"
#include "Schema.h"
#include "Sql.h"
#include "TDM.h"

#include <QDate>
#include <QSqlQuery>

namespace cradix::kinds {

const QList<ArchiveKind> &all()
{
    using namespace schema;
    const QStringList fixed{Category, ReadingHint};
    const QStringList category{Category}; // tables without a reading hint
    const QStringList hint{ReadingHint};
    // clang-format off
    static const QList<ArchiveKind> kinds = {
        {.group = "生活日记",   .table = Diary,         .dateColumn = "日期",     .textTitle = "日记正文",           .fixedColumns = fixed},
        {.group = "体检",       .table = Physical,      .dateColumn = "日期",     .titleColumns = {"年龄"},          .fixedColumns = category},
        {.group = "疾病",       .table = Disease,       .dateColumn = "日期",     .titleColumns = {"患病类型"},      .fixedColumns = fixed},
        {.group = "意外伤害",   .table = Hurt,          .dateColumn = "日期",     .titleColumns = {"伤害类型", "受伤部位"}, .fixedColumns = fixed},
        {.group = "宝宝账本",   .table = Accounts,      .dateColumn = "日期",     .titleColumns = {"收支项目", "摘要说明"}, .fixedColumns = category},
        {.group = "宝宝之最",   .table = Best,                                    .titleColumns = {"年龄段", "项目"}, .fixedColumns = fixed},
        {.group = "庆典",       .table = Celebration,   .dateColumn = "庆典日期", .titleColumns = {"庆典日名称"},    .fixedColumns = fixed},
        {.group = "教育",       .table = Interest,      .dateColumn = "开始时间", .titleColumns = {"学习内容"},      .fixedColumns = fixed},
        {.group = "教育",       .table = Education,     .dateColumn = "日期",     .titleColumns = {"学习阶段", "考试类型"}},
        {.group = "获奖",       .table = Rewards,       .dateColumn = "获奖时间", .titleColumns = {"获奖项目", "奖品"}, .fixedColumns = fixed},
        {.group = "宝宝大事记", .table = ChildEvents,   .dateColumn = "日期",     .titleColumns = {"大事记项目"},    .fixedColumns = fixed},
        {.group = "家族大事记", .table = FamilyEvents,  .dateColumn = "日期",     .titleColumns = {"事件标题"},      .fixedColumns = fixed},
        {.group = "社会大事记", .table = SocietyEvents, .dateColumn = "日期",     .titleColumns = {"事件标题"},      .fixedColumns = fixed},
        // A relative's birth date dates the record; the branch (类别) is the user's choice.
        {.group = "家族成员",   .table = FamilyTree,    .dateColumn = "出生日期", .titleColumns = {"姓名", "宝宝称谓"}, .fixedColumns = hint},
        // An album's or collection's name (类别) is the user's.
        {.group = "照片",       .table = Photo,         .dateColumn = "拍摄日期", .titleColumns = {"标题"}, .photos = true},
        {.group = "视频",       .table = Video,         .dateColumn = "拍摄日期", .titleColumns = {"标题"}, .videos = true},
    };
    // clang-format on
    return kinds;
}

QList<DescriptorRow> descriptorRows()
{
    QList<DescriptorRow> rows;
    for (const ArchiveKind &kind : all()) {
        QStringList columns{QString::fromLatin1(schema::KeyColumn)};
        if (!kind.dateColumn.isEmpty())
            columns << kind.dateColumn;
        columns << kind.titleColumns << kind.fixedColumns;
        if (!kind.textTitle.isEmpty())
            columns << kind.textTitle;
        if (kind.photos || kind.videos)
            columns << QStringLiteral("路径");
        // The search window lists every kind; the time line every dated one.
        rows.append({.owner = QStringLiteral("archive kind %1 (%2)").arg(kind.group, kind.table),
                     .window = QStringLiteral("TSearch_Form"),
                     .uses = {{.table = kind.table, .columns = columns}}});
    }
    return rows;
}

QStringList groups()
{
    QStringList names;
    for (const ArchiveKind &kind : all()) {
        if (!names.contains(kind.group))
            names << kind.group;
    }
    return names;
}

ReadRows dataModuleRows()
{
    return [](const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row) {
        DM->selectEach(sql, values, row);
    };
}

ReadRows rowsOf(const QSqlDatabase &db)
{
    return [db](const QString &statement, const QVariantList &values,
                const std::function<void(const QSqlQuery &)> &row) {
        QSqlQuery query = sql::prepare(db, statement);
        query.setForwardOnly(true);
        sql::bindAndRun(query, values);
        while (query.next())
            row(query);
    };
}

QStringList searchedColumns(const ArchiveKind &kind, const ReadRows &read)
{
    QStringList columns;
    read(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {kind.table},
                   [&](const QSqlQuery &row) {
                       const QString name = row.value(0).toString();
                       if (row.value(1).toString().compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0)
                           return;
                       if (name == QLatin1String(schema::KeyColumn) || name == kind.dateColumn
                           || kind.fixedColumns.contains(name))
                           return;
                       columns << name;
                   });
    return columns;
}

QString shownDate(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.size() == 10 && trimmed[4] == u'-') {
        if (const std::optional<QDate> date = age::storedDate(trimmed))
            return date->toString(QStringLiteral("yyyy年MM月dd日"));
    }
    return trimmed;
}

QString cut(const QString &text, int length)
{
    QString line = text.simplified();
    if (line.size() > length)
        line = line.left(length - 1) + QChar(0x2026);
    return line;
}

} // namespace cradix::kinds
