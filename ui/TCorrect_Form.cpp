#include "TCorrect_Form.h"

#include "core/RecordNames.h"
#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cradix;

namespace {

constexpr int DialogWidth = 720;

} // namespace

FormDescriptor TCorrect_Form::forCorrection(const FormDescriptor &descriptor)
{
    FormDescriptor shown = descriptor;
    shown.linkButtons.clear();
    for (ControlDescriptor &control : shown.controls) {
        if (control.kind == ControlDescriptor::Kind::Memo && control.label.isEmpty())
            control.label = descriptor.groupCaption + QStringLiteral("：");
    }
    return shown;
}

TCorrect_Form::TCorrect_Form(const FormDescriptor &descriptor, const QString &noun, QWidget *parent)
    : QDialog(parent), m_descriptor(forCorrection(descriptor))
{
    setObjectName(QStringLiteral("TCorrect_Form"));
    setWindowTitle(QStringLiteral("修改") + noun);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    // Which record this is, above its fields.
    m_record = new QLabel(this);
    m_record->setObjectName(QStringLiteral("RecordLabel"));
    m_record->setTextFormat(Qt::PlainText);
    m_record->setProperty("role", QStringLiteral("note"));
    column->addWidget(m_record);

    auto *group = new QGroupBox(frame::framedCaption(QStringLiteral("修改") + noun), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *fields = new QVBoxLayout(group);
    fields->setContentsMargins(10, 14, 10, 10);
    column->addWidget(group, 1);

    auto *save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("Button1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    m_form = new Form(m_descriptor, group, fields, save);

    // Save and Cancel keep to the right, the line that says why Save waits just before them.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_form->missingFieldsLine(), 3);
    buttons->addSpacing(12);
    for (QPushButton *button : {save, cancel}) {
        button->setFixedSize(75, 25);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    connectGuarded(m_form, &Form::saved, this, [this] {
        Q_EMIT corrected();
        accept();
    });
    connectGuarded(cancel, &QPushButton::clicked, this, [this] { reject(); });

    resize(qMax(DialogWidth, sizeHint().width()), qMax(sizeHint().height(), 300));
    frame::centreOnFirstShow(this, parent ? parent->window() : nullptr);
}

bool TCorrect_Form::openRecord(qint64 key)
{
    if (!m_form->openRecord(key))
        return false;
    const QString label = records::labelOf(m_descriptor.table, key);
    m_record->setText(label.isEmpty() ? QString() : QStringLiteral("正在修改：") + label);
    m_record->setVisible(!label.isEmpty());
    return true;
}
