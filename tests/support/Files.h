#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Files a test writes, and the fingerprint of a file's bytes.

// The SHA-256 of a file's bytes; empty when the file cannot be read (a missing file).
QByteArray fileHash(const QString &path);

// Writes these bytes as the whole file, making its folder first; fails the test when the file cannot
// be written. Returns the path.
QString writeFile(const QString &path, const QByteArray &bytes);

// Writes the program's links file as the user would edit it: each key of the [links] section
// ("update_page", "bazi_page", ...) with its value.
void writeProgramLinks(const QVariantMap &links);
