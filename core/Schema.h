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

// Reference tables: delivered filled by the archive builder and only read by the program.
inline constexpr char Standard[] = "tb_standard";
inline constexpr char Family[] = "tb_Family";
inline constexpr char Pregnancy[] = "tb_Pregnant";
inline constexpr char Naming[] = "tb_Name";
inline constexpr char BabyCare[] = "tb_Tavlo";
inline constexpr char Months[] = "tb_Months";
inline constexpr char Birthday[] = "tb_Birthday";

// Columns.
inline constexpr char KeyColumn[] = "RowKey"; // identifies a row of a user table; never shown
inline constexpr char Category[] = "类别";    // the fixed category value each entry window writes
inline constexpr char ReadingHint[] = "提示"; // the reading hint shown as a grid's last column
inline constexpr char Date[] = "日期";

// Every table of the archive, user tables first.
inline constexpr const char *AllTables[] = {
    Diary,     Physical,   Disease,    Hurt,    Accounts,    Best,         Celebration,
    Interest,  Education,  ExamTotals, Rewards, ChildEvents, FamilyEvents, SocietyEvents,
    Birthdate, FamilyTree, Photo,      Video,   Head,        Standard,     Family,
    Pregnancy, Naming,     BabyCare,   Months,  Birthday,
};

} // namespace cradix::schema
