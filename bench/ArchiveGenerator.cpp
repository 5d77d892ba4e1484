#include "ArchiveGenerator.h"

#include "core/Sql.h"
#include "ui/EntryFields.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

using namespace cradix;

namespace {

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
    const QString name = QStringLiteral("generator-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        db.transaction();
        const QDate birth(2008, 1, 1);
        const QString hint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");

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
        q = sql::prepare(db,
                         "INSERT INTO tb_Accounts (日期, 收支项目, 支出项目, 支出金额, 金额, 类别, 摘要说明) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int a = 0; a < size.accounts; ++a)
            sql::bindAndRun(q, {fields::dateValueText(birth.addDays(a % size.diaryDays)), "衣食类  -  奶粉",
                                "衣食类  -  奶粉", 12.5 + a % 100, 12.5 + a % 100, "支出", "奶粉一罐"});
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
        if (!db.commit())
            throw std::runtime_error(db.lastError().text().toStdString());
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
