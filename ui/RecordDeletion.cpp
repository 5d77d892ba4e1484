#include "RecordDeletion.h"

#include "core/RecordNames.h"
#include "core/Schema.h"
#include "core/TDM.h"
#include "ui/Prompter.h"

namespace cradix {

QString deleteQuestion(const QString &table, std::optional<qint64> key)
{
    const std::optional<records::KindName> kind = records::kindName(table);
    const QString label = key ? records::labelOf(table, *key) : QString();
    if (!kind || label.isEmpty())
        return QStringLiteral("  您确定要删除该条记录？");
    if (table == QLatin1String(schema::FamilyTree))
        return QStringLiteral("  您确定要删除「%1」的资料？").arg(label);
    QString question = QStringLiteral("  您确定要删除%1「%2」？").arg(kind->noun, label);
    if (table == QLatin1String(schema::Photo) || table == QLatin1String(schema::Video))
        question += QStringLiteral("\n  只删除这条链接，%1文件本身不会被删除。")
                        .arg(table == QLatin1String(schema::Photo) ? QStringLiteral("照片") : QStringLiteral("视频"));
    return question;
}

bool deleteAfterAsking(QWidget *window, const QString &table, bool anyRecord, std::optional<qint64> key)
{
    if (!anyRecord) {
        prompter().information(window, QStringLiteral("  没有可删除的数据"));
        return false;
    }
    if (!prompter().confirm(window, deleteQuestion(table, key), QStringLiteral("确认")))
        return false;
    if (!key)
        return false;
    DM->remove(table, *key);
    return true;
}

} // namespace cradix
