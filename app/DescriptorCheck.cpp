#include "DescriptorCheck.h"

#include "Navigation.h"

#include "analysis/FinanceBook.h"
#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "core/ArchiveKinds.h"
#include "core/Schema.h"
#include "entry/EditArchiveTabs.h"
#include "entry/EntryWindowForms.h"
#include "entry/TForm32.h"
#include "family/FamilyBranches.h"
#include "family/TTP_Form27.h"
#include "family/TTP_Form43.h"
#include "media/LinkDialog.h"
#include "media/MediaWindows.h"
#include "media/TPhotoViewer_Form.h"
#include "media/TTimeline_Form.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"
#include "reading/TSearch_Form.h"
#include "reading/TreeReaders.h"
#include "reference/Handbooks.h"

#include <QSet>

namespace cradix {

QList<DescriptorRow> descriptorRows()
{
    return editArchiveTabRows() + entryWindowFormRows() + TForm32::descriptorRows()
           + TRead_Form::descriptorRows() + treeReaderRows() + TForm17::descriptorRows()
           + family::memberFormRows() + TTP_Form27::descriptorRows() + TTP_Form43::descriptorRows()
           + linkDialogRows() + mediaWindowRows() + handbookRows() + TOFA_Form::descriptorRows()
           + TAnalyze_Form::descriptorRows() + Navigation::descriptorRows() + kinds::descriptorRows()
           + TSearch_Form::descriptorRows() + TTimeline_Form::descriptorRows()
           + QList<DescriptorRow>{TPhotoViewer_Form::descriptorRow()};
}

QStringList figuresItemsNotBooked()
{
    QSet<QString> booked;
    for (const FormDescriptor &tab : editArchiveTabs()) {
        if (tab.table != QLatin1String(schema::Accounts))
            continue;
        for (const ControlDescriptor &control : tab.controls) {
            for (const QString &item : control.items)
                booked.insert(item);
        }
    }
    QStringList missing;
    for (const finance::Side side : {finance::Side::Income, finance::Side::Expense}) {
        for (const QString &item : finance::itemVocabulary(side)) {
            if (!booked.contains(item))
                missing << item;
        }
    }
    return missing;
}

QStringList descriptorProblems()
{
    QStringList problems;
    for (const DescriptorRow &row : descriptorRows())
        problems << archiveProblems(row);
    for (const QString &item : figuresItemsNotBooked())
        problems << QStringLiteral("figures page: the account book offers no item \"%1\"").arg(item);
    return problems;
}

} // namespace cradix
