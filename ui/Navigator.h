#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>

#include <memory>

class QObject;

namespace cradix {

// What a window asks of the program's navigation. A window never opens another window itself: a
// button or menu item that leads somewhere hands itself to trigger(), and the navigation registry
// (app/) decides from the control's window and name what happens. The application installs the
// real navigation at start-up; until then a trigger does nothing.
class Navigator
{
public:
    virtual ~Navigator() = default;
    // Runs the command the registry gives to this control (a button or a menu item) of its window.
    // A control the registry does not know does nothing.
    virtual void trigger(QObject *control) = 0;
    // The same for a control that opens a window on something (what a window opens on, a
    // `payload`): the window the registry gives to this control is made and handed the payload
    // before it shows.
    virtual void trigger(QObject *control, const QVariant &payload) = 0;
};

// The payload of the photo viewer: the photo links (tb_Photo row keys) to page through, in their
// order, and the one shown first.
struct PhotoSelection
{
    QList<qint64> links;
    qsizetype current = 0;
};

Navigator &navigator();
// Installs the navigation (nullptr: triggers do nothing again). The caller keeps ownership.
void installNavigator(Navigator *navigation);

} // namespace cradix

Q_DECLARE_METATYPE(cradix::PhotoSelection)
