#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace cradix::family {

// The four branches of the child's family, one tab each on the member entry window. The branch
// name is the tab's caption and the value stored in tb_Familytree.类别.
struct Branch
{
    const char *sheet;      // the tab page
    const char *name;       // caption and 类别
    const char *saveButton; // the tab's "保存"
};
inline constexpr int BranchCount = 4;
const std::array<Branch, BranchCount> &branches();

// The generations relative to the child, in the order the generation box lists them; the number
// orders the generations in the family tree.
struct Generation
{
    const char *name; // stored in 辈分
    int number;       // stored in 序号
};
const std::vector<Generation> &generations();
// The number of a generation by its exact name; none for any other text.
std::optional<int> generationNumber(const QString &name);

// The education levels of the education box.
const QStringList &educationLevels();

// One field of a branch tab. Every tab has the same fields in the same places; only the names of
// their controls differ. The rows come in the order a save writes their columns, between 类别 and
// 序号 at the start and 提示 at the end.
struct MemberField
{
    enum class Kind { Line, Memo, Date, Generation, Education };

    const char *column;
    const char *label;
    Kind kind;
    std::array<const char *, BranchCount> controls; // on the tab of branch 1 … 4
    QRect place;           // the field on its tab; its label stands to the left of it
    bool required = false; // must be filled (a choice picked) before the tab can be saved
};
const std::vector<MemberField> &memberFields();

// The text every member row keeps in 提示.
inline const QString MemberReadingHint = QStringLiteral("请点击**阅读家谱**按钮查看详细内容");

} // namespace cradix::family
