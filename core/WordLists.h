#pragma once

#include <QString>
#include <QStringList>

// The stored vocabularies that several forms and look-ups share: a form offers the words, and a
// look-up, a reader or an analysis matches stored rows against the same words. Each list is kept
// here once, so that changing a word changes it everywhere it is offered and matched.
namespace cradix::words {

// The eighteen age bands of the bests ("0-1 岁阶段" … "17-18 岁阶段"); a best's ID is its band's
// position in this list. The best tab offers them, the best link dialogs match links by them.
const QStringList &ageBands();

// The celebration days, in the order of a child's life. The celebration tab offers them, the
// celebration link dialogs match links by them.
const QStringList &celebrationDays();

// The account book's income items, as 收支项目 and 收入项目 store them.
const QStringList &incomeItems();

// The account book's expense items ("衣食类  -  服装"), in their five groups, as 收支项目 and
// 支出项目 store them.
const QStringList &expenseItems();
// The expense items as the account book's choice box lists them: an empty item between two groups.
const QStringList &expenseItemsByGroup();

// The kinds of school exam (tb_Education.考试类型) a new exam is stored with.
const QStringList &examKinds();
// An exam's kind as stored, in the words of examKinds(): exams stored with the old misspelling
// "其中考试" are mid-term exams, "期中考试", wherever they are shown or counted; any other text as
// stored.
QString examKind(const QString &stored);

} // namespace cradix::words
