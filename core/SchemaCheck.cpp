#include "SchemaCheck.h"

#include "Sql.h"
#include "TDM.h"

#include <QHash>
#include <QSqlRecord>

namespace cradix {

QStringList missingSchemaNames(const QList<SchemaUse> &uses)
{
    QHash<QString, QStringList> columnsOf; // by table; empty for a table that does not exist
    QStringList missing;
    for (const SchemaUse &use : uses) {
        if (!columnsOf.contains(use.table)) {
            QStringList columns;
            for (const QSqlRecord &row :
                 DM->select(QStringLiteral("PRAGMA table_info(%1)").arg(sql::quoteIdentifier(use.table))))
                columns << row.value(QStringLiteral("name")).toString();
            columnsOf.insert(use.table, columns);
        }
        const QStringList &known = columnsOf.value(use.table);
        if (known.isEmpty()) {
            missing << QStringLiteral("%1: table %2").arg(use.owner, use.table);
            continue;
        }
        for (const QString &column : use.columns) {
            if (!known.contains(column))
                missing << QStringLiteral("%1: %2.%3").arg(use.owner, use.table, column);
        }
    }
    return missing;
}

QStringList archiveProblems(const DescriptorRow &row)
{
    QList<SchemaUse> uses = row.uses;
    for (SchemaUse &use : uses) {
        if (use.owner.isEmpty())
            use.owner = row.owner;
    }
    QStringList problems = missingSchemaNames(uses);
    for (const QString &statement : row.statements) {
        const QString refusal = DM->refusalOf(statement);
        if (!refusal.isEmpty())
            problems << QStringLiteral("%1: %2 (%3)").arg(row.owner, refusal, statement);
    }
    for (const StoredValues &stored : row.values) {
        const QString count
            = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                  .arg(sql::quoteIdentifier(stored.table), sql::quoteIdentifier(stored.column));
        for (const QString &value : stored.values) {
            if (DM->selectValue(count, {value}).toInt() == 0)
                problems << QStringLiteral("%1: no %2.%3 \"%4\"")
                                .arg(row.owner, stored.table, stored.column, value);
        }
    }
    for (const QString &problem : row.problems)
        problems << QStringLiteral("%1: %2").arg(row.owner, problem);
    QStringList seen;
    for (const QString &control : row.controls) {
        if (seen.contains(control))
            problems << QStringLiteral("%1: names two controls %2").arg(row.owner, control);
        seen << control;
    }
    return problems;
}

} // namespace cradix
