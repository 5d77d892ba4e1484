// A writer for the crash test: saves account entries through the edit-archive window in a loop,
// and prints "saved <number>" each time the window says "  保存成功！". The test kills it at random
// moments and then checks that every save it printed is in the archive.
//
// usage: crash_writer <program folder> <first number>
#include "app/Application.h"
#include "core/AppFolder.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "ui/Form.h"
#include "ui/Prompter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace {

// Reports what the window shows on the standard output, as it is shown.
class PrintingPrompter final : public cradix::Prompter
{
public:
    qint64 number = 0;
    void information(QWidget *, const QString &text) override
    {
        if (text == cradix::Form::Saved)
            std::printf("saved %lld\n", static_cast<long long>(number));
        else
            std::printf("message %s\n", qPrintable(text));
        std::fflush(stdout);
    }
    void error(QWidget *, const QString &text) override
    {
        std::printf("error %s\n", qPrintable(text));
        std::fflush(stdout);
        std::exit(1);
    }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
    bool question(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    if (argc != 3)
        return 2;
    cradix::setAppFolder(QString::fromLocal8Bit(argv[1]));
    auto printing = std::make_unique<PrintingPrompter>();
    PrintingPrompter *prompter = printing.get();
    cradix::installPrompter(std::move(printing));

    DM = new TDM(&app);
    DM->DataModuleCreate();
    TMain_Form window;
    cradix::Form *accounts = window.entryTab(3);
    auto *amount = window.findChild<QLineEdit *>(QStringLiteral("Edit3"));
    auto *summary = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo7"));
    if (!accounts || !amount || !summary)
        return 3;

    for (qint64 number = std::atoll(argv[2]);; ++number) {
        prompter->number = number;
        amount->setText(QString::number(number));
        summary->setPlainText(QStringLiteral("第 %1 笔").arg(number));
        accounts->saveButton()->click();
    }
}
