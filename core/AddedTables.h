#pragma once

#include <QString>
#include <QStringList>

// The tables later versions added (schema::AddedTables) as code that reads them meets them: an
// archive an earlier version made lacks them until the reference refresh of a newer version's first
// start creates them. Reads the connected archive's catalogue through the data module.
namespace cradix::schema {

// Whether the connected archive holds every one of these tables.
bool archiveHolds(const QStringList &tables);

// Throws Error, in words for the user naming `what` ("免疫程序"), when the connected archive lacks
// `table`.
void requireTable(const QString &table, const QString &what);

} // namespace cradix::schema
