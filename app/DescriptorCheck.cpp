#include "DescriptorCheck.h"

#include "core/SchemaCheck.h"
#include "entry/EditArchiveTabs.h"
#include "entry/EntryTab.h"
#include "reading/TRead_Form.h"

namespace cradix {

QStringList descriptorProblems()
{
    QStringList problems;
    QList<SchemaUse> uses;
    for (const EntryTabDescriptor &tab : editArchiveTabs()) {
        problems << EntryTab::problemsOf(tab);
        uses << EntryTab::schemaUsesOf(tab);
    }
    uses << TRead_Form::schemaUses();
    return problems + missingSchemaNames(uses);
}

} // namespace cradix
