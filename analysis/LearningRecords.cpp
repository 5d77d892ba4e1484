#include "LearningRecords.h"

#include "core/SchoolTerms.h"
#include "core/TDM.h"
#include "core/WordLists.h"
#include "ui/EntryFields.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace cradix::learning {

namespace {

const char *const Subjects[] = {"数学", "语文", "外语", "生物", "历史", "地理", "物理", "化学"};

// A date value column holds ISO "YYYY-MM-DD".
QDate dateValue(const QVariant &value)
{
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

} // namespace

QDate recordDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})年(\\d{1,2})月(\\d{1,2})日$"));
    const QRegularExpressionMatch match = pattern.match(fields::trimmed(text));
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

QList<Course> courses()
{
    QList<Course> list;
    for (const QSqlRecord &row : DM->select(QStringLiteral(
             "SELECT 学习内容, 学习地点, 当时年龄, 宝宝兴趣度, 掌握程度, 开始时间, 结束时间 FROM tb_Interest "
             "ORDER BY RowKey"))) {
        list << Course{.name = row.value(0).toString(),
                       .place = row.value(1).toString(),
                       .age = row.value(2).toString(),
                       .interest = row.value(3).toString(),
                       .mastery = row.value(4).toString(),
                       .start = recordDate(row.value(5).toString()),
                       .end = recordDate(row.value(6).toString())};
    }
    std::stable_sort(list.begin(), list.end(), [](const Course &a, const Course &b) {
        if (a.start.isValid() != b.start.isValid())
            return a.start.isValid();
        return a.start.isValid() && a.start < b.start;
    });
    return list;
}

QStringList subjects()
{
    QStringList list;
    for (const char *subject : Subjects)
        list << QString::fromUtf8(subject);
    return list;
}

std::optional<double> scoreValue(const QString &text)
{
    // Full-width digits and point, as Chinese input methods may type them, become plain ones.
    QString plain = fields::trimmed(text.normalized(QString::NormalizationForm_KC));
    if (plain.endsWith(u'分'))
        plain = fields::trimmed(plain.chopped(1));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    return plain.toDouble();
}

QString scoreText(double value)
{
    QString text = QString::number(std::round(value * 10) / 10, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QList<SubjectScores> scoresBySubject(const QString &stage)
{
    QString statement
        = QStringLiteral("SELECT 学习阶段, 考试类型, 日期, 数学, 语文, 外语, 生物, 历史, 地理, 物理, 化学 "
                         "FROM tb_Education");
    QVariantList values;
    if (!stage.isEmpty()) {
        statement += QStringLiteral(" WHERE 学习阶段 = ?");
        values << stage;
    }
    statement += QStringLiteral(" ORDER BY RowKey");

    struct Exam
    {
        QDate date;
        QSqlRecord row;
    };
    QList<Exam> exams;
    for (const QSqlRecord &row : DM->select(statement, values)) {
        const QDate date = dateValue(row.value(2));
        if (date.isValid())
            exams << Exam{date, row};
    }
    std::stable_sort(exams.begin(), exams.end(),
                     [](const Exam &a, const Exam &b) { return a.date < b.date; });

    QList<SubjectScores> list;
    const QStringList names = subjects();
    for (int s = 0; s < names.size(); ++s) {
        SubjectScores scores{.subject = names[s], .points = {}};
        for (const Exam &exam : std::as_const(exams)) {
            if (const std::optional<double> score = scoreValue(exam.row.value(3 + s).toString()))
                scores.points << ScorePoint{.date = exam.date,
                                            .score = *score,
                                            .stage = exam.row.value(0).toString(),
                                            .kind = words::examKind(exam.row.value(1).toString())};
        }
        if (!scores.points.isEmpty())
            list << scores;
    }
    return list;
}

SubjectSummary summarise(const SubjectScores &scores)
{
    SubjectSummary summary;
    summary.subject = scores.subject;
    if (scores.points.isEmpty())
        return summary;
    double sum = 0;
    summary.best = scores.points.first().score;
    for (const ScorePoint &point : scores.points) {
        sum += point.score;
        summary.best = std::max(summary.best, point.score);
    }
    summary.exams = int(scores.points.size());
    summary.average = sum / summary.exams;
    summary.latest = scores.points.last().score;
    summary.latestDate = scores.points.last().date;
    return summary;
}

int examCount()
{
    return DM->selectValue(QStringLiteral("SELECT count(*) FROM tb_Education")).toInt();
}

QStringList stagesWithExams()
{
    QStringList found;
    for (const QSqlRecord &row : DM->select(QStringLiteral(
             "SELECT 学习阶段 FROM tb_Education GROUP BY 学习阶段 ORDER BY MIN(日期), MIN(RowKey)"))) {
        const QString stage = row.value(0).toString();
        if (!fields::trimmed(stage).isEmpty())
            found << stage;
    }
    const QStringList order = schoolTerms();
    QStringList stages;
    for (const QString &stage : order) {
        if (found.contains(stage))
            stages << stage;
    }
    for (const QString &stage : std::as_const(found)) {
        if (!order.contains(stage))
            stages << stage;
    }
    return stages;
}

EntranceTotals entranceTotals()
{
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT 小升初, 中考, 高考 FROM DaKaochengji ORDER BY RowKey LIMIT 1"));
    if (rows.isEmpty())
        return {};
    const QSqlRecord &row = rows.first();
    return {fields::trimmed(row.value(0).toString()), fields::trimmed(row.value(1).toString()),
            fields::trimmed(row.value(2).toString())};
}

} // namespace cradix::learning
