// cradix-mkdb: creates a new, empty archive with its reference content at the given path.
#include "ArchiveBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: cradix-mkdb <path of the new archive>\n";
        return 2;
    }
    try {
        ArchiveBuilder::build(args[1]);
    } catch (const std::exception &e) {
        err << QString::fromStdString(e.what()) << '\n';
        return 1;
    }
    return 0;
}
