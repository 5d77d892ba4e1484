#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QSqlRecord;
class QWidget;

namespace cradix {
struct FormDescriptor;

// How a window kind is opened.
enum class Opening {
    // A full window: a new instance at every command, shown in place of the caller, which is
    // hidden until the new window closes.
    Switch,
    // A small window shown modally in front of the caller and released when it closes.
    Modal,
};

// What a window-specific item of the base menu (N2 "宝宝出生资料", N3 "查看出生资料", N5 "添加家族成员",
// N6 "阅读家谱", N25 "头像/寄语设置") does in one window.
enum class ItemState {
    Works,    // opens the window whose openedBy names this window and item
    Inert,    // shown and enabled, but does nothing
    Disabled, // shown greyed
    Hidden,   // not shown
};

struct OwnItemStates
{
    ItemState N2 = ItemState::Inert;
    ItemState N3 = ItemState::Inert;
    ItemState N5 = ItemState::Inert;
    ItemState N6 = ItemState::Inert;
    ItemState N25 = ItemState::Inert;
};

// A control (a button or a menu item, by its object name) of a window kind whose click opens another.
struct Opener
{
    QString window; // a window kind, or AnyWindow for every window with the base menu
    QString control;
};
inline const QString AnyWindow = QStringLiteral("*");

// One window kind of the program: how it opens, what opens it, where its closing returns, and the
// state of the window-specific menu items while it is shown.
struct WindowKind
{
    QString kind; // the window's class name
    Opening how = Opening::Switch;
    QList<Opener> openedBy = {};
    QString returnsTo = {};    // a switch window: the kind its closing shows again; empty: none
    QString backToMainBy = {}; // the item that releases it and shows the edit-archive window
    OwnItemStates items = {};
    // Makes a new window; nullptr for a kind not built yet, whose commands do nothing.
    QWidget *(*make)(QWidget *caller) = nullptr;
    // Hands a window opened on something its payload (Navigator::trigger with a payload), before
    // it shows; nullptr for a kind that opens on nothing in particular.
    void (*receive)(QWidget *window, const QVariant &payload) = nullptr;
};

// Every window kind of the program, one row each.
const QList<WindowKind> &windowRegistry();

// What the program does with one stored record of a table: the window kind that reads it (opened
// with the record selected; it is a RecordView), and the entry form that corrects it in the
// correction dialog (TCorrect_Form).
struct RecordKind
{
    QString table;
    QString reader = {}; // empty: no window selects one record of it
    // The form that corrects a stored row of the table, chosen by the row where the table's records
    // have more than one (a relative by their branch, a link by the record it points to); nullptr
    // where the records are not corrected.
    const FormDescriptor *(*correctedBy)(const QSqlRecord &row) = nullptr;
};

// Every user table whose records the windows show, one row each.
const QList<RecordKind> &recordKinds();

} // namespace cradix
