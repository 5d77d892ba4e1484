#include "OnlyRow.h"

#include "Schema.h"
#include "Sql.h"

namespace cradix {

void writeOnlyRow(const QString &table, const Fields &fields)
{
    TDM::Transaction transaction(*DM);
    const QVariant key
        = DM->selectValue(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1")
                              .arg(sql::quoteIdentifier(schema::KeyColumn), sql::quoteIdentifier(table)));
    if (key.isNull())
        DM->append(table, fields);
    else
        DM->update(table, key.toLongLong(), fields);
    transaction.commit();
}

} // namespace cradix
