#include "LinkDialog.h"

#include "core/Errors.h"
#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cradix {

LinkDialog::LinkDialog(const LinkDialogDescriptor &descriptor, QWidget *parent)
    : QDialog(parent), m_descriptor(descriptor)
{
    setObjectName(descriptor.dialog);
    setWindowTitle(descriptor.caption);
    frame::setFixedDialog(this, ClientSize);

    // Three rows of fields (four with the age band of the bests), the description taking the room
    // that is left, and the two buttons at the bottom right.
    int rows = 0;
    for (const ControlDescriptor &control : descriptor.form.controls)
        rows += control.place == ControlDescriptor::Place::NewGrid ? 1 : 0;
    const bool fourRows = rows > 4;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, fourRows ? 8 : 18, 12, 8);
    column->setSpacing(fourRows ? 9 : 15);

    // The buttons join the dialog after the fields, so that the keyboard reaches them last.
    auto *save = new QPushButton(QStringLiteral("保存"));
    save->setObjectName(descriptor.form.saveButton);
    auto *back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(descriptor.returnButton);
    m_form = new Form(descriptor.form, this, column, save);

    auto *buttons = new QHBoxLayout;
    // Why Save waits stands just before it; the buttons keep to the right when it is hidden.
    buttons->addStretch(1);
    buttons->addWidget(m_form->missingFieldsLine(), 3);
    buttons->addSpacing(8);
    for (QPushButton *button : {save, back}) {
        button->setFixedSize(75, 25);
        button->setAutoDefault(false);
    }
    buttons->addWidget(save);
    buttons->addSpacing(51);
    buttons->addWidget(back);
    buttons->addSpacing(8);
    column->addLayout(buttons);

    // A saved link has done the dialog's work.
    connectGuarded(m_form, &Form::saved, this, [this] { accept(); });
    connectGuarded(back, &QPushButton::clicked, this, [this] { reject(); });
    frame::centreOnFirstShow(this);
}

DescriptorRow LinkDialog::rowOf(const LinkDialogDescriptor &d)
{
    DescriptorRow row = Form::rowOf(d.form, QStringLiteral("link dialog ") + d.dialog, d.dialog);
    row.controls << d.returnButton;
    return row;
}

QString LinkDialog::text(const QString &control) const
{
    return m_form->text(control);
}

void LinkDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (frame::isProgramShow(event))
        runGuarded([this] { FormShow(); });
}

void LinkDialog::FormShow()
{
    m_form->reset(false);
}

const LinkDialogDescriptor &linkDialog(const QString &dialog)
{
    for (const LinkDialogDescriptor &descriptor : linkDialogs()) {
        if (descriptor.dialog == dialog)
            return descriptor;
    }
    throw Error(QStringLiteral("程序中没有名为“%1”的关联对话框。").arg(dialog));
}

QList<DescriptorRow> linkDialogRows()
{
    QList<DescriptorRow> rows;
    for (const LinkDialogDescriptor &descriptor : linkDialogs())
        rows << LinkDialog::rowOf(descriptor);
    return rows;
}

} // namespace cradix
