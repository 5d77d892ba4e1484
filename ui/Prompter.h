#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace cradix {

// Message boxes. Windows never open a QMessageBox themselves: they ask the Prompter, which a test
// replaces with a fake that records the texts and answers confirmations from a script.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // A plain message with an OK button.
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A failure's text with an OK button.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // OK and Cancel; true for OK.
    virtual bool confirm(QWidget *parent, const QString &text, const QString &caption) = 0;
    // A question with two buttons that say what each answer does ("仍然保存", "返回修改"); true for
    // `accept`. The other button is the default, and closing the box answers it too, so that a
    // stray Enter or Esc never takes the step asked about.
    virtual bool question(QWidget *parent, const QString &text, const QString &caption, const QString &accept,
                          const QString &reject)
        = 0;
};

Prompter &prompter();
// Installs another Prompter (nullptr restores the real one).
void installPrompter(std::unique_ptr<Prompter> replacement);

} // namespace cradix
