#pragma once

#include <QString>
#include <QUrl>

namespace cradix {

// The program's outside addresses: the maker's update page, prenatal-music page and feedback
// e-mail address, and the page that looks up the eight characters of birth (生辰八字). They live in
// cradix.ini in the program folder, which whoever packages the program fills in; the project itself
// ships the file with empty values. An empty or unusable address stays empty here, and whatever
// would use it is left out.
struct ProgramLinks
{
    QUrl updatePage;
    QUrl musicPage;
    QString feedbackEmail;
    QUrl baziPage;

    // AppFolder() + "cradix.ini".
    static QString fileName();
    // Reads the file; a missing file gives empty addresses.
    static ProgramLinks read();
};

} // namespace cradix
