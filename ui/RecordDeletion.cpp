#include "RecordDeletion.h"

#include "core/TDM.h"
#include "ui/Prompter.h"

namespace cradix {

bool deleteAfterAsking(QWidget *window, const QString &table, bool anyRecord, std::optional<qint64> key)
{
    if (!anyRecord) {
        prompter().information(window, QStringLiteral("  没有可删除的数据"));
        return false;
    }
    if (!prompter().confirm(window, QStringLiteral("  您确定要删除该条记录？"), QStringLiteral("确认")))
        return false;
    if (!key)
        return false;
    DM->remove(table, *key);
    return true;
}

} // namespace cradix
