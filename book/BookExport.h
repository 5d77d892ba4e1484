#pragma once

#include "BookOptions.h"

#include <QString>

class QWidget;

namespace cradix::book {

// Writing a book from a window: the job runs on a thread of its own while a progress dialog
// (object name "BookProgress") names the chapter being written and offers to cancel; the window
// stays responsive. The finished book is put in place on the interface thread, and only when the
// user did not cancel first, so that a cancel always leaves no file. The outcome is told through
// the Prompter: where the book was saved, or why it was not (naming the file); a cancel says nothing.
class BookExport
{
public:
    enum class Outcome { Written, Cancelled, Failed };

    static Outcome run(QWidget *parent, const QString &target, const BookOptions &options);
};

} // namespace cradix::book
