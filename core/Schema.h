#pragma once

// The names of the archive's tables and of the columns that many tables share, for code that
// names them outside a descriptor table. The tables themselves are created from data/schema.sql;
// a test checks that every name here and in every descriptor exists in the built archive.
namespace cradix::schema {

// User tables: the program appends, edits and deletes their rows.
inline constexpr char Diary[] = "tb_Diary";
inline constexpr char Physical[] = "tb_Physical";
inline constexpr char Disease[] = "tb_Disease";
inline constexpr char Hurt[] = "tb_Hurt";
inline constexpr char Accounts[] = "tb_Accounts";
inline constexpr char Best[] = "tb_Best";
inline constexpr char Celebration[] = "tb_Celebration";
inline constexpr char Interest[] = "tb_Interest";
inline constexpr char Education[] = "tb_Education";
inline constexpr char ExamTotals[] = "DaKaochengji";
inline constexpr char Rewards[] = "tb_Rewards";
inline constexpr char ChildEvents[] = "tb_TavloMemorabilia";
inline constexpr char FamilyEvents[] = "tb_FamiliaMemorabilia";
inline constexpr char SocietyEvents[] = "tb_SocietyMemorabilia";
inline constexpr char Birthdate[] = "tb_Birthdate";
inline constexpr char FamilyTree[] = "tb_Familytree";
inline constexpr char Photo[] = "tb_Photo";
inline constexpr char Video[] = "tb_video";
inline constexpr char Head[] = "tb_Head";
inline constexpr char Vaccination[] = "tb_Vaccination";
inline constexpr char Milestone[] = "tb_Milestone";

// Reference tables: delivered filled by the archive builder and only read by the program.
inline constexpr char Standard[] = "tb_standard";
inline constexpr char Family[] = "tb_Family";
inline constexpr char Pregnancy[] = "tb_Pregnant";
inline constexpr char Naming[] = "tb_Name";
inline constexpr char BabyCare[] = "tb_Tavlo";
inline constexpr char Months[] = "tb_Months";
inline constexpr char Birthday[] = "tb_Birthday";
inline constexpr char VaccineSchedule[] = "tb_VaccineSchedule";
inline constexpr char MilestoneWindows[] = "tb_MilestoneWindow";

// Columns.
inline constexpr char KeyColumn[] = "RowKey"; // identifies a row of a user table; never shown
inline constexpr char Category[] = "类别";    // the fixed category value each entry window writes
inline constexpr char ReadingHint[] = "提示"; // the reading hint shown as a grid's last column
inline constexpr char Date[] = "日期";

// The tables a file must hold to be an archive at all: every archive since the first version holds
// them, user tables first. The connection, the checks before a write or a backup, the restore and
// the refresh refuse a file that lacks one of them.
inline constexpr const char *RequiredTables[] = {
    Diary,     Physical,   Disease,    Hurt,    Accounts,    Best,         Celebration,
    Interest,  Education,  ExamTotals, Rewards, ChildEvents, FamilyEvents, SocietyEvents,
    Birthdate, FamilyTree, Photo,      Video,   Head,        Standard,     Family,
    Pregnancy, Naming,     BabyCare,   Months,  Birthday,
};

// The tables later versions added, in the order data/schema.sql creates them. An archive made
// before holds none of them, and is an archive all the same: the reference refresh that the first
// start of a newer version runs (ArchiveBuilder::refreshReference) creates the missing ones, and
// fills those that hold reference content. Code that reads them meets an archive without them
// until then (a refresh postponed or refused, a folder that cannot be written).
inline constexpr const char *AddedTables[] = {
    Vaccination,
    Milestone,
    VaccineSchedule,
    MilestoneWindows,
};

// The version of the archive's tables, kept in the archive's PRAGMA user_version. Archives of the
// first version hold only RequiredTables and 0 there (nothing was kept then); version 2 adds the
// vaccinations, the milestones and their reference tables. The builder writes it into a new
// archive; the refresh raises it once it has added what the version adds, and never lowers it.
inline constexpr int Version = 2;

} // namespace cradix::schema
