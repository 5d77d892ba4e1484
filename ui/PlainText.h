#pragma once

#include <QString>

namespace cradix {

// Text a user typed or a file provided is shown as typed: a "<" is a character, never markup (a
// stored <img src="/dev/zero"> would otherwise be loaded, and hang the program). Labels that show
// such text are set to Qt::PlainText; tool tips and chart labels, which have no plain mode, get it
// escaped through these.

// A tool tip that shows `text` as typed, wrapped as Qt wraps long tips; empty for empty text.
QString plainToolTip(const QString &text);
// `text` for a chart's legend, axis or title, which read their labels as markup.
QString chartLabel(const QString &text);

} // namespace cradix
