#pragma once

#include "ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cradix::family {

// The four branches of the child's family, one tab each on the member entry window. The branch
// name is the tab's caption and the value stored in tb_Familytree.类别.
struct Branch
{
    QString sheet;      // the tab page
    QString name;       // caption and 类别
    QString saveButton; // the tab's "保存"
};
inline constexpr int BranchCount = 4;
const QList<Branch> &branches();

// The generations relative to the child, in the order the generation box lists them; the number
// orders the generations in the family tree.
struct Generation
{
    QString name; // stored in 辈分
    int number;   // stored in 序号
};
const QList<Generation> &generations();
// The number of a generation by its exact name; none for any other text.
std::optional<int> generationNumber(const QString &name);

// The education levels of the education box.
const QStringList &educationLevels();

// The entry form of branch 0 … 3 (the row of branches()): every tab has the same fields in the
// same grid, only the names of their controls differ. A save appends the member with the branch as
// its 类别, the generation's number in 序号 and the reading hint in 提示.
const FormDescriptor &memberForm(int branch);

// What the member forms name on each branch's tab, for the descriptor checks; the branch name must
// be a family branch of the archive (tb_Family), which the family tree lists.
QList<DescriptorRow> memberFormRows();

// The text every member row keeps in 提示.
inline const QString MemberReadingHint = QStringLiteral("请点击阅读家谱按钮查看详细内容");

} // namespace cradix::family
