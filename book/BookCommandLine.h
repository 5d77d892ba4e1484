#pragma once

#include <QStringList>

// The book from the command line, without a window:
//   cradix --export-book FILE [--from YYYY-MM-DD] [--to YYYY-MM-DD]
// writes the same book as the window, from the archive of the program folder, read-only (so it may
// run beside the program), and exits 0; or exits non-zero with the reason on standard error:
// 1 when the book could not be written, 2 when the arguments are wrong.
namespace cradix::book {

inline constexpr char ExportBookOption[] = "--export-book";

// Whether the program's arguments ask for a book (argv[1] is --export-book).
bool asksForBook(int argc, char **argv);

// Writes the book the arguments (the program's, its name first) ask for; returns the exit code.
int exportFromCommandLine(const QStringList &arguments);

} // namespace cradix::book
