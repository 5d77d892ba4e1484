#pragma once

#include <QString>
#include <QUrl>

namespace cradix {

// The addresses of the program's maker: the update page, the prenatal-music page and the feedback
// e-mail address. They live in cradix.ini in the program folder, which whoever packages the program
// fills in; the project itself ships the file with empty values. An empty or unusable address
// stays empty here, and whatever would use it is left out.
struct ProgramLinks
{
    QUrl updatePage;
    QUrl musicPage;
    QString feedbackEmail;

    // AppFolder() + "cradix.ini".
    static QString fileName();
    // Reads the file; a missing file gives empty addresses.
    static ProgramLinks read();
};

} // namespace cradix
