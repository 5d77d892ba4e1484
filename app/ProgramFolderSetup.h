#pragma once

#include <QString>

namespace cradix {

// What a start does to its program folder once it holds the folder's lock, beside opening the
// archive. On the first start of an installed program it lays the folder out: the archive, made from
// the schema and reference content built into the program, and cradix.ini and tip.ini from the
// installed copies. On the first start of a new version it brings the archive's reference tables (the
// handbooks, the growth figures, the family branches, the immunisation schedule, the milestone windows)
// up to the content that version ships and adds the tables that version brought, as
// `cradix-mkdb --refresh-reference` does. Nothing here shows anything: notice() is what the main
// window's status bar says about it.
class ProgramFolderSetup
{
public:
    struct Places
    {
        QString folder;        // the program folder (AppFolder())
        QString installedData; // the installed cradix.ini and tip.ini (installedDataFolder())
        bool laysOut = true;   // false for a portable folder: whoever made it lays it out
    };
    // The places of this run: AppFolder(), the installed data, and whether the folder is portable.
    static Places placesOfThisRun();
    // share/cradix of the installation the running program belongs to, found from the executable's
    // folder (bin/../share/cradix), so that a package installed anywhere finds its own copies.
    static QString installedDataFolder();

    explicit ProgramFolderSetup(Places places = placesOfThisRun());

    // Lays out the program folder where it is not laid out yet. Copies cradix.ini and tip.ini where
    // they are missing (the installed copies, or the ones built into the program when none are
    // installed); an existing copy is kept, and a copy that fails is logged and left out (the program
    // says what it misses later). Makes the archive Data/tavlo.mdb when there is none and there never
    // was one: a folder that holds backups, a left-over log or copies of an earlier archive gets no
    // new archive beside them, and a file in the archive's place, damaged or not, is never replaced.
    // Throws Error when the archive cannot be made; nothing half-made is left behind.
    void layOut();

    // Once per program version: when the archive's reference content was last brought up to another
    // version (or never), brings it up to the shipped content with ArchiveBuilder::refreshReference
    // (the checks first: a damaged archive is refused and left as it is; a backup before it writes),
    // then remembers `version`. Runs after the data module has connected the archive, which has
    // handled a log left beside it. Never throws: a refusal is logged and said in notice(), and the
    // next start tries again. Does nothing for an empty version.
    void refreshReference(const QString &version);

    // The file in which the folder remembers the version whose reference content its archive holds:
    // Data/reference-version beside the archive. A restore removes it, so that the restored archive
    // is brought up to date at the start that follows.
    static QString versionFileName(const QString &folder);
    static void forgetVersion(const QString &folder);

    struct Notice
    {
        QString text;   // one line for the status bar; empty: nothing to say
        QString detail; // the whole story, for its tool tip
    };
    const Notice &notice() const { return m_notice; }

private:
    QString archivePath() const;
    void copyShipped(const QString &name) const;
    void say(const QString &text, const QString &detail);

    Places m_places;
    Notice m_notice;
};

} // namespace cradix
