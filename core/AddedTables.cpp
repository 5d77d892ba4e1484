#include "AddedTables.h"

#include "Errors.h"
#include "TDM.h"

namespace cradix::schema {

bool archiveHolds(const QStringList &tables)
{
    for (const QString &table : tables) {
        if (DM->selectValue(
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
                .toInt()
            == 0)
            return false;
    }
    return true;
}

void requireTable(const QString &table, const QString &what)
{
    if (!archiveHolds({table}))
        throw Error(
            QStringLiteral("这个档案里还没有%1（它由较早版本的 Cradix 建立）。Cradix 启动时会自动添加，"
                           "请重新启动 Cradix 后再试。")
                .arg(what));
}

} // namespace cradix::schema
