#include "Prompter.h"
#include "Seam.h"

#include <QApplication>
#include <QMessageBox>

namespace cradix {

namespace {

class MessageBoxPrompter final : public Prompter
{
public:
    void information(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
    }
    void error(QWidget *parent, const QString &text) override
    {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
    }
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override
    {
        return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Ok)
               == QMessageBox::Ok;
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
