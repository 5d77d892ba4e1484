#include "StartupTips.h"

#include "TipFile.h"
#include "Ttipform.h"

#include "core/AppFolder.h"
#include "ui/Prompter.h"

#include <QFileInfo>

namespace cradix {

QString tipFileName()
{
    return AppFolder() + QStringLiteral("tip.ini");
}

bool showsTipsAtStart(const QString &fileName)
{
    return showsTipsAtStart(TipFile(fileName));
}

bool showsTipsAtStart(const TipFile &file)
{
    bool isNumber = false;
    const int value = file.value(QStringLiteral("tip"), QStringLiteral("showtip")).value_or(QString()).toInt(&isNumber);
    return isNumber && value != 0;
}

void runStartupTips()
{
    const QString fileName = tipFileName();
    if (!QFileInfo(fileName).isFile()) {
        prompter().information(nullptr, QStringLiteral("找不到所要的文件:tip.ini"));
        return;
    }
    if (!showsTipsAtStart(fileName))
        return;
    Ttipform tips(fileName);
    tips.exec();
}

} // namespace cradix
