#pragma once

class QApplication;

namespace cradix {

// The look of every window: the built-in style sheet (fonts with CJK fallbacks, colours, borders),
// applied once at start.
void applyLook(QApplication &app);

} // namespace cradix
