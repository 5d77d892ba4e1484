#pragma once

#include "core/ArchiveCheck.h"

#include <QString>
#include <stdexcept>

namespace cradix {

// Creates a new archive file holding every table, with the reference tables filled.
class ArchiveBuilder
{
public:
    struct Refused : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // Writes the archive at `path`, creating missing folders. Throws Refused when a file is already
    // there (an archive is never overwritten) and std::runtime_error on any other failure; in every
    // failure case nothing is left at `path`.
    static void build(const QString &path);

    // Every table the shipped schema creates, with its columns, in the schema's order: what a file
    // must hold to be taken for an archive.
    static SchemaTables expectedSchema();
};

} // namespace cradix
