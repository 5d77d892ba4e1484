#include "ProgramFolderSetup.h"

#include "core/AppFolder.h"
#include "core/ArchiveBackup.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/TDM.h"
#include "data/ArchiveBuilder.h"
#include "data/ArchiveResource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUuid>

namespace cradix {

namespace {

Q_LOGGING_CATEGORY(lcSetup, "cradix.setup")

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What an earlier archive leaves in its folder: automatic backups and the copies kept of a damaged
// or recovered archive (Data/backup), a log or journal of the archive, copies that older versions
// left beside it (tavlo.mdb.*.bak). Hidden files are the program's own unfinished copies. The newest
// entry of the backup folder comes first, when there is one.
QStringList earlierArchives(const QString &dataFolder, const QString &archiveName)
{
    QStringList found;
    QDir backup(dataFolder + QStringLiteral("/backup"));
    for (const QFileInfo &file : backup.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time))
        found << file.absoluteFilePath();
    const QDir data(dataFolder);
    for (const QFileInfo &file : data.entryInfoList({archiveName + QStringLiteral("-*"), archiveName + QStringLiteral(".*")},
                                                    QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        found << file.absoluteFilePath();
    return found;
}

// Writes `bytes` as a new file at `path`, whole or not at all, and never over a file that is there.
bool writeNewFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    const QFileInfo target(path);
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        *failure = file.errorString();
        file.close();
        QFile::remove(partial);
        return false;
    }
    file.close();
    // QFile::rename never replaces a file: a copy that appeared meanwhile is kept.
    if (!QFile::rename(partial, path)) {
        *failure = QFileInfo::exists(path) ? QStringLiteral("the file appeared meanwhile") : file.errorString();
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

ProgramFolderSetup::Places ProgramFolderSetup::placesOfThisRun()
{
    return {.folder = AppFolder(), .installedData = installedDataFolder(), .laysOut = !isPortableAppFolder()};
}

QString ProgramFolderSetup::installedDataFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/")
                           + QStringLiteral(CRADIX_INSTALLED_DATA));
}

ProgramFolderSetup::ProgramFolderSetup(Places places) : m_places(std::move(places)) {}

QString ProgramFolderSetup::archivePath() const
{
    return QDir(m_places.folder).filePath(QStringLiteral("Data/") + TDM::databaseFileName());
}

QString ProgramFolderSetup::versionFileName(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Data/reference-version"));
}

void ProgramFolderSetup::forgetVersion(const QString &folder)
{
    QFile::remove(versionFileName(folder));
}

void ProgramFolderSetup::say(const QString &text, const QString &detail)
{
    m_notice = {text, detail};
}

void ProgramFolderSetup::copyShipped(const QString &name) const
{
    const QString target = QDir(m_places.folder).filePath(name);
    if (QFileInfo::exists(target))
        return;
    // The installed copy is the packager's (cradix.ini holds the addresses a packager fills in); a
    // program run from its build folder has none and takes the copy built into it.
    const QString installed = QDir(m_places.installedData).filePath(name);
    QByteArray bytes;
    QFile source(installed);
    if (source.open(QIODevice::ReadOnly)) {
        bytes = source.readAll();
    } else {
        try {
            bytes = readArchiveResourceBytes(name);
        } catch (const Error &error) {
            qCWarning(lcSetup).noquote() << "no copy of" << name << "to lay out:" << error.text();
            return;
        }
    }
    QString failure;
    if (writeNewFile(target, bytes, &failure))
        qCInfo(lcSetup).noquote() << "laid out" << target;
    else
        qCWarning(lcSetup).noquote() << "cannot write" << target << ":" << failure;
}

void ProgramFolderSetup::layOut()
{
    if (!m_places.laysOut)
        return;
    copyShipped(QStringLiteral("cradix.ini"));
    copyShipped(QStringLiteral("tip.ini"));

    const QString archive = archivePath();
    // A file in the archive's place is the archive, whatever state it is in: the data module opens
    // it, or reports it damaged, and nothing here ever replaces it.
    if (QFileInfo::exists(archive) || QFileInfo(archive).isSymLink())
        return;
    const QString dataFolder = QFileInfo(archive).absolutePath();
    const QStringList earlier = earlierArchives(dataFolder, TDM::databaseFileName());
    if (!earlier.isEmpty()) {
        // The archive went missing where there was one: a new, empty archive would hide that, and its
        // backups would in time rotate the good ones away. The user restores one instead.
        qCWarning(lcSetup).noquote() << "no archive at" << archive << "but earlier ones beside it:"
                                     << earlier.join(QStringLiteral(", ")) << "- no new archive made";
        say(QStringLiteral("档案文件不见了，Cradix 没有新建档案：请用“工具 → 恢复档案…”从备份找回。"),
            QStringLiteral("档案文件 %1 不见了，但它的文件夹里还有以前的档案留下的文件：\n%2\n\n"
                           "请用菜单“工具 → 恢复档案…”选择其中的备份，找回档案。"
                           "Cradix 不会在这里另建一个空档案；确实要从头开始时，请先关闭 Cradix，"
                           "把 %3 文件夹整个移到别处。")
                .arg(shown(archive), shown(earlier.mid(0, 5).join(u'\n')), shown(dataFolder)));
        return;
    }
    ArchiveBuilder::build(archive);
    qCInfo(lcSetup).noquote() << "made a new archive:" << archive;
    say(QStringLiteral("已新建档案：") + shown(archive),
        QStringLiteral("这是 Cradix 在这个文件夹里第一次启动，已经新建了档案 %1。"
                       "你的记录都保存在这个文件里；要搬到别处，请关闭 Cradix 后复制整个 %2 文件夹。")
            .arg(shown(archive), shown(QDir::cleanPath(m_places.folder))));
}

void ProgramFolderSetup::refreshReference(const QString &version)
{
    if (version.isEmpty())
        return;
    const QString versionFile = versionFileName(m_places.folder);
    QFile remembered(versionFile);
    if (remembered.open(QIODevice::ReadOnly)) {
        if (QString::fromUtf8(remembered.read(64)).trimmed() == version)
            return;
        remembered.close();
    }

    const QString archive = archivePath();
    try {
        const ArchiveBuilder::RefreshResult result = ArchiveBuilder::refreshReference(archive, appClock().now());
        if (!result.postponed.isEmpty()) {
            qCWarning(lcSetup).noquote() << result.postponed;
            return;
        }
        QSaveFile file(versionFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(version.toUtf8() + '\n') < 0 || !file.commit())
            qCWarning(lcSetup).noquote() << "cannot remember the reference version in" << versionFile << ":"
                                         << file.errorString();
        if (!result.changed())
            return;
        qCInfo(lcSetup).noquote() << "reference content brought up to version" << version << ":"
                                  << (result.addedTables + result.refreshedTables).join(QStringLiteral(", "))
                                  << "- backup" << result.backupPath;
        QString detail;
        if (!result.refreshedTables.isEmpty())
            detail += QStringLiteral("Cradix 已经把档案里的手册和参考数据（%1）更新为 %2 版的内容。\n")
                          .arg(result.refreshedTables.join(QStringLiteral("、")), version);
        if (!result.addedTables.isEmpty())
            detail += QStringLiteral("档案里新添了 %1 版用到的数据表（%2）。\n")
                          .arg(version, result.addedTables.join(QStringLiteral("、")));
        say(QStringLiteral("已按 %1 版更新手册和参考数据，你的记录没有改动。").arg(version),
            detail
                + QStringLiteral("你的记录没有改动。更新前的档案已备份为：%1").arg(shown(result.backupPath)));
    } catch (const Error &error) {
        // A damaged archive is told by the start-up step's own check, in the words every start
        // uses; anything else is said here. Either way the next start tries again.
        qCWarning(lcSetup).noquote() << "reference content not brought up to version" << version << ":"
                                     << error.text();
        say(QStringLiteral("手册和参考数据这次没有更新到 %1 版，下次启动时会再试。").arg(version), error.text());
    }
}

} // namespace cradix
