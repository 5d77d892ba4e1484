// cradix-mkdb: creates a new, empty archive with its reference content at the given path, or brings
// the reference content of an existing archive up to date.
#include "ArchiveBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// Printed to standard output for --help or -h (exit 0), and to standard error after any argument
// list that is not understood (exit 2).
const char *const Usage
    = "usage: cradix-mkdb <path of the new archive>\n"
      "       cradix-mkdb --refresh-reference <path of an existing archive>\n"
      "Creates a new Cradix archive; an existing file is never overwritten.\n"
      "With --refresh-reference, brings the reference tables (handbooks, growth figures, family\n"
      "branches, the immunisation schedule, the milestone windows) of an existing archive up to the\n"
      "shipped content and adds the tables newer versions brought that it lacks, after backing the\n"
      "archive up into the backup folder beside it; no table is altered or dropped and the user's own\n"
      "records are never touched. A damaged archive is refused and left as it is (exit code 1).\n"
      "A path that begins with \"-\" is refused: write it as ./-name.\n";

// Accepts a non-empty path that does not start with "-". An option misspelled as a path is
// therefore never created as an archive, and "./-name" still passes because it starts with ".".
bool usablePath(const QString &path)
{
    return !path.isEmpty() && !path.startsWith(u'-');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Help is given only when the flag is the sole argument; "-h" followed by anything else is
    // refused below as a path.
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        out << Usage;
        return 0;
    }
    // A refresh needs exactly three arguments. A refresh whose path starts with "-" falls through
    // to the size test below and is refused with exit code 2.
    if (args.size() == 3 && args[1] == QLatin1String("--refresh-reference") && usablePath(args[2])) {
        try {
            const auto result = cradix::ArchiveBuilder::refreshReference(args[2]);
            // A postponed refresh reports only its message and still exits 0, ahead of any change
            // report.
            if (!result.postponed.isEmpty()) {
                out << result.postponed << '\n';
            } else if (!result.changed()) {
                out << "参考资料已是最新：" << QDir::toNativeSeparators(args[2]) << '\n';
            } else {
                if (!result.addedTables.isEmpty())
                    out << "已添加数据表（" << result.addedTables.join(QStringLiteral("、")) << "）："
                        << QDir::toNativeSeparators(args[2]) << '\n';
                if (!result.refreshedTables.isEmpty())
                    out << "已更新参考资料（" << result.refreshedTables.join(QStringLiteral("、")) << "）："
                        << QDir::toNativeSeparators(args[2]) << '\n';
                // changed() was true, yet no table was added or refreshed, so only the archive's
                // version record moved.
                if (result.addedTables.isEmpty() && result.refreshedTables.isEmpty())
                    out << "已更新档案的版本记录：" << QDir::toNativeSeparators(args[2]) << '\n';
                out << "更新前的档案已备份为：" << QDir::toNativeSeparators(result.backupPath) << '\n';
            }
        } catch (const cradix::Error &error) {
            // Only cradix::Error is caught and turned into exit code 1; any other exception leaves
            // main uncaught.
            err << error.text() << '\n';
            return 1;
        }
        return 0;
    }
    // A missing path, extra arguments, or what looks like an option: nothing is created.
    if (args.size() != 2 || !usablePath(args[1])) {
        err << Usage;
        return 2;
    }
    try {
        cradix::ArchiveBuilder::build(args[1]);
    } catch (const cradix::Error &error) {
        err << error.text() << '\n';
        return 1;
    }
    return 0;
}
