#pragma once

#include <QIcon>

// The pictures of the album browsers' items, drawn by the program.
namespace cradix::mediaicons {

// A photo whose own picture is not shown (yet): a framed landscape.
QIcon photo();
// A video: a strip of film with a play mark.
QIcon video();
// A photo whose file is missing or cannot be shown: the framed landscape, faded and crossed out.
QIcon unavailable();

} // namespace cradix::mediaicons
