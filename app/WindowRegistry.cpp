#include "WindowRegistry.h"

#include "TForm37.h"

#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "entry/TBirth_Form.h"
#include "entry/TDisease_Form.h"
#include "entry/TEdu_Form.h"
#include "entry/TForm23.h"
#include "entry/TForm32.h"
#include "entry/THurt_Form.h"
#include "entry/TSet_Form.h"
#include "family/TFamilytree_Form.h"
#include "family/TTP_Form27.h"
#include "family/TTP_Form43.h"
#include "media/LinkDialogs.h"
#include "media/MediaWindows.h"
#include "media/TPhotoViewer_Form.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"
#include "reading/TreeReaders.h"
#include "reference/Handbooks.h"
#include "reference/TForm25.h"
#include "ui/TTP_Form4.h"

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
    };
    // clang-format on
    return registry;
}

} // namespace cradix
