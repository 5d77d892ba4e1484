// The application core: the archive builder, the data module, version text, error handling, the
// window templates with their status bar, menu and side panel.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/TestMain.h"

#include "ArchiveBuilder.h"
#include "app/Application.h"
#include "app/ProgramFolderSetup.h"
#include "core/AppFolder.h"
#include "core/ArchiveCheck.h"
#include "core/Errors.h"
#include "core/FileVersion.h"
#include "core/FolderLock.h"
#include "core/TDM.h"
#include "entry/TBirth_Form.h"
#include "entry/TMain_Form.h"
#include "media/LinkDialogs.h"
#include "reading/TRead_Form.h"
#include "ui/ArchiveReports.h"
#include "ui/FileChooser.h"
#include "ui/PlainText.h"
#include "ui/TTP_Form01.h"
#include "ui/TTP_Form3.h"
#include "ui/TTP_Form4.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QMap>
#include <QRegularExpression>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>

using namespace cradix;

namespace {

// A real JPEG file of the given size, of one colour.
QByteArray makeJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 60));
    return jpegBytes(image);
}

// A version record made at run time from text, so that this test binary never carries a
// complete record of its own (the status bar test relies on that).
VersionRecord recordFor(const QString &version)
{
    const QStringList parts = version.split(u'.');
    return VersionRecord::make(quint16(parts.value(0).toUInt()), quint16(parts.value(1).toUInt()),
                               quint16(parts.value(2).toUInt()), quint16(parts.value(3).toUInt()));
}

QLabel *avatarOf(QWidget *window)
{
    return control<QLabel>(window, QStringLiteral("Image3"));
}

QPlainTextEdit *messageOf(QWidget *window)
{
    return control<QPlainTextEdit>(window, QStringLiteral("Memo9"));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder and below it, hidden files included, as relative paths with the SHA-256 of
// each file's bytes: what a step must leave as it found.
QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("folder") : fileHash(path));
    }
    return contents;
}

// The copies of cradix.ini and tip.ini a package installs, in a folder of their own.
const QByteArray InstalledLinks = "[links]\nupdate_page=https://example.org/cradix/new\nmusic_page=\nfeedback_email=\nbazi_page=\n";
const QByteArray InstalledTips = "[tip]\nshowtip=1\ncurtip=0\n\n[tiptext]\n1=安装时带来的提示\n";

QString writeInstalledCopies(const QTemporaryDir &dir)
{
    writeFile(dir.filePath("cradix.ini"), InstalledLinks);
    writeFile(dir.filePath("tip.ini"), InstalledTips);
    return dir.path();
}

// The version the reference content of a program folder's archive was last brought up to.
QByteArray rememberedVersion(const QString &folder)
{
    return readBytes(ProgramFolderSetup::versionFileName(folder));
}

} // namespace

class TestApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

    // Everything the file dialog writes itself, and its detail columns: no English word, and nothing
    // narrower than it needs. Leaves the dialog open whatever it finds, for the caller to close.
    void inspectFileDialog(QFileDialog *dialog, const QString &folder)
    {
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder);
        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(details);
        const QAbstractItemModel *files = details->model();
        QTRY_COMPARE(files->rowCount(details->rootIndex()), 2);
        QStringList written = {dialog->windowTitle()};
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            written << label->text();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            written << button->text() << button->toolTip();
        for (const QAction *action : dialog->findChildren<QAction *>())
            written << action->text();
        for (int column = 0; column < files->columnCount(); ++column)
            written << files->headerData(column, Qt::Horizontal).toString();
        const QModelIndex root = details->rootIndex();
        QStringList kinds;
        for (int row = 0; row < files->rowCount(root); ++row)
            kinds << files->index(row, 2, root).data().toString();
        written << kinds;
        const QRegularExpression english(QStringLiteral("[a-z]{2,}"));
        for (const QString &text : std::as_const(written))
            QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(kinds.contains(QStringLiteral("文件夹")), qPrintable(kinds.join(u' ')));
        QCOMPARE(files->headerData(1, Qt::Horizontal).toString(), QStringLiteral("大小"));
        // The size, kind and date of every entry fit their columns, by the view's own measure of
        // what its cells need, once it has laid them out.
        const auto cutShort = [details] {
            const auto *view = static_cast<const QAbstractItemView *>(details);
            for (int column = 1; column <= 3; ++column) {
                if (view->sizeHintForColumn(column) > details->header()->sectionSize(column))
                    return QStringLiteral("column %1 needs %2 pixels of %3")
                        .arg(column)
                        .arg(view->sizeHintForColumn(column))
                        .arg(details->header()->sectionSize(column));
            }
            return QString();
        };
        QTRY_VERIFY2(cutShort().isEmpty(), qPrintable(cutShort()));
    }

private Q_SLOTS:
    void cleanup()
    {
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- The archive builder ---------------------------------------------------------------

    void builtArchiveHoldsEveryTableAndTheReferenceContent()
    {
        fx = std::make_unique<ArchiveFixture>();
        QVERIFY(DM->isConnected());
        QCOMPARE(fx->value("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(), 30);

        // Every user table is keyed by RowKey and starts empty.
        const QStringList userTables = {"tb_Diary",
                                        "tb_Physical",
                                        "tb_Disease",
                                        "tb_Hurt",
                                        "tb_Accounts",
                                        "tb_Best",
                                        "tb_Celebration",
                                        "tb_Interest",
                                        "tb_Education",
                                        "DaKaochengji",
                                        "tb_Rewards",
                                        "tb_TavloMemorabilia",
                                        "tb_FamiliaMemorabilia",
                                        "tb_SocietyMemorabilia",
                                        "tb_Birthdate",
                                        "tb_Familytree",
                                        "tb_Photo",
                                        "tb_video",
                                        "tb_Head",
                                        "tb_Vaccination",
                                        "tb_Milestone"};
        for (const QString &table : userTables) {
            const auto columns
                = fx->rows(QStringLiteral("SELECT name, pk FROM pragma_table_info('%1')").arg(table));
            QVERIFY2(!columns.isEmpty(), qPrintable(table));
            QCOMPARE(columns.first().value("name").toString(), QStringLiteral("RowKey"));
            QCOMPARE(columns.first().value("pk").toInt(), 1);
            QCOMPARE(fx->count(table), 0);
        }

        QCOMPARE(fx->rows("SELECT 类别 FROM tb_Family ORDER BY rowid").size(), 4);
        QStringList branches;
        for (const QSqlRecord &r : fx->rows("SELECT 类别 FROM tb_Family ORDER BY rowid"))
            branches << r.value(0).toString();
        QCOMPARE(branches, (QStringList{"祖父家族", "祖母家族", "外祖父家族", "外祖母家族"}));

        QCOMPARE(fx->count("tb_standard"), 434);
        const auto newborn = fx->rows("SELECT * FROM tb_standard WHERE 类别 = '男' AND 月份 = 0");
        QCOMPARE(newborn.size(), 1);
        QCOMPARE(newborn[0].value("身高").toString(), QStringLiteral("49.9"));
        QCOMPARE(newborn[0].value("体重").toString(), QStringLiteral("3.3"));
        QVERIFY(newborn[0].value("胸围").isNull());
        QCOMPARE(newborn[0].value("头围").toString(), QStringLiteral("34.5"));
        // Figures keep their written form ("7.0", not 7).
        QCOMPARE(fx->value("SELECT 体重 FROM tb_standard WHERE 类别 = '男' AND 月份 = 4").toString(),
                 QStringLiteral("7.0"));
        QVERIFY(fx->value("SELECT 体重 FROM tb_standard WHERE 类别 = '女' AND 月份 = 216").isNull());

        for (const char *handbook : {"tb_Pregnant", "tb_Name", "tb_Tavlo", "tb_Months", "tb_Birthday"})
            QVERIFY(fx->count(QString::fromLatin1(handbook)) > 0);
    }

    void builderToolCreatesANewArchiveAndRefusesToOverwrite()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        const QString path = fx->databasePath();
        QVERIFY(!QFile::exists(path));

        ProgramRun tool = runProgram(QStringLiteral(CRADIX_MKDB), {path});
        QVERIFY(tool.finished);
        QCOMPARE(tool.exitCode, 0);
        QVERIFY(QFile::exists(path));
        QCOMPARE(QDir(fx->folder() + "/Data").entryList(QDir::Files | QDir::Hidden).size(), 1);

        // The program opens what the tool made.
        DM->DataModuleCreate();
        DM->append("tb_Head", {{"寄语", "保存过的寄语"}});
        const QByteArray before = fileHash(path);

        tool = runProgram(QStringLiteral(CRADIX_MKDB), {path});
        QVERIFY(tool.finished);
        QVERIFY(tool.exitCode != 0);
        QVERIFY(QString::fromUtf8(tool.errors).contains(QStringLiteral("已存在")));
        QCOMPARE(fileHash(path), before);
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("保存过的寄语"));

        QVERIFY_THROWS_EXCEPTION(ArchiveBuilder::Refused, ArchiveBuilder::build(path));
        QCOMPARE(fileHash(path), before);
    }

    void builderToolExplainsItselfAndTakesNoOptionForAPath_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStandardOutput"); // the usage goes to the output, else to errors
        QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
        QTest::newRow("nothing") << QStringList{} << 2 << false;
        QTest::newRow("an option") << QStringList{"--force"} << 2 << false;
        QTest::newRow("a dash") << QStringList{"-"} << 2 << false;
        QTest::newRow("two paths") << QStringList{"a.mdb", "b.mdb"} << 2 << false;
    }
    void builderToolExplainsItselfAndTakesNoOptionForAPath()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, onStandardOutput);
        QTemporaryDir folder;
        const ProgramRun tool
            = runProgram(QStringLiteral(CRADIX_MKDB), arguments, {.workingDirectory = folder.path()});
        QVERIFY(tool.finished);
        QCOMPARE(tool.exitStatus, QProcess::NormalExit);
        QCOMPARE(tool.exitCode, exitCode);
        const QString usage = QString::fromUtf8(onStandardOutput ? tool.output : tool.errors);
        QVERIFY2(usage.startsWith(QStringLiteral("usage: cradix-mkdb")), qPrintable(usage));
        // Nothing was created, under any name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // --- The program folder ----------------------------------------------------------------

    // The first start of an installed program makes its folder's archive, with every table and
    // column, and the installed copies of cradix.ini and tip.ini, and says so.
    void aFirstStartLaysOutTheProgramFolder()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        QTemporaryDir installed;
        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = writeInstalledCopies(installed)});
        setup.layOut();

        QCOMPARE(ArchiveCheck::problemWith(fx->databasePath(), ArchiveBuilder::expectedSchema()), QString());
        QCOMPARE(readBytes(fx->folder() + "/cradix.ini"), InstalledLinks);
        QCOMPARE(readBytes(fx->folder() + "/tip.ini"), InstalledTips);
        // Nothing else, and nothing half-written left behind.
        QCOMPARE(contentsOf(fx->folder()).keys(),
                 (QStringList{"Data", "Data/tavlo.mdb", "cradix.ini", "tip.ini"}));
        QCOMPARE(setup.notice().text, QStringLiteral("已新建档案：") + QDir::toNativeSeparators(fx->databasePath()));
        QVERIFY(setup.notice().detail.contains(fx->databasePath()));

        // The program opens what was made.
        QVERIFY(connectArchive());
        QCOMPARE(fx->count("tb_Family"), 4);
        DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "第一篇日记"}});
        DM->letGo(QString());

        // The next start finds the folder laid out: it changes nothing and says nothing.
        const auto before = contentsOf(fx->folder());
        ProgramFolderSetup next({.folder = fx->folder(), .installedData = installed.path()});
        next.layOut();
        QCOMPARE(contentsOf(fx->folder()), before);
        QCOMPARE(next.notice().text, QString());
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary").toString(), QStringLiteral("第一篇日记"));
    }

    // A program run from its build folder has no installed copies: it lays out the ones built into
    // it, which are the project's own files.
    void withoutInstalledCopiesTheShippedOnesAreLaidOut()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = fx->folder() + "/no such folder"});
        setup.layOut();
        QCOMPARE(readBytes(fx->folder() + "/cradix.ini"), readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/data/cradix.ini")));
        QCOMPARE(readBytes(fx->folder() + "/tip.ini"), readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/data/tip.ini")));
        QVERIFY(QFile::exists(fx->databasePath()));
        // Copies the user can change: turning the tips off writes tip.ini.
        QVERIFY(QFileInfo(fx->folder() + "/tip.ini").isWritable());
    }

    // The user's own copies (the tips turned off, an address of their own) are never replaced.
    void theUsersOwnCopiesAreKept()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        writeFile(fx->folder() + "/cradix.ini", "[links]\nupdate_page=https://example.org/mine\n");
        writeFile(fx->folder() + "/tip.ini", "[tip]\nshowtip=0\ncurtip=7\n");
        QTemporaryDir installed;
        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = writeInstalledCopies(installed)});
        setup.layOut();
        QCOMPARE(readBytes(fx->folder() + "/cradix.ini"), QByteArray("[links]\nupdate_page=https://example.org/mine\n"));
        QCOMPARE(readBytes(fx->folder() + "/tip.ini"), QByteArray("[tip]\nshowtip=0\ncurtip=7\n"));
        QVERIFY(QFile::exists(fx->databasePath()));
    }

    // A start never makes an archive where there is one, sound or damaged, nor where an earlier one
    // left its backups, its log or its copies: a missing archive is restored, not replaced by an
    // empty one whose backups would in time rotate the good ones away.
    void noNewArchiveWhereThereIsOrWasOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("missing"); // the archive itself is missing: the user is told
        QTest::newRow("a sound archive") << "Data/tavlo.mdb" << QByteArray() << false;
        QTest::newRow("a damaged archive") << "Data/tavlo.mdb" << QByteArray(8192, '\x5a') << false;
        QTest::newRow("an empty file") << "Data/tavlo.mdb" << QByteArray("") << false;
        QTest::newRow("a backup") << "Data/backup/tavlo-20090815-210000.mdb" << QByteArray(4096, 'b') << true;
        QTest::newRow("a damaged archive kept") << "Data/backup/damaged-tavlo-20090815-210000.mdb"
                                                << QByteArray(4096, 'd') << true;
        QTest::newRow("a left-over log") << "Data/tavlo.mdb-wal" << QByteArray(4096, 'w') << true;
        QTest::newRow("an older version's copy") << "Data/tavlo.mdb.20090815.bak" << QByteArray(4096, 'c') << true;
    }
    void noNewArchiveWhereThereIsOrWasOne()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, missing);
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        const QString path = fx->folder() + "/" + file;
        if (bytes.isNull())
            ArchiveBuilder::build(path);
        else
            writeFile(path, bytes);
        writeFile(fx->folder() + "/cradix.ini", "[links]\n");
        writeFile(fx->folder() + "/tip.ini", "[tip]\nshowtip=0\n");
        const auto before = contentsOf(fx->folder());

        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = fx->folder() + "/no such folder"});
        setup.layOut();
        QCOMPARE(contentsOf(fx->folder()), before);
        if (missing) {
            QCOMPARE(setup.notice().text,
                     QStringLiteral("档案文件不见了，Cradix 没有新建档案：请用“工具 → 恢复档案…”从备份找回。"));
            QVERIFY2(setup.notice().detail.contains(QDir::toNativeSeparators(path)), qPrintable(setup.notice().detail));
        } else {
            QCOMPARE(setup.notice().text, QString());
        }
    }

    // A portable folder is laid out by whoever made it (./run.sh): the program adds nothing.
    void aPortableFolderIsLeftAsItWasMade()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        QTemporaryDir installed;
        ProgramFolderSetup setup(
            {.folder = fx->folder(), .installedData = writeInstalledCopies(installed), .laysOut = false});
        setup.layOut();
        QCOMPARE(contentsOf(fx->folder()).keys(), QStringList());
        QCOMPARE(setup.notice().text, QString());
    }

    // The first start of a new version brings the archive's reference tables up to that version's
    // content, backs the archive up first, keeps every record, and does it once.
    void aNewVersionBringsTheReferenceContentUpToDateOnce()
    {
        fx = std::make_unique<ArchiveFixture>();
        const qint64 diary = DM->append("tb_Diary", {{"日期", "2009年08月15日"}, {"日记正文", "昨天的日记"}});
        fx->exec("UPDATE tb_Family SET 类别 = '旧版的家族' WHERE rowid = 1");
        writeFile(ProgramFolderSetup::versionFileName(fx->folder()), "1.0.0.0\n");
        // The program holds its folder's lock while it runs, which tells the refresh that the log
        // beside the archive is the running program's own.
        FolderLock lock(fx->folder());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Taken);

        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = {}});
        setup.refreshReference(QStringLiteral("1.0.0.1"));
        QCOMPARE(fx->value("SELECT 类别 FROM tb_Family WHERE rowid = 1").toString(), QStringLiteral("祖父家族"));
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary WHERE RowKey = ?", {diary}).toString(),
                 QStringLiteral("昨天的日记"));
        QCOMPARE(fx->count("tb_Diary"), 1);
        QCOMPARE(rememberedVersion(fx->folder()), QByteArray("1.0.0.1\n"));
        const QString backup = fx->folder() + "/Data/backup/tavlo-20090816-090500.mdb";
        QCOMPARE(ArchiveCheck::problemsOf(backup), QString());
        QCOMPARE(setup.notice().text, QStringLiteral("已按 1.0.0.1 版更新手册和参考数据，你的记录没有改动。"));
        QVERIFY(setup.notice().detail.contains(QDir::toNativeSeparators(backup)));

        // Every later start of the same version leaves the reference tables alone, as they are.
        fx->exec("UPDATE tb_Family SET 类别 = '改过的家族' WHERE rowid = 1");
        ProgramFolderSetup later({.folder = fx->folder(), .installedData = {}});
        later.refreshReference(QStringLiteral("1.0.0.1"));
        QCOMPARE(fx->value("SELECT 类别 FROM tb_Family WHERE rowid = 1").toString(), QStringLiteral("改过的家族"));
        QCOMPARE(later.notice().text, QString());
        QCOMPARE(QDir(fx->folder() + "/Data/backup").entryList(QDir::Files).size(), 1);
    }

    // An archive whose reference content is already the shipped one (a new archive) is not written:
    // the version is remembered, no backup is made and nothing is said.
    void anUpToDateArchiveOnlyGetsItsVersionRemembered()
    {
        fx = std::make_unique<ArchiveFixture>();
        QVERIFY(rememberedVersion(fx->folder()).isNull());
        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = {}});
        setup.refreshReference(QStringLiteral("1.0.0.1"));
        QCOMPARE(rememberedVersion(fx->folder()), QByteArray("1.0.0.1\n"));
        QVERIFY(!QFileInfo::exists(fx->folder() + "/Data/backup"));
        QCOMPARE(setup.notice().text, QString());
    }

    // A refresh that cannot be made changes nothing, is said, and is tried again at the next start.
    void aRefreshThatFailsIsToldAndTriedAgain()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->exec("UPDATE tb_Family SET 类别 = '旧版的家族' WHERE rowid = 1");
        writeFile(ProgramFolderSetup::versionFileName(fx->folder()), "1.0.0.0\n");
        // The backup before the write cannot be made: a file stands where the backup folder goes.
        writeFile(fx->folder() + "/Data/backup", "not a folder");
        FolderLock lock(fx->folder());
        QCOMPARE(lock.tryLock(), FolderLock::Outcome::Taken);

        ProgramFolderSetup setup({.folder = fx->folder(), .installedData = {}});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reference content not brought up to version 1.0.0.1"));
        setup.refreshReference(QStringLiteral("1.0.0.1"));
        QCOMPARE(fx->value("SELECT 类别 FROM tb_Family WHERE rowid = 1").toString(), QStringLiteral("旧版的家族"));
        QCOMPARE(rememberedVersion(fx->folder()), QByteArray("1.0.0.0\n"));
        QCOMPARE(setup.notice().text, QStringLiteral("手册和参考数据这次没有更新到 1.0.0.1 版，下次启动时会再试。"));
        QVERIFY(!setup.notice().detail.isEmpty());

        QVERIFY(QFile::remove(fx->folder() + "/Data/backup"));
        ProgramFolderSetup next({.folder = fx->folder(), .installedData = {}});
        next.refreshReference(QStringLiteral("1.0.0.1"));
        QCOMPARE(fx->value("SELECT 类别 FROM tb_Family WHERE rowid = 1").toString(), QStringLiteral("祖父家族"));
        QCOMPARE(rememberedVersion(fx->folder()), QByteArray("1.0.0.1\n"));
    }

    // A notice about the archive takes the place of the product line in the status bar for a minute.
    void aNoticeTakesTheProductLineForAMinute()
    {
        fx = std::make_unique<ArchiveFixture>();
        TTP_Form01 window;
        const QString productLine = window.statusPanelText(2);
        const QString text = QStringLiteral("已新建档案：/家/<b>我的</b>/Data/tavlo.mdb");
        window.showNotice(text, QStringLiteral("细节：<i>斜体</i>"));
        auto *panel = control<QLabel>(&window, "StatusPanel2");
        QCOMPARE(panel->text(), text);
        QCOMPARE(panel->textFormat(), Qt::PlainText);
        QVERIFY(panel->toolTip().contains(QStringLiteral("细节")));
        QVERIFY(!panel->toolTip().contains(QStringLiteral("<i>")));

        auto *timer = window.findChild<QTimer *>(QStringLiteral("NoticeTimer"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
        QCOMPARE(window.statusPanelText(2), productLine);
        QCOMPARE(panel->toolTip(), QString());

        window.showNotice(QString());
        QCOMPARE(window.statusPanelText(2), productLine);
    }

    // Which folder a run of the program works in: $CRADIX_HOME when set, else the executable's folder
    // when it holds Data (portable), else ~/Cradix, which the first start makes and lays out.
    void theProgramFolderOfARun_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::addColumn<bool>("homeVariable");
        QTest::newRow("installed: ~/Cradix") << false << false;
        QTest::newRow("CRADIX_HOME") << false << true;
        QTest::newRow("portable folder") << true << false;
        QTest::newRow("CRADIX_HOME beside a portable folder") << true << true;
    }
    void theProgramFolderOfARun()
    {
        QFETCH(bool, portable);
        QFETCH(bool, homeVariable);
        QTemporaryDir root(QDir::tempPath() + QStringLiteral("/程序 文件夹-XXXXXX"));
        const QString programFolder = root.filePath("bin");
        const QString program = programFolder + "/cradix";
        QVERIFY(QDir().mkpath(programFolder));
        QVERIFY(QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program));
        if (portable) {
            ArchiveBuilder::build(programFolder + "/Data/tavlo.mdb");
            writeFile(programFolder + "/tip.ini", "[tip]\nshowtip=0\n");
        }
        const auto portableBefore = contentsOf(programFolder);
        const QString home = root.filePath("家");
        const QString chosen = root.filePath("我的 档案");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        if (homeVariable)
            environment.insert("CRADIX_HOME", chosen);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("CRADIX_EXIT_AFTER_FIRST_PAINT", "1");
        environment.insert("CRADIX_SKIP_START_BACKUP", "1");
        const ProgramRun run = runProgram(program, {}, {.environment = environment, .timeoutMs = 60000});
        QVERIFY2(run.finished, "the program did not end after its first paint");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("painted"), run.errors.constData());

        const QString expected = homeVariable ? chosen : portable ? programFolder : home + "/Cradix";
        QVERIFY(QFileInfo::exists(expected + "/cradix.lock"));
        QCOMPARE(ArchiveCheck::problemWith(expected + "/Data/tavlo.mdb", ArchiveBuilder::expectedSchema()),
                 QString());
        QVERIFY(QFileInfo::exists(expected + "/tip.ini"));
        // No other folder was touched.
        if (expected != programFolder) {
            QCOMPARE(contentsOf(programFolder), portableBefore);
            QCOMPARE(readBytes(expected + "/cradix.ini"), readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/data/cradix.ini")));
        }
        if (expected != home + "/Cradix")
            QVERIFY(!QFileInfo::exists(home + "/Cradix"));
    }

    // --- The data module -------------------------------------------------------------------

    void missingArchiveIsReportedAndTheMainWindowStillOpens_data()
    {
        QTest::addColumn<bool>("dataFolderExists");
        QTest::newRow("file missing") << true;
        QTest::newRow("Data folder missing") << false;
    }
    void missingArchiveIsReportedAndTheMainWindowStillOpens()
    {
        QFETCH(bool, dataFolderExists);
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        if (dataFolderExists)
            QVERIFY(QDir().mkpath(fx->folder() + "/Data"));

        TMain_Form window;
        const bool connected = connectArchive();
        QVERIFY(!connected);
        QVERIFY(!DM->isConnected());
        // The database must not quietly create an empty archive in place of the missing one.
        QVERIFY(!QFile::exists(fx->databasePath()));

        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, QStringLiteral("文件不存在！无法打开数据库！"));
        QCOMPARE(shown[1].kind, Shown::Error);
        QVERIFY(shown[1].text.contains(fx->databasePath()));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isVisible());
        // The side panel's own read fails the same way, with its own error box.
        shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY(messageOf(&window)->toPlainText().isEmpty());
    }

    void damagedArchiveFailsWhenConnecting()
    {
        fx = std::make_unique<ArchiveFixture>(ArchiveFixture::Archive::Missing);
        QVERIFY(QDir().mkpath(fx->folder() + "/Data"));
        QFile junk(fx->databasePath());
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();

        QVERIFY_THROWS_EXCEPTION(DbError, DM->DataModuleCreate());
        QVERIFY(fx->prompter->take().isEmpty()); // the file exists: no missing-file message
        QVERIFY_THROWS_EXCEPTION(DbError, DM->select("SELECT * FROM tb_Diary"));
    }

    void valuesTravelUnchangedThroughAPathWithBlanksAndChinese()
    {
        fx = std::make_unique<ArchiveFixture>();
        QVERIFY(AppFolder().contains(u' '));
        QVERIFY(AppFolder().contains(QStringLiteral("测试")));
        QCOMPARE(TDM::databasePath(), fx->databasePath());

        const QString text = QStringLiteral("It's 宝宝's \"first\" day; DROP TABLE tb_Diary; --\n第二行");
        const qint64 key = DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", text}});
        QCOMPARE(fx->value("SELECT 日记正文 FROM tb_Diary WHERE RowKey = ?", {key}).toString(), text);
        // Found again by the quoted value itself.
        const auto found = DM->select("SELECT RowKey FROM tb_Diary WHERE 日记正文 = ?", {text});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].value(0).toLongLong(), key);
    }

    void amountColumnsRefuseWhatIsNotANumber_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        for (const char *column : {"收入金额", "支出金额", "金额"}) {
            const QString c = QString::fromUtf8(column);
            QTest::addRow("%s whole", column) << c << "100" << true;
            QTest::addRow("%s decimal", column) << c << "12.5" << true;
            QTest::addRow("%s word", column) << c << "十元" << false;
            QTest::addRow("%s mixed", column) << c << "12元" << false;
            QTest::addRow("%s empty", column) << c << "" << false;
        }
    }
    void amountColumnsRefuseWhatIsNotANumber()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        fx = std::make_unique<ArchiveFixture>();
        const Fields row = {{"日期", "2009-08-16"}, {"摘要说明", "测试"}, {column, typed}};
        if (accepted) {
            DM->append("tb_Accounts", row);
            QCOMPARE(fx->value(QStringLiteral("SELECT %1 FROM tb_Accounts").arg(column)).toDouble(),
                     typed.toDouble());
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, DM->append("tb_Accounts", row));
            QCOMPARE(fx->count("tb_Accounts"), 0);
        }
    }

    void aTransactionIsAllOrNothing()
    {
        fx = std::make_unique<ArchiveFixture>();
        try {
            TDM::Transaction transaction(*DM);
            DM->append("tb_Accounts", {{"金额", "5"}, {"类别", "支出"}});
            DM->append("tb_Accounts", {{"金额", "五元"}, {"类别", "支出"}});
            transaction.commit();
            QFAIL("the second row must be refused");
        } catch (const DbError &) {
        }
        QCOMPARE(fx->count("tb_Accounts"), 0);

        const qint64 first = DM->append("tb_Accounts", {{"金额", "5"}});
        const qint64 second = DM->append("tb_Accounts", {{"金额", "5"}});
        DM->update("tb_Accounts", second, {{"摘要说明", "第二笔"}});
        DM->remove("tb_Accounts", first);
        const auto left = fx->rows("SELECT RowKey, 摘要说明 FROM tb_Accounts");
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].value(0).toLongLong(), second);
        QCOMPARE(left[0].value(1).toString(), QStringLiteral("第二笔"));
    }

    // --- The application-wide error handler ------------------------------------------------

    void aFailingHandlerShowsItsErrorAndTheProgramGoesOn()
    {
        fx = std::make_unique<ArchiveFixture>();
        QPushButton button(QStringLiteral("试一试"));
        int stepsAfterFailure = 0;
        connect(&button, &QPushButton::clicked, [&] {
            DM->select("SELECT 不存在的列 FROM tb_Diary");
            ++stepsAfterFailure;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(stepsAfterFailure, 0);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY(shown[0].text.contains(QStringLiteral("不存在的列")));
        // The next click runs the handler again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
    }

    // --- Version text ----------------------------------------------------------------------

    void fileVersionTextForms_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file version") << "3.14.15.9265" << 0 << "3.14.15.9265";
        QTest::newRow("product version") << "3.14.15.9265" << 1 << "3.14";
        QTest::newRow("product version 1.0") << "1.0.0.0" << 1 << "1.0";
        QTest::newRow("build number") << "3.14.15.9265" << 2 << "9265";
        QTest::newRow("form 3") << "3.14.15.9265" << 3 << "";
        QTest::newRow("negative form") << "3.14.15.9265" << -1 << "";
    }
    void fileVersionTextForms()
    {
        QFETCH(QString, version);
        QFETCH(int, form);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile file(dir.filePath("program"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes that start like the signature must not confuse the search.
        file.write(QByteArray(1001, '\xBD') + recordFor(version).bytes() + QByteArray(77, '\0'));
        file.close();
        QCOMPARE(FileVersionText(file.fileName(), form), expected);
    }

    void fileVersionTextFindsTheRecordAnywhere_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("at the start") << QByteArray() << QByteArray(64, '\0');
        QTest::newRow("at the very end") << QByteArray(4096, '\x90') << QByteArray();
        QTest::newRow("alone") << QByteArray() << QByteArray();
        // A signature byte just before the record, and a record cut short before a whole one.
        QTest::newRow("after a false start")
            << QByteArray("\xBD\x04\xEF\xFE\x00\x00", 6) + QByteArray(9, 'x') << QByteArray(3, '\xBD');
    }
    void fileVersionTextFindsTheRecordAnywhere()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        QFile file(dir.filePath("program"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before + recordFor(QStringLiteral("2.7.1.8")).bytes() + after);
        file.close();
        QCOMPARE(FileVersionText(file.fileName(), 0), QStringLiteral("2.7.1.8"));
    }

    void fileVersionTextIsEmptyWithoutARecord()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(QByteArray(5000, '\xBD'));
        plain.close();
        QCOMPARE(FileVersionText(plain.fileName(), 1), QString());
        QCOMPARE(FileVersionText(dir.filePath("no such file"), 0), QString());

        // A record whose check word does not match is not a record.
        QByteArray bytes = recordFor(QStringLiteral("1.2.3.4")).bytes();
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x01);
        QFile broken(dir.filePath("broken"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(bytes);
        broken.close();
        QCOMPARE(FileVersionText(broken.fileName(), 1), QString());
    }

    void theProgramCarriesItsVersionAndTheStatusBarShowsIt()
    {
        QCOMPARE(FileVersionText(QStringLiteral(CRADIX_EXECUTABLE), 1),
                 QStringLiteral(CRADIX_PRODUCT_VERSION));
        QCOMPARE(FileVersionText(QStringLiteral(CRADIX_EXECUTABLE), 0).count(u'.'), 3);
        // This test binary has no version record: the panel reads " V " alone.
        fx = std::make_unique<ArchiveFixture>();
        TTP_Form01 window;
        QCOMPARE(window.statusPanelText(0), QStringLiteral("当前时间"));
        QCOMPARE(window.statusPanelText(3), QStringLiteral("当前版本"));
        QCOMPARE(window.statusPanelText(4), QStringLiteral(" V "));
        QVERIFY(!window.statusPanelText(2).isEmpty());
    }

    // --- The window templates --------------------------------------------------------------

    void onlyTheEditArchiveWindowHasAMinimiseBox()
    {
        fx = std::make_unique<ArchiveFixture>();
        const Qt::WindowFlags fixed = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        TTP_Form01 base;
        QCOMPARE(base.windowFlags(), fixed);
        TMain_Form main;
        QCOMPARE(main.windowFlags(), fixed | Qt::WindowMinimizeButtonHint);
        // The window the desktop gets carries them.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.windowHandle()->flags(), fixed | Qt::WindowMinimizeButtonHint);
        base.show();
        QVERIFY(QTest::qWaitForWindowExposed(&base));
        QCOMPARE(base.windowHandle()->flags(), fixed);
    }

    void qtsOwnButtonsAndCalendarsSpeakChinese()
    {
        // Message boxes, file dialogs and calendar pop-ups come from Qt itself.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        QCOMPARE(QLocale().monthName(1), QStringLiteral("一月"));
    }

    // Qt's own file dialog (shown where the desktop has none of its own, as here) reads in Chinese
    // throughout, a folder's kind included, and shows every size, kind and date whole.
    void qtsOwnFileDialogSpeaksChineseAndShowsDetailsWhole()
    {
        fx.reset(); // the real chooser, not the fixture's fake
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("满月照片")));
        QFile photo(folder.filePath(QStringLiteral("全家福.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly) && photo.resize(123'456'789)); // a long video's size
        photo.close();
        bool inspected = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            inspectFileDialog(dialog, folder.path());
            inspected = true;
            dialog->reject();
        });
        QCOMPARE(fileChooser().openFile(nullptr, QStringLiteral("图片 (*.jpg *.jpeg)"), QStringLiteral("jpg")),
                 QString());
        QVERIFY(inspected);
    }

    void clockShowsHoursAndMinutes_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning") << QTime(9, 5, 42) << "09:05";
        QTest::newRow("evening") << QTime(21, 5) << "21:05";
        QTest::newRow("midnight") << QTime(0, 0) << "00:00";
    }
    void clockShowsHoursAndMinutes()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(QDate(2009, 8, 16), time));
        TTP_Form01 window;
        // Empty until the first tick, one second after creation.
        QCOMPARE(window.statusPanelText(1), QString());
        auto *clock = window.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(clock);
        QVERIFY(clock->isActive());
        QCOMPARE(clock->interval(), 1000);
        QVERIFY(!clock->isSingleShot());
        // The tick itself, delivered as the event loop delivers it a second later: the timer's own
        // event, so that what it is connected to runs, without waiting on the real clock.
        QTimerEvent tick(clock->timerId());
        QCoreApplication::sendEvent(clock, &tick);
        QCOMPARE(window.statusPanelText(1), expected);
    }

    void menuBarCarriesEveryItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        const struct
        {
            const char *name, *caption;
            bool visible;
        } items[] = {
            {"N2", "宝宝出生资料", true}, {"N3", "查看出生资料", true},   {"N5", "添加家族成员", true},
            {"N6", "阅读家谱", true},     {"N25", "头像/寄语设置", true}, {"N10", "孕产知识", true},
            {"N11", "起名知识", true},    {"N12", "育婴知识", true},      {"N15", "生日密码", true},
            {"N13", "出生贺喜簿", false}, {"N14", "生日祝福簿", false},   {"N19", "妈妈网址导航", false},
            {"N22", "栏目介绍", true},    {"N18", "意见反馈", true},      {"N21", "查看新版本", true},
            {"N17", "胎教音乐", true},
        };
        for (const auto &item : items)
            QTest::newRow(item.name) << QString::fromLatin1(item.name) << QString::fromUtf8(item.caption)
                                     << item.visible;
    }
    void menuBarCarriesEveryItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        fx = std::make_unique<ArchiveFixture>();
        TTP_Form01 window;
        QAction *action = window.menuItem(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isVisible(), visible);
        QStringList tops;
        for (const char *top : {"N1", "N4", "N7", "N9", "N16"})
            tops << window.menu(QString::fromLatin1(top))->title();
        QCOMPARE(tops, (QStringList{"宝宝资料", "荣耀家族", "转换模式", "工具", "关于"}));
    }

    void sidePanelNarrowsButNeverWidens()
    {
        fx = std::make_unique<ArchiveFixture>();
        TTP_Form01 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *splitter = control<QSplitter>(&window, QStringLiteral("Splitter1"));
        auto *panel = control<QWidget>(&window, QStringLiteral("Panel2"));
        QCOMPARE(panel->width(), 220);
        splitter->setSizes({400, 481});
        QCOMPARE(panel->width(), 220);
        splitter->setSizes({0, 881});
        QVERIFY(panel->width() >= 5 && panel->width() < 20);
    }

    void tenTabWindowsKeepTheWholeSidePanel_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("edit archive") << true;
        QTest::newRow("read archive") << false;
    }
    void tenTabWindowsKeepTheWholeSidePanel()
    {
        QFETCH(bool, editing);
        fx = std::make_unique<ArchiveFixture>();
        std::unique_ptr<TTP_Form2> window(editing ? static_cast<TTP_Form2 *>(new TMain_Form)
                                                  : new TRead_Form);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Every tab's content fits beside a full-width side panel in the fixed-size window.
        QCOMPARE(control<QWidget>(window.get(), QStringLiteral("Panel2"))->width(), 220);
        const int room = window->pageControl()->currentWidget()->width();
        QVERIFY(room > 600);
        for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
            QVERIFY2(window->tabSheet(tab)->minimumSizeHint().width() <= room,
                     qPrintable(QStringLiteral("tab %1").arg(tab)));
    }

    void templatesCarryTheirParts()
    {
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form main;
        QCOMPARE(main.windowTitle(), QStringLiteral("编辑档案"));
        QStringList captions;
        for (int i = 0; i < main.pageControl()->count(); ++i) {
            QCOMPARE(main.pageControl()->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
            captions << main.pageControl()->tabText(i);
        }
        QCOMPARE(captions, (QStringList{"生活日记", "健康档案", "宝宝账本", "宝宝之最", "庆典记录",
                                        "教育记录", "获奖记录", "宝宝大事记", "家族大事记", "社会大事记"}));
        QCOMPARE(avatarOf(&main)->size(), QSize(210, 212));

        TTP_Form3 popup;
        popup.setGroupCaption(QStringLiteral("添加：课业考试成绩"));
        QCOMPARE(popup.groupBox()->title(), QStringLiteral("   添加：课业考试成绩   "));
        QCOMPARE(control<QPushButton>(&popup, "Button1")->text(), QStringLiteral("保存"));
        QCOMPARE(control<QPushButton>(&popup, "Button2")->text(), QStringLiteral("返回"));
        QCOMPARE(avatarOf(&popup)->size(), QSize(216, 218));

        TTP_Form4 reader;
        QCOMPARE(reader.treeView()->indentation(), 19);
        // Panel1 is the left panel holding the tree; the banner has a name of its own.
        QCOMPARE(reader.findChildren<QWidget *>(QStringLiteral("Panel1")).size(), 1);
        QCOMPARE(reader.treeView()->parentWidget()->objectName(), QStringLiteral("Panel1"));
        QVERIFY(!reader.findChild<QWidget *>(QStringLiteral("Panel2")));
        QVERIFY(!reader.findChild<QTimer *>(QStringLiteral("Timer1")));
        const QList<QAction *> menus = reader.menuBar()->actions();
        QCOMPARE(menus.size(), 5);
        for (QAction *m : menus)
            QVERIFY(m->menu() && m->menu()->actions().isEmpty());
    }

    // Every window, a dialog as much as a main window, carries the program's icon in each size the
    // desktop asks for, and names the program's desktop entry, so that a taskbar shows both.
    void everyWindowCarriesTheProgramsIcon_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("edit-archive window") << "TMain_Form";
        QTest::newRow("read window") << "TRead_Form";
        QTest::newRow("tree reader") << "TTP_Form4";
        QTest::newRow("small window") << "TTP_Form3";
    }
    void everyWindowCarriesTheProgramsIcon()
    {
        QFETCH(QString, kind);
        fx = std::make_unique<ArchiveFixture>();
        std::unique_ptr<QWidget> window;
        if (kind == "TMain_Form")
            window = std::make_unique<TMain_Form>();
        else if (kind == "TRead_Form")
            window = std::make_unique<TRead_Form>();
        else if (kind == "TTP_Form4")
            window = std::make_unique<TTP_Form4>();
        else
            window = std::make_unique<TTP_Form3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const QIcon icon = window->windowHandle()->icon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.cacheKey(), QApplication::windowIcon().cacheKey());
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage picture = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(picture.size(), QSize(size, size));
            // A picture, not an empty square.
            QVERIFY(picture.pixelColor(size / 2, size / 2).alpha() > 0);
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cradix"));
        const QString entry = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
        QVERIFY(QFile::exists(QStringLiteral(CRADIX_SOURCE_DIR "/resources/") + entry));
    }

    // What a screen reader says for a control: the read window's grids by their tab, the parents'
    // message in the side panel, and the line typed into a choice box that takes typing by the box's
    // label.
    void screenReadersNameEveryControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const struct
        {
            const char *grid, *name;
        } grids[] = {
            {"DBGrid9", "生活日记列表"},  {"DBGrid2", "健康档案列表"},   {"DBGrid3", "宝宝账本列表"},
            {"DBGrid4", "宝宝之最列表"},  {"DBGrid5", "庆典记录列表"},   {"DBGrid10", "学前教育列表"},
            {"DBGrid13", "课业成绩列表"}, {"DBGrid6", "获奖记录列表"},   {"DBGrid1", "宝宝大事记列表"},
            {"DBGrid7", "家族大事记列表"}, {"DBGrid8", "社会大事记列表"},
        };
        for (const auto &grid : grids)
            QTest::addRow("read window %s", grid.grid) << "TRead_Form" << grid.grid << grid.name;
        QTest::newRow("the parents' message") << "TMain_Form" << "Memo9" << "父母寄语";
        QTest::newRow("the birth hour typed") << "TBirth_Form" << "ComboBox5" << "出生时辰：";
        QTest::newRow("an album typed") << "TForm47" << "ComboBox1" << "选择相册：";
    }
    void screenReadersNameEveryControl()
    {
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, name);
        fx = std::make_unique<ArchiveFixture>();
        std::unique_ptr<QWidget> window;
        if (kind == "TRead_Form")
            window = std::make_unique<TRead_Form>();
        else if (kind == "TMain_Form")
            window = std::make_unique<TMain_Form>();
        else if (kind == "TBirth_Form")
            window = std::make_unique<TBirth_Form>();
        else
            window = std::make_unique<TForm47>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QWidget *named = ::control<QWidget>(window.get(), control);
        // A choice box that takes typing gives the focus to the line typed into: that line is named.
        if (auto *box = qobject_cast<QComboBox *>(named)) {
            QVERIFY(box->isEditable());
            named = box->lineEdit();
        }
        QAccessibleInterface *said = QAccessible::queryAccessibleInterface(named);
        QVERIFY(said);
        QCOMPARE(said->text(QAccessible::Name), name);
    }

    // --- The side panel --------------------------------------------------------------------

    void sidePanelWithAnEmptyTable()
    {
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(messageOf(&window)->toPlainText().isEmpty());
        QVERIFY(avatarOf(&window)->pixmap().isNull());
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void sidePanelShowsAMessageOfSeveralLines()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->exec("INSERT INTO tb_Head (寄语) VALUES (?)",
                 {QStringLiteral("愿你健康快乐\r\n一天天长大\n爸爸妈妈爱你")});
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPlainTextEdit *memo = messageOf(&window);
        QCOMPARE(memo->toPlainText(), QStringLiteral("愿你健康快乐\n一天天长大\n爸爸妈妈爱你"));
        QCOMPARE(memo->document()->blockCount(), 3);
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
    }

    // The parents' message reads clearly: its text stands out from the panel it is written on by
    // at least 4.5 to 1, as the guidelines for readable text ask.
    void sidePanelMessageReadsClearly()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->exec("INSERT INTO tb_Head (寄语) VALUES (?)",
                 {QStringLiteral("愿你健康快乐地长大，爸爸妈妈永远爱你！")});
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPlainTextEdit *memo = messageOf(&window);
        const QImage shown = memo->viewport()->grab().toImage();
        // The panel is the colour most of the picture has; the text is the colour farthest from it
        // (the middle of a bold stroke, where nothing is blended).
        QHash<QRgb, int> counts;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                ++counts[shown.pixel(x, y)];
        }
        QRgb panel = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(panel))
                panel = it.key();
        }
        double best = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, contrastRatio(QColor(panel), QColor(it.key())));
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(best, 0, 'f', 2)));
    }

    void sidePanelReportsAnAvatarThatIsNotAJpeg()
    {
        fx = std::make_unique<ArchiveFixture>();
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)",
                 {QByteArray("\x89PNG\r\n\x1a\nnot a jpeg at all"), QStringLiteral("寄语照常显示")});
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isVisible());
        QVERIFY(avatarOf(&window)->pixmap().isNull());
        QCOMPARE(messageOf(&window)->toPlainText(), QStringLiteral("寄语照常显示"));
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Error);
        QVERIFY(shown[0].text.contains(QStringLiteral("JPEG")));
    }

    void sidePanelFitsTheAvatar_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("tenTabs");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("large, ten-tab window") << QSize(1600, 1200) << true << QSize(210, 157);
        QTest::newRow("large, base window") << QSize(1600, 1200) << false << QSize(216, 162);
        QTest::newRow("tall, base window") << QSize(300, 900) << false << QSize(72, 218);
        QTest::newRow("small keeps its size") << QSize(120, 80) << true << QSize(120, 80);
    }
    void sidePanelFitsTheAvatar()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, tenTabs);
        QFETCH(QSize, shown);
        fx = std::make_unique<ArchiveFixture>();
        const QByteArray jpeg = makeJpeg(picture.width(), picture.height());
        QVERIFY(!jpeg.isEmpty());
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, '')", {jpeg});
        std::unique_ptr<TTP_Form01> window(tenTabs ? new TMain_Form : new TTP_Form01);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QLabel *avatar = avatarOf(window.get());
        QCOMPARE(avatar->pixmap().size(), shown);
        QCOMPARE(avatar->alignment(), Qt::AlignCenter);
    }

    void sidePanelIsFilledAgainAtEveryShowing()
    {
        fx = std::make_unique<ArchiveFixture>();
        TMain_Form window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(messageOf(&window)->toPlainText().isEmpty());
        window.hide();
        fx->exec("INSERT INTO tb_Head (头像, 寄语) VALUES (?, ?)",
                 {makeJpeg(40, 30), QStringLiteral("新的寄语")});
        window.show();
        QCOMPARE(messageOf(&window)->toPlainText(), QStringLiteral("新的寄语"));
        QCOMPARE(avatarOf(&window)->pixmap().size(), QSize(40, 30));
    }
};

CRADIX_TEST_MAIN(TestApp)
#include "test_app.moc"
