#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cradix {

// The names one piece of code (a descriptor row, usually) uses in the archive.
struct SchemaUse
{
    QString owner = {}; // who uses them, for the report: "edit tab 3", "read page DBGrid3"
    QString table = {};
    QStringList columns = {};
};

// The names of `uses` that the connected archive lacks, one text each ("edit tab 3: tb_Accounts.金额").
// Asks the archive itself (PRAGMA table_info), so a misspelt name is found before anything runs it.
QStringList missingSchemaNames(const QList<SchemaUse> &uses);

} // namespace cradix
