#pragma once

#include <QByteArray>
#include <QString>

namespace cradix {

// The text of a file built into the archive library (the schema, the reference content), by its
// name under data/. Throws cradix::Error for a name the library does not hold.
QString readArchiveResource(const QString &name);
// The same file's bytes as they are.
QByteArray readArchiveResourceBytes(const QString &name);

} // namespace cradix
