#pragma once

#include <QString>
#include <QStringList>

namespace cradix {

// The school terms an exam is entered under (tb_Education.学习阶段), in school order: twelve of
// primary school, then six of junior and six of senior middle school. The exam window offers them,
// the learning analysis orders exams by them.
inline constexpr const char *SchoolTerms[] = {
    "一年级第一学期", "一年级第二学期", "二年级第一学期", "二年级第二学期", "三年级第一学期",
    "三年级第二学期", "四年级第一学期", "四年级第二学期", "五年级第一学期", "五年级第二学期",
    "六年级第一学期", "六年级第二学期", "初一第一学期",   "初一第二学期",   "初二第一学期",
    "初二第二学期",   "初三第一学期",   "初三第二学期",   "高一第一学期",   "高一第二学期",
    "高二第一学期",   "高二第二学期",   "高三第一学期",   "高三第二学期",
};
inline constexpr int PrimaryTerms = 12;
inline constexpr int JuniorTerms = 6;

// The terms as texts, in school order.
inline QStringList schoolTerms()
{
    QStringList terms;
    for (const char *term : SchoolTerms)
        terms << QString::fromUtf8(term);
    return terms;
}

} // namespace cradix
