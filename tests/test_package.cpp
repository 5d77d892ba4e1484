// The Debian package: built from this build tree with CPack, unpacked into a temporary root with
// dpkg -x, checked as Debian's own tools check a package, and its program started from there as a
// user of the machine starts an installed program, with a home folder of its own.
#include "support/Files.h"
#include "support/Processes.h"
#include "support/TestMain.h"

#include "ArchiveBuilder.h"
#include "core/ArchiveCheck.h"
#include "core/ReadOnlyArchive.h"
#include "core/ScopedConnection.h"
#include "core/Sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace cradix;

namespace {

const QString Version = QStringLiteral(CRADIX_VERSION);

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString both(const ProgramRun &run)
{
    return QString::fromUtf8(run.output + run.errors);
}

// One value read from an archive through a read-only connection of the test's own.
QVariant valueIn(const QString &path, const QString &sql)
{
    ReadOnlyArchive archive(path);
    QSqlQuery query = sql::run(archive.database(), sql);
    return query.next() ? query.value(0) : QVariant();
}

// Writes to an archive as the program's saves do, through a connection of the test's own.
void writeInto(const QString &path, const QString &statement, const QVariantList &values)
{
    const ScopedConnection connection(QStringLiteral("package-test"), path, ScopedConnection::Access::ReadWrite);
    QSqlQuery query = sql::prepare(connection.database(), statement);
    sql::bindAndRun(query, values);
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_package; // the .deb file
    QString m_root;    // where it was unpacked

    QString usr(const QString &path) const { return m_root + QStringLiteral("/usr/") + path; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        const QString output = m_work.filePath(QStringLiteral("package"));
        const ProgramRun cpack = runProgram(
            QStringLiteral(CRADIX_CPACK),
            {QStringLiteral("--config"), QStringLiteral(CRADIX_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), output},
            {.timeoutMs = 600000});
        QVERIFY2(cpack.finished && cpack.exitCode == 0, qPrintable(both(cpack)));
        const QStringList packages = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(packages.size(), 1);
        m_package = QDir(output).filePath(packages.first());
        QVERIFY2(packages.first().startsWith(QStringLiteral("cradix_") + Version + u'_'), qPrintable(packages.first()));

        m_root = m_work.filePath(QStringLiteral("root"));
        const ProgramRun unpack = runProgram(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_package, m_root});
        QVERIFY2(unpack.finished && unpack.exitCode == 0, qPrintable(both(unpack)));
    }

    // Exactly the program, the archive builder, the shipped data, the menu entry, the icons, the
    // AppStream description, the manual pages, the licence and the changelog.
    void thePackageHoldsWhatAnInstalledProgramNeeds()
    {
        QStringList expected = {
            "usr/bin/cradix",
            "usr/bin/cradix-mkdb",
            "usr/share/applications/cradix.desktop",
            "usr/share/cradix/cradix.ini",
            "usr/share/cradix/tip.ini",
            "usr/share/doc/cradix/changelog.gz",
            "usr/share/doc/cradix/copyright",
            "usr/share/icons/hicolor/scalable/apps/cradix.svg",
            "usr/share/man/man1/cradix-mkdb.1.gz",
            "usr/share/man/man1/cradix.1.gz",
            "usr/share/metainfo/org.cradix.cradix.metainfo.xml",
        };
        if (CRADIX_PNG_ICONS) {
            for (int size : {16, 24, 32, 48, 64, 128, 256})
                expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/cradix.png").arg(size);
        }
        expected.sort();
        QStringList files;
        QDirIterator it(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_root).relativeFilePath(it.next());
        files.sort();
        QCOMPARE(files, expected);
        // The installed copies are the project's own files.
        QCOMPARE(readBytes(usr("share/cradix/tip.ini")), readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/data/tip.ini")));
        QCOMPARE(readBytes(usr("share/cradix/cradix.ini")),
                 readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/data/cradix.ini")));
    }

    // The control file: the version of the build, and the packages the program needs to run, worked
    // out from the libraries it links, with what it loads or reads at run time beside them.
    void theControlNamesTheVersionAndTheDependencies()
    {
        const ProgramRun fields = runProgram(QStringLiteral("dpkg-deb"),
                                             {QStringLiteral("-f"), m_package, QStringLiteral("Package"),
                                              QStringLiteral("Version"), QStringLiteral("Depends")});
        QVERIFY2(fields.finished && fields.exitCode == 0, qPrintable(both(fields)));
        const QString control = QString::fromUtf8(fields.output);
        QVERIFY2(control.contains(QStringLiteral("Package: cradix\n")), qPrintable(control));
        QVERIFY2(control.contains(QStringLiteral("Version: ") + Version + u'\n'), qPrintable(control));
        // Each entry without its version condition: "libqt6core6 (>= 6.4.0)" reads "libqt6core6".
        QStringList depends;
        for (const QString &entry : control.section(QStringLiteral("Depends: "), 1).trimmed().split(QStringLiteral(", ")))
            depends << QString(entry).remove(QRegularExpression(QStringLiteral(" \\([^)]*\\)")));
        for (const char *package : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6sql6", "libqt6charts6",
                                    "libturbojpeg0", "libstdc++6", "libqt6sql6-sqlite",
                                    "fonts-wqy-microhei | fonts-noto-cjk"})
            QVERIFY2(depends.contains(QString::fromLatin1(package)), qPrintable(package + (": " + depends.join(", "))));
    }

    // Debian's own check of a package finds no error; its warnings are shown in the log.
    void lintianFindsNoError()
    {
        const ProgramRun lintian = runProgram(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), m_package},
                                              {.timeoutMs = 600000});
        QVERIFY2(lintian.finished, "lintian did not run: it is in test.sh's list of packages");
        const QString said = both(lintian);
        if (!said.trimmed().isEmpty())
            qInfo().noquote() << "lintian:\n" << said;
        QVERIFY2(lintian.exitCode == 0, qPrintable(said));
        QVERIFY2(!said.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)),
                 qPrintable(said));
    }

    // The menu entry and the AppStream description pass their validators; so does the description a
    // build with a web address makes, which names the screenshots of packaging/screenshots/.
    void theDescriptionsValidate()
    {
        const ProgramRun desktop
            = runProgram(QStringLiteral("desktop-file-validate"), {usr("share/applications/cradix.desktop")});
        QVERIFY2(desktop.finished && desktop.exitCode == 0 && both(desktop).trimmed().isEmpty(), qPrintable(both(desktop)));

        const QString withAddress = QStringLiteral(CRADIX_METAINFO_WITH_ADDRESS);
        for (const QString &metainfo : {usr("share/metainfo/org.cradix.cradix.metainfo.xml"), withAddress}) {
            const ProgramRun appstream = runProgram(QStringLiteral("appstreamcli"),
                                                    {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
            QVERIFY2(appstream.finished && appstream.exitCode == 0, qPrintable(metainfo + u'\n' + both(appstream)));
            // Warnings fail the validation; nothing but the summary line and pedantic remarks is left.
            QVERIFY2(!both(appstream).contains(QRegularExpression(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption)),
                     qPrintable(both(appstream)));
        }
        const QString text = QString::fromUtf8(readBytes(withAddress));
        const QRegularExpression image(QStringLiteral("<image>https://example.org/cradix/screenshots/([^<]+)</image>"));
        int named = 0;
        for (auto match = image.globalMatch(text); match.hasNext(); ++named) {
            const QString file = match.next().captured(1);
            QVERIFY2(QFileInfo(QStringLiteral(CRADIX_SOURCE_DIR "/packaging/screenshots/") + file).isFile(), qPrintable(file));
        }
        QVERIFY(named >= 2);
        // Captions in both languages, the licence, the content rating and the release of this build.
        QVERIFY(text.contains(QStringLiteral("<caption xml:lang=\"zh_CN\">")));
        QVERIFY(text.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));
        QVERIFY(text.contains(QStringLiteral("<content_rating type=\"oars-1.1\"/>")));
        QVERIFY(text.contains(QStringLiteral("<release version=\"") + Version + u'"'));
    }

    // The changelog's newest entry is this version; the licence named is the one the project carries.
    void theChangelogAndTheLicenceMatchTheProject()
    {
        const ProgramRun changelog = runProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), usr("share/doc/cradix/changelog.gz")});
        QVERIFY2(changelog.finished && changelog.exitCode == 0, qPrintable(both(changelog)));
        QVERIFY2(changelog.output.startsWith("cradix (" + Version.toUtf8() + ") "), changelog.output.left(80).constData());
        const QString copyright = QString::fromUtf8(readBytes(usr("share/doc/cradix/copyright")));
        QVERIFY(copyright.contains(QStringLiteral("Files: *\n")));
        QVERIFY(copyright.contains(QStringLiteral("License: GPL-3+\n")));
        QVERIFY(readBytes(QStringLiteral(CRADIX_SOURCE_DIR "/COPYING")).contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
    }

    // The installed program, started by a user with a home folder of their own: its first start makes
    // ~/Cradix with a complete archive and the installed copies of cradix.ini and tip.ini; a later
    // start keeps what was saved; the first start of another version brings the reference content up
    // to date, keeps the records and backs the archive up first.
    void theInstalledProgramKeepsEachUsersArchive()
    {
        const QString home = m_work.filePath(QStringLiteral("home of a user"));
        QVERIFY(QDir().mkpath(home));
        const QString folder = home + QStringLiteral("/Cradix");
        const QString archive = folder + QStringLiteral("/Data/tavlo.mdb");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("CRADIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("CRADIX_SKIP_START_BACKUP"), QStringLiteral("1"));
        const auto start = [&] {
            const ProgramRun run = runProgram(usr(QStringLiteral("bin/cradix")), {}, {.environment = environment});
            QVERIFY2(run.finished && run.exitCode == 0 && run.output.contains("painted"), qPrintable(both(run)));
        };

        // The first start: the tips are shown first, the folder is laid out before them.
        start();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ArchiveCheck::problemWith(archive, ArchiveBuilder::expectedSchema()), QString());
        // The installed tips, of which the first start showed the first (the tip window moves curtip on).
        const QByteArray laidOutTips = readBytes(folder + QStringLiteral("/tip.ini"));
        const QByteArray installedTips = readBytes(usr(QStringLiteral("share/cradix/tip.ini")));
        QVERIFY(installedTips.contains("curtip=0\n"));
        QVERIFY2(laidOutTips.contains("curtip=1\n"), laidOutTips.constData());
        QVERIFY(laidOutTips.contains("showtip=1\n"));
        const qsizetype tipTexts = installedTips.indexOf("[tiptext]");
        QVERIFY(tipTexts > 0);
        QCOMPARE(laidOutTips.mid(laidOutTips.indexOf("[tiptext]")), installedTips.mid(tipTexts));
        QCOMPARE(readBytes(folder + QStringLiteral("/cradix.ini")), readBytes(usr(QStringLiteral("share/cradix/cradix.ini"))));
        QCOMPARE(valueIn(archive, QStringLiteral("SELECT count(*) FROM tb_Diary")).toInt(), 0);

        // A record saved, and the tips turned off, so that the next start opens the archive.
        writeInto(archive, QStringLiteral("INSERT INTO tb_Diary (类别, 日期, 日记正文) VALUES (?, ?, ?)"),
                  {QStringLiteral("生活日记"), QStringLiteral("2009年08月16日"), QStringLiteral("第一天的日记")});
        QByteArray tips = laidOutTips;
        writeFile(folder + QStringLiteral("/tip.ini"), tips.replace("showtip=1", "showtip=0"));

        start();
        if (QTest::currentTestFailed())
            return;
        // The program left the archive closed cleanly (no log beside it) and remembered its version;
        // looked at before the test's own read-only connections, which leave SQLite's files behind.
        QCOMPARE(QDir(folder + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden).join(QStringLiteral(", ")),
                 QStringLiteral("reference-version, tavlo.mdb"));
        QCOMPARE(readBytes(folder + QStringLiteral("/Data/reference-version")), Version.toUtf8() + '\n');
        QCOMPARE(valueIn(archive, QStringLiteral("SELECT 日记正文 FROM tb_Diary")).toString(), QStringLiteral("第一天的日记"));
        QCOMPARE(valueIn(archive, QStringLiteral("SELECT count(*) FROM tb_Diary")).toInt(), 1);

        // An archive whose reference content an older version brought up to date.
        writeFile(folder + QStringLiteral("/Data/reference-version"), "0.9.0.0\n");
        writeInto(archive, QStringLiteral("UPDATE tb_Family SET 类别 = ? WHERE rowid = 1"), {QStringLiteral("旧版的家族")});
        start();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(valueIn(archive, QStringLiteral("SELECT 类别 FROM tb_Family WHERE rowid = 1")).toString(),
                 QStringLiteral("祖父家族"));
        QCOMPARE(valueIn(archive, QStringLiteral("SELECT 日记正文 FROM tb_Diary")).toString(), QStringLiteral("第一天的日记"));
        QCOMPARE(readBytes(folder + QStringLiteral("/Data/reference-version")), Version.toUtf8() + '\n');
        const QStringList backups = QDir(folder + QStringLiteral("/Data/backup")).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        const QString backup = folder + QStringLiteral("/Data/backup/") + backups.first();
        QCOMPARE(valueIn(backup, QStringLiteral("SELECT 类别 FROM tb_Family WHERE rowid = 1")).toString(),
                 QStringLiteral("旧版的家族"));
        QCOMPARE(valueIn(backup, QStringLiteral("SELECT 日记正文 FROM tb_Diary")).toString(), QStringLiteral("第一天的日记"));
    }
};

CRADIX_TEST_MAIN(TestPackage)
#include "test_package.moc"
