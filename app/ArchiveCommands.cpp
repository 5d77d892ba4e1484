#include "ArchiveCommands.h"

#include "ProgramFolderSetup.h"
#include "ProgramInstance.h"

#include "core/AppFolder.h"
#include "core/ArchiveBackup.h"
#include "core/ArchiveCheck.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/StartupBackup.h"
#include "core/TDM.h"
#include "data/ArchiveBuilder.h"
#include "ui/FileChooser.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

namespace cradix {

namespace {

const QString ArchiveFilter = QStringLiteral("Cradix 档案 (*.mdb);;所有文件 (*)");

void restartProgram()
{
    if (ProgramInstance *instance = ProgramInstance::current())
        instance->release();
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                                 QCoreApplication::arguments().mid(1), QDir::currentPath());
    QCoreApplication::quit();
    if (!started)
        throw Error(QStringLiteral("  无法自动重新启动 Cradix，请手动启动它。"));
}

std::function<void()> &restartStep()
{
    static std::function<void()> step = restartProgram;
    return step;
}

// Whether two paths name the same file (or, for a file not there yet, the same place).
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// The date a file is shown with: the moment in an automatic backup's name, or when it was written.
QString dateOf(const QString &path)
{
    const QFileInfo file(path);
    if (const auto moment = ArchiveBackup::momentOf(file.fileName()))
        return momentText(*moment);
    return momentText(file.lastModified());
}

// A wait cursor while the archive is copied.
class Busy
{
public:
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void ArchiveCommands::setRestart(std::function<void()> restart)
{
    restartStep() = restart ? std::move(restart) : std::function<void()>(restartProgram);
}

void ArchiveCommands::backUpByHand(QWidget *window)
{
    const QString archive = TDM::databasePath();
    const QString suggested = QDir::home().filePath(ArchiveBackup::fileNameFor(appClock().now()));
    const QString target = fileChooser().saveFile(window, ArchiveFilter, QStringLiteral("mdb"), suggested);
    if (target.isEmpty())
        return;
    for (const QString &own : {archive, archive + QStringLiteral("-wal"), archive + QStringLiteral("-shm")}) {
        if (sameFile(target, own))
            throw Error(QStringLiteral("  备份不能保存在档案文件本身上，请换一个文件名。"));
    }
    try {
        Busy busy;
        ArchiveBackup::copy(archive, target);
    } catch (const Error &error) {
        throw Error(QStringLiteral("  备份没有成功：\n  %1\n\n  档案本身没有任何改动。").arg(error.text()));
    }
    prompter().information(window,
                           QStringLiteral("  档案已备份到：\n  %1").arg(QDir::toNativeSeparators(target)));
}

void ArchiveCommands::restoreByHand(QWidget *window)
{
    const QString archive = TDM::databasePath();
    const QString chosen = fileChooser().openFile(window, ArchiveFilter, QStringLiteral("mdb"));
    if (chosen.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(chosen);
    if (sameFile(chosen, archive))
        throw Error(QStringLiteral("  所选文件就是正在使用的档案，不能用它恢复自己。"));
    QString problem;
    {
        Busy busy;
        problem = ArchiveCheck::problemWith(chosen, ArchiveBuilder::expectedSchema());
    }
    if (!problem.isEmpty())
        throw Error(QStringLiteral("  不能用这个文件恢复档案：\n  %1\n\n  %2\n\n  当前档案没有任何改动。")
                        .arg(shown, problem));
    const QString question
        = QStringLiteral("  确定要用这个文件恢复档案吗？\n\n  文件：%1\n  日期：%2\n\n"
                         "  恢复前，当前档案会先备份到 %3。\n  恢复后 Cradix 会重新启动。")
              .arg(shown, dateOf(chosen), QDir::toNativeSeparators(ArchiveBackup::folder()));
    if (!prompter().confirm(window, question, QStringLiteral("恢复档案")))
        return;

    // The backup of this start must not be reading the archive while it is replaced.
    if (StartupBackup *step = StartupBackup::instance())
        step->wait();

    const QDateTime now = appClock().now();
    const QString staged = QFileInfo(archive).absolutePath() + QStringLiteral("/.tavlo.mdb.restoring-")
                           + QUuid::createUuid().toString(QUuid::Id128);
    const auto refusal = [&](const QString &reason) {
        QFile::remove(staged);
        return Error(QStringLiteral("  恢复没有进行：\n  %1\n\n  当前档案没有任何改动。").arg(reason));
    };
    QString keptAs;
    try {
        Busy busy;
        // A consistent copy of the chosen file beside the archive, so that the swap is one rename.
        ArchiveBackup::copy(chosen, staged);
        // The current archive is kept first: as a backup, or byte for byte when it is damaged.
        if (QFileInfo::exists(archive)) {
            keptAs = ArchiveCheck::problemsOf(archive).isEmpty() ? ArchiveBackup::backUp(archive, now).path
                                                                 : ArchiveBackup::keepDamaged(archive, now);
        }
    } catch (const Error &error) {
        throw refusal(error.text());
    }

    // The connection lets go of the archive, so that no write-ahead log is left to replay into the
    // new file, and the copy takes its place.
    DM->letGo(QStringLiteral("  档案正在恢复，请稍候。"));
    try {
        ArchiveBackup::putInPlace(staged, archive);
    } catch (const Error &error) {
        const Error failed = refusal(error.text());
        // The archive is still the one it was: the program goes on with it.
        runGuarded([] { DM->DataModuleCreate(); });
        throw failed;
    }
    // The restored archive may hold the reference content of an older version: the start that
    // follows checks it again.
    ProgramFolderSetup::forgetVersion(AppFolder());
    QString done = QStringLiteral("  档案已经恢复。\n");
    if (!keptAs.isEmpty())
        done += QStringLiteral("  恢复前的档案保存在：\n  %1\n").arg(QDir::toNativeSeparators(keptAs));
    done += QStringLiteral("\n  Cradix 现在重新启动。");
    prompter().information(window, done);
    restartStep()();
}

} // namespace cradix
