#include "ArchiveReports.h"

#include "Guard.h"
#include "Prompter.h"

#include "core/StartupBackup.h"
#include "core/TDM.h"

#include <QApplication>
#include <QFileInfo>

namespace cradix {

bool connectArchive()
{
    if (!QFileInfo::exists(TDM::databasePath()))
        prompter().information(nullptr, QStringLiteral("文件不存在！无法打开数据库！"));
    if (!runGuarded([] { DM->DataModuleCreate(); }))
        return false;
    if (const QString notice = DM->takeNotice(); !notice.isEmpty())
        prompter().information(nullptr, notice);
    return true;
}

void reportOutcomes(StartupBackup &step)
{
    QObject::connect(&step, &StartupBackup::finished, &step, [&step] {
        if (step.outcome() == StartupBackup::Outcome::Damaged || step.outcome() == StartupBackup::Outcome::Failed)
            prompter().error(QApplication::activeWindow(), step.detail());
    });
}

} // namespace cradix
