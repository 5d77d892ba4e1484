#include "ArchiveGenerator.h"

#include "core/SchoolTerms.h"
#include "core/ScopedConnection.h"
#include "core/Sql.h"
#include "core/WordLists.h"
#include "ui/EntryFields.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace cradix;

namespace {

const char *const Courses[] = {"亲子游泳", "儿歌启蒙", "蒙氏早教", "绘画", "钢琴", "围棋",
                               "少儿英语", "舞蹈",     "轮滑",     "书法", "乐高", "跆拳道"};

QString paragraph(int seed)
{
    static const QString sentence
        = QStringLiteral("今天宝宝很开心，在公园里追着小鸽子跑了好几圈，回家后吃了一大碗饭。");
    QString text;
    for (int i = 0; i < 4 + seed % 5; ++i)
        text += sentence + u'\n';
    return text;
}

} // namespace

void generateArchive(const QString &path, const ArchiveSize &size)
{
    const ScopedConnection connection(QStringLiteral("generator"), path, ScopedConnection::Access::ReadWrite);
    const QSqlDatabase db = connection.database();
    sql::run(db, "BEGIN");
    const QDate birth(2008, 1, 1);
    const QString hint = QStringLiteral("请点击展开阅读按钮查看详细内容");

    QSqlQuery q = sql::prepare(db, "INSERT INTO tb_Diary (类别, 日期, 星期, 天气, 宝宝状况, 日记正文, "
                                   "提示) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int d = 0; d < size.diaryDays; ++d) {
        const QDate day = birth.addDays(d);
        sql::bindAndRun(q, {"生活日记", fields::recordDateText(day),
                            "星期" + QString::number(day.dayOfWeek()), "晴", "很乖", paragraph(d), hint});
    }
    q = sql::prepare(
        db, "INSERT INTO tb_Physical (类别, 日期, 年龄, 身高, 体重, 胸围, 头围, 左眼视力, 右眼视力) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int m = 0; m < size.exams; ++m)
        sql::bindAndRun(q, {"体检档案", fields::recordDateText(birth.addMonths(m)),
                            QString::number(m) + "个月", QString::number(50 + m * 0.6),
                            QString::number(3.3 + m * 0.25), "40", "40", "1.0", "1.0"});
    // Every eighth row is income; the expense rows go round all 32 items, each at its own
    // price, so that the charts and figures have something to show for every item.
    q = sql::prepare(
        db, "INSERT INTO tb_Accounts (日期, 收支项目, 收入项目, 收入金额, 支出项目, 支出金额, 金额, "
            "类别, 摘要说明) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int a = 0; a < size.accounts; ++a) {
        const QString date = fields::dateValueText(birth.addDays(a % size.diaryDays));
        if (a % 8 == 0) {
            const QString &item = words::incomeItems()[(a / 8) % words::incomeItems().size()];
            const double amount = 200 + (a * 37) % 1800;
            sql::bindAndRun(q,
                            {date, item, item, amount, QVariant(), QVariant(), amount, "收入", "红包"});
        } else {
            const int k = (a - a / 8 - 1) % int(words::expenseItems().size()); // the expense rows in turn
            const QString &item = words::expenseItems()[k];
            const double amount = 12.5 + (k * k * 7) % 400 + a % 100;
            sql::bindAndRun(
                q, {date, item, QVariant(), QVariant(), item, amount, amount, "支出", "日常开销"});
        }
    }
    for (const auto &[table, count] : {std::pair{QStringLiteral("tb_Photo"), size.photoLinks},
                                       std::pair{QStringLiteral("tb_video"), size.videoLinks}}) {
        q = sql::prepare(
            db,
            QStringLiteral("INSERT INTO %1 (类别, 日期, 事件, 拍摄日期, 介绍, 路径, 年龄, 地点, 标题) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table));
        for (int p = 0; p < count; ++p) {
            const QDate day = birth.addDays(p % size.diaryDays);
            sql::bindAndRun(q, {"成长相册", fields::recordDateText(day), QString(),
                                fields::recordDateText(day), "在公园",
                                QStringLiteral("/home/family/照片/%1/IMG_%2.jpg").arg(day.year()).arg(p),
                                "1岁", "公园", QStringLiteral("第%1张").arg(p)});
        }
    }
    q = sql::prepare(db, "INSERT INTO tb_TavloMemorabilia (类别, 大事记项目, 日期, 年龄, 描述, 提示) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    for (int e = 0; e < size.events; ++e)
        sql::bindAndRun(q, {"宝宝大事记", QStringLiteral("第%1件大事").arg(e),
                            fields::recordDateText(birth.addDays(e * 10)), "1岁", paragraph(e), hint});
    // Twelve school years from the child's seventh September, a stage per term, an exam a week;
    // subjects join as the school years go on, and now and then an exam is missed.
    q = sql::prepare(
        db, "INSERT INTO tb_Education (学习阶段, 考试类型, 日期, 数学, 语文, 外语, 生物, 历史, 地理, "
            "物理, 化学) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate school(2014, 9, 1);
    for (int e = 0; e < size.schoolExams; ++e) {
        const int term = std::min(23, e * 24 / std::max(1, size.schoolExams));
        const QDate date
            = school.addMonths(term * 6).addDays(7 * (e % std::max(1, size.schoolExams / 24)));
        QVariantList row{QString::fromUtf8(SchoolTerms[term]), words::examKinds()[e % words::examKinds().size()],
                         fields::dateValueText(date)};
        for (int s = 0; s < 8; ++s) {
            const int firstTerm = s < 3 ? 0 : s < 6 ? 12 : s == 6 ? 14 : 16;
            if (term < firstTerm)
                row << QString();
            else if ((e * 13 + s) % 53 == 0)
                row << QStringLiteral("缺考");
            else // a slow rise and fall over the terms, a few points up or down from exam to exam
                row << QString::number(
                    std::round(78 + 10 * std::sin(term / 3.0 + s) + (e * 7 + s * 11) % 5 - 2)
                    + (e % 2) * 0.5);
        }
        sql::bindAndRun(q, row);
    }
    q = sql::prepare(
        db,
        "INSERT INTO tb_Interest (类别, 学习内容, 开始时间, 结束时间, 学习地点, 当时年龄, 宝宝兴趣度, "
        "掌握程度, 简要说明, 提示) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int c = 0; c < size.courses; ++c) {
        const QDate start = birth.addMonths(18 + c * 9);
        sql::bindAndRun(q, {"学习内容",
                            QString::fromUtf8(Courses[c % std::size(Courses)])
                                + (c < int(std::size(Courses)) ? QString() : QString::number(c)),
                            fields::recordDateText(start),
                            fields::recordDateText(start.addMonths(4 + c % 3 * 5)), "少年宫",
                            QStringLiteral("%1岁").arg(1 + (18 + c * 9) / 12), "很喜欢", "掌握良好",
                            "每周两次", hint});
    }
    sql::run(
        db,
        "INSERT INTO DaKaochengji (小升初, 中考, 高考, 日期) VALUES ('268', '612', '655', '2026-06-25')");
    q.finish();
    sql::run(db, "COMMIT");
}
