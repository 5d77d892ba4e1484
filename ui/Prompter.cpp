#include "Prompter.h"
#include "core/Seam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace cradix {

namespace {

// Messages carry what the user typed or stored (titles, file names), so they are always shown as
// plain text: a "<" in a title is a character, never markup.
int ask(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

class MessageBoxPrompter final : public Prompter
{
public:
    void information(QWidget *parent, const QString &text) override
    {
        ask(parent, QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    }
    void error(QWidget *parent, const QString &text) override
    {
        ask(parent, QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    }
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override
    {
        return ask(parent, QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel)
               == QMessageBox::Ok;
    }
    bool question(QWidget *parent, const QString &text, const QString &caption, const QString &accept,
                  const QString &reject) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton *yes = box.addButton(accept, QMessageBox::AcceptRole);
        QPushButton *no = box.addButton(reject, QMessageBox::RejectRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
};

} // namespace

Prompter &prompter()
{
    return Seam<Prompter, MessageBoxPrompter>::get();
}

void installPrompter(std::unique_ptr<Prompter> replacement)
{
    Seam<Prompter, MessageBoxPrompter>::install(std::move(replacement));
}

} // namespace cradix
