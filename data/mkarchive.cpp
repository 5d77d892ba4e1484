// cradix-mkdb: creates a new, empty archive with its reference content at the given path.
#include "ArchiveBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char *const Usage = "usage: cradix-mkdb <path of the new archive>\n"
                          "Creates a new Cradix archive; an existing file is never overwritten.\n"
                          "A path that begins with \"-\" is refused: write it as ./-name.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        out << Usage;
        return 0;
    }
    // A missing path, extra arguments, or what looks like an option: nothing is created.
    if (args.size() != 2 || args[1].isEmpty() || args[1].startsWith(u'-')) {
        err << Usage;
        return 2;
    }
    try {
        cradix::ArchiveBuilder::build(args[1]);
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
