#include "Application.h"

#include "ui/Guard.h"
#include "ui/Look.h"

#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cradix {

namespace {

// The texts of Qt's own dialogs that its Chinese translation leaves out or words oddly: the file
// dialog's kinds of entry (a folder read "Folder") and the title of its size column ("体积", the
// volume of a body). Asked before Qt's translation; every other text falls through to it.
class QtTranslationGaps final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        struct Gap
        {
            const char *context, *source;
            const char16_t *text;
        };
        static constexpr Gap Gaps[] = {
            {"QAbstractFileIconProvider", "Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "File", u"文件"},
            {"QAbstractFileIconProvider", "Drive", u"驱动器"},
            {"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
            {"QAbstractFileIconProvider", "Alias", u"替身"},
            {"QAbstractFileIconProvider", "Unknown", u"未知"},
            {"QFileSystemModel", "Size", u"大小"},
        };
        if (!context || !sourceText)
            return {};
        for (const Gap &gap : Gaps) {
            if (qstrcmp(context, gap.context) == 0 && qstrcmp(sourceText, gap.source) == 0)
                return QString::fromUtf16(gap.text);
        }
        return {};
    }
};

// The program's icon in every size rendered from resources/cradix.svg at build time; the icon
// theme's "cradix" (the installed one) where the build had none.
QIcon programIcon()
{
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("cradix")) : icon;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cradix"));
    setApplicationDisplayName(QStringLiteral("Cradix"));
    // Every window carries the program's icon, and the desktop finds the program's entry
    // (cradix.desktop) by this name, so that a taskbar shows the icon and the name of the entry.
    setWindowIcon(programIcon());
    setDesktopFileName(QStringLiteral("cradix"));
    // The interface is Chinese whatever the system's language: calendars and Qt's own dialogs and
    // buttons too ("确定", "取消"), from Qt's translations when they are installed.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // Installed last, so asked first.
    installTranslator(new QtTranslationGaps(this));
    applyLook(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
    }
    return false;
}

} // namespace cradix
