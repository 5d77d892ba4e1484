#include "ArchiveBackup.h"

#include "AppFolder.h"
#include "Errors.h"
#include "ReadOnlyArchive.h"
#include "Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace cradix {

namespace {

const QString NamePattern = QStringLiteral("yyyyMMdd-HHmmss");
const QString PendingPrefix = QStringLiteral(".pending-");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes a file, or a folder's list of names, to the disk, so that what was written survives a
// power cut and not only a crash of the program.
void syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error(QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), systemError()));
    const int synced = ::fsync(fd);
    const QString reason = synced == 0 ? QString() : systemError();
    ::close(fd);
    if (synced != 0)
        throw Error(QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), reason));
}

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw Error(QStringLiteral("无法创建文件夹 %1。").arg(QDir::toNativeSeparators(folder)));
}

// A hidden name beside `target` for a copy in progress.
QString partialBeside(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial-")
           + QUuid::createUuid().toString(QUuid::Id128);
}

// One read snapshot of the archive written by SQLite into a new file at `path`; `synced` flushes it
// to disk. A failure leaves nothing at `path`.
void writeSnapshot(const QString &archive, const QString &path, bool synced = true)
{
    try {
        ReadOnlyArchive source(archive);
        // VACUUM INTO takes the file name as a bound value, like any other value.
        sql::run(source.database(), QStringLiteral("VACUUM INTO ?"), {path});
    } catch (const DbError &error) {
        QFile::remove(path);
        if (ReadOnlyArchive::isDamage(error.code()))
            throw Error(QStringLiteral("档案文件 %1 已损坏：%2")
                            .arg(QDir::toNativeSeparators(archive), error.text()));
        throw Error(
            QStringLiteral("无法把档案 %1 复制到 %2：%3")
                .arg(QDir::toNativeSeparators(archive), QDir::toNativeSeparators(path), error.text()));
    }
    if (!synced)
        return;
    try {
        syncToDisk(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

bool sameBytes(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(Chunk) != b.read(Chunk))
            return false;
    }
    return b.atEnd();
}

// The first name in `folder` for `moment` or a second after it that no file has.
QString freeName(const QString &folder, const QString &prefix, QDateTime moment)
{
    QString path;
    while (QFileInfo::exists(path = folder + prefix + ArchiveBackup::fileNameFor(moment)))
        moment = moment.addSecs(1);
    return path;
}

QStringList backupsIn(const QString &folder)
{
    QList<std::pair<QDateTime, QString>> found;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("tavlo-*.mdb")}, QDir::Files)) {
        if (const auto moment = ArchiveBackup::momentOf(name))
            found.append({*moment, dir.filePath(name)});
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList paths;
    for (const auto &[moment, path] : found)
        paths << path;
    return paths;
}

} // namespace

QString ArchiveBackup::folder()
{
    return AppFolder() + QStringLiteral("Data/backup/");
}

QString ArchiveBackup::folderBeside(const QString &archive)
{
    return QFileInfo(archive).absolutePath() + QStringLiteral("/backup/");
}

QString ArchiveBackup::fileNameFor(const QDateTime &moment)
{
    return QStringLiteral("tavlo-") + moment.toString(NamePattern) + QStringLiteral(".mdb");
}

std::optional<QDateTime> ArchiveBackup::momentOf(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^tavlo-(\\d{8}-\\d{6})\\.mdb$"));
    const QRegularExpressionMatch match = name.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(match.captured(1), NamePattern);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

QStringList ArchiveBackup::backups()
{
    return backupsIn(folder());
}

QString ArchiveBackup::newest()
{
    const QStringList all = backups();
    return all.isEmpty() ? QString() : all.first();
}

void ArchiveBackup::copy(const QString &archive, const QString &target)
{
    const QFileInfo destination(target);
    makeFolder(destination.absolutePath());
    const QString partial = partialBeside(target);
    writeSnapshot(archive, partial);
    // rename() puts the whole copy in place at once, over a file the user chose to replace.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = systemError();
        QFile::remove(partial);
        throw Error(QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(target), reason));
    }
    syncToDisk(destination.absolutePath());
}

ArchiveBackup::Result ArchiveBackup::backUp(const QString &archive, const QDateTime &now)
{
    const QString folder = folderBeside(archive);
    makeFolder(folder);
    // The copy is written under a hidden name, compared with the newest backup, and only then named.
    const QString pending = folder + PendingPrefix + QUuid::createUuid().toString(QUuid::Id128);
    writeSnapshot(archive, pending, /*synced=*/false);
    // SQLite writes the same bytes for the same records, so an identical copy means nothing changed.
    const QStringList existing = backupsIn(folder);
    const QString latest = existing.isEmpty() ? QString() : existing.first();
    if (!latest.isEmpty() && sameBytes(pending, latest)) {
        QFile::remove(pending);
        return {Outcome::Unchanged, latest};
    }
    try {
        syncToDisk(pending);
    } catch (...) {
        QFile::remove(pending);
        throw;
    }
    const QString path = freeName(folder, QString(), now);
    if (!QFile::rename(pending, path)) {
        QFile::remove(pending);
        throw Error(QStringLiteral("无法写入备份文件 %1。").arg(QDir::toNativeSeparators(path)));
    }
    syncToDisk(folder);
    return {Outcome::Written, path};
}

QStringList ArchiveBackup::rotate(const QDateTime &now)
{
    const QStringList all = backups();
    QList<QDateTime> moments;
    for (const QString &path : all)
        moments << *momentOf(QFileInfo(path).fileName());
    const QList<QDateTime> kept = backupsToKeep(moments, now);
    const QSet<QDateTime> keep(kept.begin(), kept.end());

    QStringList stuck;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!keep.contains(moments[i]) && !QFile::remove(all[i]))
            stuck << all[i];
    }
    // Copies that an interrupted backup left behind.
    const QDir dir(folder());
    for (const QString &name : dir.entryList({PendingPrefix + u'*'}, QDir::Files | QDir::Hidden)) {
        if (!QFile::remove(dir.filePath(name)))
            stuck << dir.filePath(name);
    }
    return stuck;
}

namespace {

void keepBytes(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw Error(QStringLiteral("无法把 %1 复制到 %2。")
                        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    syncToDisk(to);
}

} // namespace

QString ArchiveBackup::keepDamaged(const QString &archive, const QDateTime &now)
{
    const QString folder = folderBeside(archive);
    makeFolder(folder);
    const QString path = freeName(folder, QStringLiteral("damaged-"), now);
    keepBytes(archive, path);
    const QString log = archive + QStringLiteral("-wal");
    if (QFileInfo(log).size() > 0)
        keepBytes(log, path + QStringLiteral("-wal"));
    syncToDisk(folder);
    return path;
}

bool ArchiveBackup::hasLeftOverLog(const QString &archive)
{
    // A log of only its 32-byte header, or none, holds nothing to replay.
    return QFileInfo(archive + QStringLiteral("-wal")).size() > 32;
}

QString ArchiveBackup::keepBeforeRecovery(const QString &archive, const QDateTime &now)
{
    const QString folder = folderBeside(archive);
    makeFolder(folder);
    const QString path = freeName(folder, QStringLiteral("before-recovery-"), now);
    keepBytes(archive, path);
    // Under a name SQLite does not take for the copy's own log, so that the copy opens as the file
    // was, without the log.
    keepBytes(archive + QStringLiteral("-wal"), path.chopped(4) + QStringLiteral(".left-over-log"));
    syncToDisk(folder);
    return path;
}

void ArchiveBackup::putInPlace(const QString &copy, const QString &archive)
{
    // A write-ahead log left beside the archive belongs to the old file: SQLite would replay it into
    // the new one. It exists only while a connection is open.
    if (QFileInfo(archive + QStringLiteral("-wal")).size() > 0)
        throw Error(QStringLiteral("档案 %1 仍在使用中，无法替换。").arg(QDir::toNativeSeparators(archive)));
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(archive).constData()) != 0)
        throw Error(
            QStringLiteral("无法替换档案 %1：%2").arg(QDir::toNativeSeparators(archive), systemError()));
    syncToDisk(QFileInfo(archive).absolutePath());
}

QList<QDateTime> backupsToKeep(const QList<QDateTime> &backups, const QDateTime &now)
{
    QList<QDateTime> newestFirst = backups;
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    QSet<QDateTime> keep;
    for (qsizetype i = 0; i < std::min<qsizetype>(7, newestFirst.size()); ++i)
        keep.insert(newestFirst[i]);
    const QDate thisMonth(now.date().year(), now.date().month(), 1);
    for (int back = 0; back < 12; ++back) {
        const QDate month = thisMonth.addMonths(-back);
        const auto inMonth = std::find_if(newestFirst.begin(), newestFirst.end(), [&](const QDateTime &m) {
            return m.date().year() == month.year() && m.date().month() == month.month();
        });
        if (inMonth != newestFirst.end())
            keep.insert(*inMonth);
    }
    QList<QDateTime> kept;
    for (const QDateTime &moment : backups) {
        if (keep.contains(moment))
            kept << moment;
    }
    return kept;
}

QString momentText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

QString damagedArchiveMessage(const QString &archive, const QString &detail)
{
    const QStringList found = backupsIn(ArchiveBackup::folderBeside(archive));
    const QString latest = found.isEmpty() ? QString() : found.first();
    QString text = QStringLiteral("  档案文件已损坏，Cradix 无法使用它：\n  %1\n")
                       .arg(QDir::toNativeSeparators(archive));
    if (!detail.isEmpty())
        text += QStringLiteral("  %1\n").arg(detail);
    text += QStringLiteral("\n  Cradix 不会改写、修复或删除这个文件。\n");
    if (latest.isEmpty()) {
        text += QStringLiteral("  没有找到备份。请保留这个文件，不要删除它，可以请懂电脑的人帮忙修复。");
    } else {
        text += QStringLiteral(
                    "  最新的备份是：\n  %1（%2）\n  可以用菜单“工具 → 恢复档案…”选择这个备份来恢复。")
                    .arg(QDir::toNativeSeparators(latest),
                         momentText(*ArchiveBackup::momentOf(QFileInfo(latest).fileName())));
    }
    return text;
}

} // namespace cradix
