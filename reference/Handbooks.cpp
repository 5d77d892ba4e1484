#include "Handbooks.h"

namespace {

using cradix::HandbookDescriptor;

// The handbooks, one row each. Categories and titles come in the order of the smallest ordering
// number among their rows, and a title in several rows of a category shows once; the naming
// handbook has no ordering column and keeps its stored order, showing every row's title.
// clang-format off
const HandbookDescriptor Pregnancy{
    .window = "TTP_Form54", .caption = "孕产知识手册",
    .categoryStatement = "SELECT 类别, MIN(编号) AS minseq FROM tb_Pregnant GROUP BY 类别 ORDER BY MIN(编号)",
    .titleStatement = "SELECT 标题, MIN(编号) AS minseq FROM tb_Pregnant WHERE 类别 = ? GROUP BY 标题 ORDER BY MIN(编号)",
    .articleStatement = "SELECT * FROM tb_Pregnant WHERE 类别 = ? AND 标题 = ? ORDER BY 编号"};

const HandbookDescriptor Naming{
    .window = "TTP_Form55", .caption = "起名知识手册",
    .categoryStatement = "SELECT 类别 FROM tb_Name GROUP BY 类别 ORDER BY MIN(rowid)",
    .titleStatement = "SELECT 标题 FROM tb_Name WHERE 类别 = ? ORDER BY rowid",
    .articleStatement = "SELECT * FROM tb_Name WHERE 类别 = ? AND 标题 = ? ORDER BY rowid",
    .expanded = true};

const HandbookDescriptor BabyCare{
    .window = "TTP_Form56", .caption = "育婴知识手册",
    .categoryStatement = "SELECT 类别, MIN(编号) AS minseq FROM tb_Tavlo GROUP BY 类别 ORDER BY MIN(编号)",
    .titleStatement = "SELECT 标题, MIN(编号) AS minseq FROM tb_Tavlo WHERE 类别 = ? GROUP BY 标题 ORDER BY MIN(编号)",
    .articleStatement = "SELECT * FROM tb_Tavlo WHERE 类别 = ? AND 标题 = ? ORDER BY 编号"};

const HandbookDescriptor Birthday{
    .window = "TTP_Form57", .caption = "揭开宝宝的生日秘密",
    .categoryStatement = "SELECT 类别, MIN(ID) AS minseq FROM tb_Months GROUP BY 类别 ORDER BY MIN(ID)",
    .titleStatement = "SELECT 日期, MIN(ID) AS minseq FROM tb_Birthday WHERE 类别 = ? GROUP BY 日期 ORDER BY MIN(ID)",
    .articleStatement = "SELECT * FROM tb_Birthday WHERE 类别 = ? AND 日期 = ? ORDER BY ID",
    .titleLine = true};
// clang-format on

} // namespace

QList<cradix::DescriptorRow> cradix::handbookRows()
{
    QList<DescriptorRow> rows;
    for (const HandbookDescriptor *handbook : {&Pregnancy, &Naming, &BabyCare, &Birthday}) {
        const QString window = handbook->window;
        rows << DescriptorRow{.owner = QStringLiteral("handbook ") + window,
                              .window = window,
                              .statements = {handbook->categoryStatement,
                                             handbook->titleStatement,
                                             handbook->articleStatement}};
    }
    return rows;
}

TTP_Form54::TTP_Form54(QWidget *owner) : HandbookWindow(Pregnancy, owner)
{}
TTP_Form55::TTP_Form55(QWidget *owner) : HandbookWindow(Naming, owner)
{}
TTP_Form56::TTP_Form56(QWidget *owner) : HandbookWindow(BabyCare, owner)
{}
TTP_Form57::TTP_Form57(QWidget *owner) : HandbookWindow(Birthday, owner)
{}
