#include "WindowRegistry.h"

#include "TForm37.h"

#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "book/TBook_Form.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "entry/EditArchiveTabs.h"
#include "entry/EntryWindowForms.h"
#include "entry/TBirth_Form.h"
#include "entry/TDisease_Form.h"
#include "entry/TEdu_Form.h"
#include "entry/TForm23.h"
#include "entry/TForm32.h"
#include "entry/THurt_Form.h"
#include "entry/TSet_Form.h"
#include "family/FamilyBranches.h"
#include "family/TFamilytree_Form.h"
#include "family/TTP_Form27.h"
#include "family/TTP_Form43.h"
#include "media/LinkDialog.h"
#include "media/LinkDialogs.h"
#include "media/MediaWindows.h"
#include "media/TPhotoViewer_Form.h"
#include "media/TTimeline_Form.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"
#include "reading/TSearch_Form.h"
#include "reading/TreeReaders.h"
#include "reference/Handbooks.h"
#include "reference/TForm25.h"
#include "ui/TTP_Form4.h"

#include <QSqlRecord>

#include <type_traits>

namespace cradix {

namespace {

// A switch window belongs to the application, not to its caller, so that hiding the caller
// leaves it on screen; a tree-reading window is only placed over its caller.
template<class Window>
QWidget *switchWindow(QWidget *caller)
{
    if constexpr (std::is_base_of_v<TTP_Form4, Window>)
        return new Window(caller);
    else
        return new Window;
}

template<class Window>
QWidget *modalWindow(QWidget *caller)
{
    return new Window(caller);
}

void receivePhotos(QWidget *window, const QVariant &payload)
{
    if (auto *viewer = qobject_cast<TPhotoViewer_Form *>(window))
        viewer->setPhotos(payload.value<PhotoSelection>());
}

constexpr auto Works = ItemState::Works;
constexpr auto Disabled = ItemState::Disabled;
constexpr auto Hidden = ItemState::Hidden;

// The entry windows hide the reading and family items and disable the settings.
constexpr OwnItemStates EntryWindowItems{
    .N2 = Hidden, .N3 = Hidden, .N5 = Hidden, .N6 = Hidden, .N25 = Disabled};

// The forms that correct stored records: the edit-archive tab of the record's kind (1 … 10), the
// entry windows' forms, the family branch the relative belongs to, the link dialog of what a link
// points to.
template<int Tab>
const FormDescriptor *editTab(const QSqlRecord &)
{
    return &editArchiveTabs().at(Tab - 1);
}
template<HealthRecord Record>
const FormDescriptor *healthRecord(const QSqlRecord &)
{
    return &healthRecordWindow(Record).form;
}
const FormDescriptor *exam(const QSqlRecord &)
{
    return &examForm();
}
const FormDescriptor *relative(const QSqlRecord &row)
{
    const QString branch = row.value(QString(schema::Category)).toString();
    for (int i = 0; i < family::BranchCount; ++i) {
        if (family::branches().at(i).name == branch)
            return &family::memberForm(i);
    }
    return nullptr; // a branch no tab of the member window holds
}

// Whether a table holds a record whose `column` is `value`.
bool holds(const char *table, const char *column, const QString &value)
{
    return DM
        ->selectValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                          .arg(sql::quoteIdentifier(QString::fromUtf8(table)),
                               sql::quoteIdentifier(QString::fromUtf8(column))),
                      {value})
        .toBool();
}

// A link row says what it points to: a diary day by its date, a best by its age band, a
// celebration or a memorable event by its title (the kind whose table holds the title; a title no
// table holds is taken for a memorable event of the child, whose dialog then names the mismatch).
template<Media Kind>
const FormDescriptor *link(const QSqlRecord &row)
{
    const bool photo = Kind == Media::Photo;
    const QString event = row.value(QStringLiteral("事件")).toString();
    QString dialog;
    if (event.trimmed().isEmpty() && !row.value(QStringLiteral("日期")).toString().trimmed().isEmpty())
        dialog = photo ? "TForm41" : "TForm42";
    else if (!row.value(QStringLiteral("年龄段")).toString().trimmed().isEmpty())
        dialog = photo ? "TForm48" : "TForm51";
    else if (holds(schema::Celebration, "庆典日名称", event))
        dialog = photo ? "TForm49" : "TForm50";
    else if (holds(schema::FamilyEvents, "事件标题", event))
        dialog = photo ? "TForm46" : "TForm52";
    else if (holds(schema::SocietyEvents, "事件标题", event))
        dialog = photo ? "TForm47" : "TForm53";
    else
        dialog = photo ? "TForm44" : "TForm45";
    return &linkDialog(dialog).form;
}

} // namespace

const QList<WindowKind> &windowRegistry()
{
    // clang-format off
    static const QList<WindowKind> registry = {
        // The edit-archive window, the hub of entry. Closing it ends the program.
        {.kind = "TMain_Form",
         .items = {.N2 = Works, .N3 = Disabled, .N5 = Works, .N6 = Disabled, .N25 = Works}},

        // Entry windows, opened from the edit-archive window.
        {.kind = "TBirth_Form", .openedBy = {{"TMain_Form", "N2"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems, .make = switchWindow<TBirth_Form>},
        {.kind = "TForm23", .how = Opening::Modal, .openedBy = {{"TBirth_Form", "SpeedButton2"}},
         .make = modalWindow<TForm23>},
        {.kind = "TFamilytree_Form", .openedBy = {{"TMain_Form", "N5"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems, .make = switchWindow<TFamilytree_Form>},
        // Each save of the settings shows the stored values in a fresh window in its place.
        {.kind = "TSet_Form",
         .openedBy = {{"TMain_Form", "N25"}, {"TSet_Form", "Button2"}, {"TSet_Form", "Button3"}},
         .returnsTo = "TMain_Form",
         .items = {.N2 = Disabled, .N3 = Disabled, .N5 = Disabled, .N6 = Disabled, .N25 = Disabled},
         .make = switchWindow<TSet_Form>},
        {.kind = "TDisease_Form", .openedBy = {{"TMain_Form", "SpeedButton1"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems, .make = switchWindow<TDisease_Form>},
        {.kind = "THurt_Form", .openedBy = {{"TMain_Form", "SpeedButton2"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems, .make = switchWindow<THurt_Form>},
        {.kind = "TEdu_Form", .openedBy = {{"TMain_Form", "SpeedButton4"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems, .make = switchWindow<TEdu_Form>},

        // The link dialogs of the edit-archive tabs.
        {.kind = "TForm41", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton8"}},
         .make = modalWindow<TForm41>},
        {.kind = "TForm42", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton7"}},
         .make = modalWindow<TForm42>},
        {.kind = "TForm48", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton10"}},
         .make = modalWindow<TForm48>},
        {.kind = "TForm51", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton9"}},
         .make = modalWindow<TForm51>},
        {.kind = "TForm49", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton12"}},
         .make = modalWindow<TForm49>},
        {.kind = "TForm50", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton11"}},
         .make = modalWindow<TForm50>},
        {.kind = "TForm44", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton14"}},
         .make = modalWindow<TForm44>},
        {.kind = "TForm45", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton13"}},
         .make = modalWindow<TForm45>},
        {.kind = "TForm46", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton16"}},
         .make = modalWindow<TForm46>},
        {.kind = "TForm52", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton15"}},
         .make = modalWindow<TForm52>},
        {.kind = "TForm47", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton5"}},
         .make = modalWindow<TForm47>},
        {.kind = "TForm53", .how = Opening::Modal, .openedBy = {{"TMain_Form", "SpeedButton17"}},
         .make = modalWindow<TForm53>},

        // Reading: the read-text-archive window and what its tabs and menu open.
        {.kind = "TRead_Form", .openedBy = {{"TMain_Form", "N8"}}, .returnsTo = "TMain_Form", .backToMainBy = "N8",
         .items = {.N2 = Disabled, .N3 = Works, .N5 = Disabled, .N6 = Works, .N25 = Disabled},
         .make = switchWindow<TRead_Form>},
        {.kind = "TForm32", .openedBy = {{"TRead_Form", "N3"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TForm32>},
        {.kind = "TTP_Form27", .openedBy = {{"TRead_Form", "N6"}}, .returnsTo = "TRead_Form",
         .items = EntryWindowItems, .make = switchWindow<TTP_Form27>},
        {.kind = "TTP_Form43", .openedBy = {{"TTP_Form27", "Button1"}}, .returnsTo = "TTP_Form27",
         .make = switchWindow<TTP_Form43>},
        {.kind = "TTP_Form10", .openedBy = {{"TRead_Form", "Button1"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form10>},
        {.kind = "TForm17", .openedBy = {{"TRead_Form", "Button4"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TForm17>},
        {.kind = "TOFA_Form", .openedBy = {{"TRead_Form", "Button5"}}, .returnsTo = "TRead_Form",
         .items = EntryWindowItems, .make = switchWindow<TOFA_Form>},
        {.kind = "TTP_Form14", .openedBy = {{"TRead_Form", "Button7"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form14>},
        {.kind = "TTP_Form15", .openedBy = {{"TRead_Form", "Button9"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form15>},
        {.kind = "TTP_Form26", .openedBy = {{"TRead_Form", "Button19"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form26>},
        {.kind = "TAnalyze_Form", .openedBy = {{"TRead_Form", "Button25"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TAnalyze_Form>},
        {.kind = "TTP_Form16", .openedBy = {{"TRead_Form", "Button11"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form16>},
        {.kind = "TTP_Form11", .openedBy = {{"TRead_Form", "Button13"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form11>},
        {.kind = "TTP_Form12", .openedBy = {{"TRead_Form", "Button15"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form12>},
        {.kind = "TTP_Form13", .openedBy = {{"TRead_Form", "Button17"}}, .returnsTo = "TRead_Form",
         .make = switchWindow<TTP_Form13>},

        // The archive's time line, a reading mode of the read-text-archive window.
        {.kind = "TTimeline_Form", .openedBy = {{"TRead_Form", "TimelineItem"}}, .returnsTo = "TRead_Form",
         .items = EntryWindowItems, .make = switchWindow<TTimeline_Form>},

        // Searching the whole archive, from every window with the base menu; closing it shows the
        // window it was opened from again (the edit-archive window when that one is gone).
        {.kind = "TSearch_Form", .openedBy = {{AnyWindow, "SearchArchive"}}, .returnsTo = "TMain_Form",
         .items = EntryWindowItems,
         .make = switchWindow<TSearch_Form>},

        // Media: the list windows and the album browsers they open.
        {.kind = "TTP_Form29", .openedBy = {{"TMain_Form", "N35"}}, .returnsTo = "TMain_Form", .backToMainBy = "N8",
         .items = EntryWindowItems, .make = switchWindow<TTP_Form29>},
        {.kind = "TTP_Form30", .openedBy = {{"TMain_Form", "DV2"}}, .returnsTo = "TMain_Form", .backToMainBy = "N8",
         .items = EntryWindowItems, .make = switchWindow<TTP_Form30>},
        {.kind = "TPhoto_Form", .openedBy = {{"TTP_Form29", "Button1"}}, .returnsTo = "TTP_Form29",
         .make = switchWindow<TPhoto_Form>},
        {.kind = "TVideo_Form", .openedBy = {{"TTP_Form30", "Button1"}}, .returnsTo = "TTP_Form30",
         .make = switchWindow<TVideo_Form>},
        // The photo viewer, opened on a list of photos by a double click in the album browser or the
        // photo list, and by the photo button of a tree reader.
        {.kind = "TPhotoViewer_Form", .how = Opening::Modal,
         .openedBy = {{"TPhoto_Form", "ListView1"}, {"TTP_Form29", "DBGrid1"}, {"TTP_Form10", "SpeedButton1"},
                      {"TTP_Form11", "SpeedButton1"}, {"TTP_Form12", "SpeedButton1"}, {"TTP_Form13", "SpeedButton1"},
                      {"TTP_Form14", "SpeedButton1"}, {"TTP_Form15", "SpeedButton1"}, {"TTP_Form16", "SpeedButton1"}},
         .make = modalWindow<TPhotoViewer_Form>, .receive = receivePhotos},

        // Reference and help, modal in front of any window with the base menu.
        {.kind = "TTP_Form54", .how = Opening::Modal, .openedBy = {{AnyWindow, "N10"}}, .make = modalWindow<TTP_Form54>},
        {.kind = "TTP_Form55", .how = Opening::Modal, .openedBy = {{AnyWindow, "N11"}}, .make = modalWindow<TTP_Form55>},
        {.kind = "TTP_Form56", .how = Opening::Modal, .openedBy = {{AnyWindow, "N12"}}, .make = modalWindow<TTP_Form56>},
        {.kind = "TTP_Form57", .how = Opening::Modal, .openedBy = {{AnyWindow, "N15"}}, .make = modalWindow<TTP_Form57>},
        {.kind = "TForm25", .how = Opening::Modal, .openedBy = {{AnyWindow, "N22"}}, .make = modalWindow<TForm25>},
        {.kind = "TForm37", .how = Opening::Modal, .openedBy = {{AnyWindow, "N18"}}, .make = modalWindow<TForm37>},

        // The correction of a stored record, in front of the window that shows it: the navigation
        // makes it with the record's form from the record kinds below.
        {.kind = "TCorrect_Form", .how = Opening::Modal},
        // The archive as a printable book, from every window with the base menu.
        {.kind = "TBook_Form", .how = Opening::Modal, .openedBy = {{AnyWindow, "ExportBook"}},
         .make = modalWindow<TBook_Form>},
    };
    // clang-format on
    return registry;
}

const QList<RecordKind> &recordKinds()
{
    // clang-format off
    static const QList<RecordKind> kinds = {
        {.table = schema::Diary,         .reader = "TTP_Form10", .correctedBy = editTab<1>},
        {.table = schema::Physical,      .reader = "TForm17",    .correctedBy = editTab<2>},
        {.table = schema::Disease,       .reader = "TForm17",    .correctedBy = healthRecord<HealthRecord::Disease>},
        {.table = schema::Hurt,          .reader = "TForm17",    .correctedBy = healthRecord<HealthRecord::Injury>},
        {.table = schema::Accounts,      .reader = "TRead_Form", .correctedBy = editTab<3>},
        {.table = schema::Best,          .reader = "TTP_Form14", .correctedBy = editTab<4>},
        {.table = schema::Celebration,   .reader = "TTP_Form15", .correctedBy = editTab<5>},
        {.table = schema::Interest,      .reader = "TTP_Form26", .correctedBy = editTab<6>},
        {.table = schema::Education,     .reader = "TRead_Form", .correctedBy = exam},
        {.table = schema::Rewards,       .reader = "TTP_Form16", .correctedBy = editTab<7>},
        {.table = schema::ChildEvents,   .reader = "TTP_Form11", .correctedBy = editTab<8>},
        {.table = schema::FamilyEvents,  .reader = "TTP_Form12", .correctedBy = editTab<9>},
        {.table = schema::SocietyEvents, .reader = "TTP_Form13", .correctedBy = editTab<10>},
        {.table = schema::FamilyTree,    .reader = "TTP_Form43", .correctedBy = relative},
        {.table = schema::Photo,         .reader = "TTP_Form29", .correctedBy = link<Media::Photo>},
        {.table = schema::Video,         .reader = "TTP_Form30", .correctedBy = link<Media::Video>},
    };
    // clang-format on
    return kinds;
}

} // namespace cradix
