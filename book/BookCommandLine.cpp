/*
 * Turns the export-book arguments into a written book, reporting the result on standard output and
 * any failure on standard error. Checks run in a fixed order: the arguments, then whether the
 * archive file exists, then that the target is not the archive, then the date range after merging
 * it with the defaults, and finally the write through BookJob. Every failure goes through fail(),
 * whose code becomes the exit code.
 */
#include "BookCommandLine.h"

#include "BookJob.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/TDM.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace cradix::book {

namespace {

const QString Usage = QStringLiteral("用法：cradix --export-book 文件 [--from YYYY-MM-DD] [--to YYYY-MM-DD]");

// Code 2, wrong arguments, adds the usage line after the reason. Code 1 prints the reason alone.
int fail(int code, const QString &reason)
{
    QTextStream err(stderr);
    err << "cradix: " << reason << '\n';
    if (code == 2)
        err << Usage << '\n';
    return code;
}

// The pattern demands exactly YYYY-MM-DD, and isValid then rejects days that cannot exist, such as
// 2023-02-30, returning no date.
std::optional<QDate> dateArgument(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!iso.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

bool asksForBook(int argc, char **argv)
{
    return argc > 1 && std::strcmp(argv[1], ExportBookOption) == 0;
}

int exportFromCommandLine(const QStringList &arguments)
{
    QString file;
    std::optional<QDate> from;
    std::optional<QDate> to;
    // Each argument after the program name must be one of the three options, followed by a value.
    // Anything else, or an option at the end without a value, exits with 2. A repeated option
    // keeps its last value, and i skips past each value consumed.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool takesValue = argument == QLatin1String(ExportBookOption)
                                || argument == QLatin1String("--from") || argument == QLatin1String("--to");
        if (!takesValue)
            return fail(2, QStringLiteral("不认识的参数：%1").arg(argument));
        if (i + 1 >= arguments.size())
            return fail(2, QStringLiteral("%1 后面缺少内容。").arg(argument));
        const QString value = arguments[++i];
        if (argument == QLatin1String(ExportBookOption)) {
            file = value;
            continue;
        }
        const std::optional<QDate> date = dateArgument(value);
        if (!date)
            return fail(2, QStringLiteral("%1 的日期应写成 YYYY-MM-DD：%2").arg(argument, value));
        (argument == QLatin1String("--from") ? from : to) = date;
    }
    if (file.isEmpty())
        return fail(2, QStringLiteral("没有给出要写的文件。"));
    // A relative file is resolved against the current folder, so the comparison with the archive
    // uses full paths.
    const QString target = QDir::current().absoluteFilePath(file);
    const QString archive = TDM::databasePath();
    if (!QFileInfo(archive).isFile())
        return fail(1, QStringLiteral("找不到档案文件：%1").arg(QDir::toNativeSeparators(archive)));
    if (BookJob::isArchiveFile(target, archive))
        return fail(
            2,
            QStringLiteral("成长档案册不能保存在档案文件本身上：%1").arg(QDir::toNativeSeparators(target)));

    // The defaults come from the archive and today's date, and any dates given override them. The
    // order check comes after merging, so a lone --from later than the default end is also
    // refused.
    try {
        BookOptions options = BookJob::defaultOptions(archive, appClock().today());
        if (from)
            options.from = *from;
        if (to)
            options.to = *to;
        if (options.from > options.to)
            return fail(2, QStringLiteral("开始日期 %1 晚于结束日期 %2。")
                               .arg(options.from.toString(Qt::ISODate), options.to.toString(Qt::ISODate)));
        const BookOutcome outcome = BookJob::write(archive, target, options);
        QTextStream out(stdout);
        out << QStringLiteral("成长档案册已保存到 %1，共 %2 页。")
                   .arg(QDir::toNativeSeparators(target))
                   .arg(outcome.pages)
            << '\n';
        if (outcome.photosLeftOut > 0)
            out << QStringLiteral("有 %1 张关联照片的文件找不到或无法读取，没有放进档案册。")
                       .arg(outcome.photosLeftOut)
                << '\n';
    } catch (const Error &error) {
        return fail(
            1,
            QStringLiteral("成长档案册没有写成：%1：%2").arg(QDir::toNativeSeparators(target), error.text()));
    }
    return 0;
}

} // namespace cradix::book
