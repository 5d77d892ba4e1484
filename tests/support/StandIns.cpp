#include "StandIns.h"

#include "app/Navigation.h"
#include "ui/TTP_Form01.h"

#include <QApplication>
#include <QDialog>

void StandIns::add(const QString &kind, Shape shape)
{
    m_kinds << kind;
    cradix::navigation().setFactory(kind, [kind, shape](QWidget *caller) -> QWidget * {
        QWidget *w = nullptr;
        switch (shape) {
        case Shape::Plain:
            w = new QWidget;
            break;
        case Shape::Framed:
            w = new TTP_Form01;
            break;
        case Shape::Modal:
            w = new QDialog(caller);
            break;
        }
        w->setObjectName(nameOf(kind));
        return w;
    });
}

QString StandIns::nameOf(const QString &kind)
{
    return QStringLiteral("standIn:") + kind;
}

QWidget *StandIns::opened(const QString &kind)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nameOf(kind))
            return w;
    }
    return nullptr;
}

void StandIns::clear()
{
    for (const QString &kind : std::as_const(m_kinds)) {
        cradix::navigation().resetFactory(kind);
        delete opened(kind);
    }
    m_kinds.clear();
}
