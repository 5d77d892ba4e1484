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

// Texts that a column of the archive must hold in some row: the rows of a reference table that code
// relies on by their text.
struct StoredValues
{
    QString table = {};
    QString column = {};
    QStringList values = {};
};

// What one row of a descriptor table names outside itself. Each family of windows lists its rows
// beside its table; debug builds check them against the archive at start-up, and
// tests/test_descriptors.cpp checks them against the archive and the built windows.
struct DescriptorRow
{
    QString owner = {};     // the row, for the report: "tree reader TTP_Form10"
    QString window = {};    // the class of the window that holds its controls
    QString container = {}; // the child of that window holding them (a tab page); empty: the window
    QList<SchemaUse> uses = {};
    QStringList statements = {}; // whole statements it runs, as written
    QList<StoredValues> values = {};
    QStringList controls = {}; // object names it gives or looks up; the container holds each one once
    QStringList problems = {}; // names it refers to without declaring them
};

// The names of `uses` that the connected archive lacks, one text each ("edit tab 3: tb_Accounts.金额").
// Asks the archive itself (PRAGMA table_info), so a misspelt name is found before anything runs it.
QStringList missingSchemaNames(const QList<SchemaUse> &uses);

// Everything the connected archive lacks of `row`, and the row's own problems, one text each:
// tables and columns it does not have, statements it refuses to prepare (nothing is run), texts no
// row holds; names the row refers to without declaring them, and a name it gives two controls.
QStringList archiveProblems(const DescriptorRow &row);

} // namespace cradix
