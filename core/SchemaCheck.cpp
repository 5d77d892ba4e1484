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

} // namespace cradix
