#include "ArchiveWatch.h"

#include "Guard.h"

#include "core/ArchiveKinds.h"
#include "core/Schema.h"

#include <QWidget>

namespace cradix {

void rereadOnChange(QWidget *view, const QStringList &tables,
                    std::function<void(const ArchiveChange &change)> reread)
{
    connectGuarded(&ArchiveChanges::instance(), &ArchiveChanges::changed, view,
                   [view, tables, reread = std::move(reread)](const ArchiveChange &change) {
                       if (view->isVisible() && (tables.isEmpty() || change.touchesAny(tables)))
                           reread(change);
                   });
}

QStringList everyKindsTables()
{
    QStringList tables{QString(schema::Birthdate)};
    for (const kinds::ArchiveKind &kind : kinds::all())
        tables << kind.table;
    return tables;
}

} // namespace cradix
