#include "DisplayText.h"

#include "ChildAge.h"
#include "WordLists.h"

#include <QCollator>
#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace cradix::display {

namespace {

// The archive keeps amounts to 15 significant digits, so that many digits give back the amount as
// it was typed, without the noise of its binary value (2.675 rather than 2.67499999999999982).
constexpr int TypedDigits = 15;

// `magnitude` (finite, not negative) in fixed notation with its typed digits, and at least the
// three decimals that rounding to the fen looks at.
QString typedDigits(double magnitude)
{
    if (magnitude == 0)
        return QStringLiteral("0");
    const int integerDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    return QString::number(magnitude, 'f', std::max(3, TypedDigits - integerDigits));
}

// Whole yuan with a comma between each group of three digits: "1989927" → "1,989,927".
QString grouped(const QString &digits)
{
    QString text = digits;
    for (qsizetype at = text.size() - 3; at > 0; at -= 3)
        text.insert(at, u',');
    return text;
}

} // namespace

QString amount(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        return value.toString();

    // Rounded to the fen on the typed digits, half a fen away from zero.
    const QString digits = typedDigits(std::abs(number));
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = (point < 0 ? QString() : digits.mid(point + 1)).leftJustified(3, u'0');
    constexpr qsizetype MaxWholeDigits = 16; // fen still fit in 64 bits
    if (whole.size() > MaxWholeDigits)
        return (number < 0 ? QStringLiteral("-") : QString()) + grouped(whole) + QStringLiteral(".00");
    qint64 fen = whole.toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= u'5')
        ++fen;

    const QString yuanPart = grouped(QString::number(fen / 100));
    const QString fenPart = QStringLiteral("%1").arg(fen % 100, 2, 10, QLatin1Char('0'));
    return (number < 0 && fen > 0 ? QStringLiteral("-") : QString()) + yuanPart + u'.' + fenPart;
}

QString readingHint(const QVariant &stored)
{
    static const QRegularExpression markedUp(QStringLiteral("^请点击\\*\\*([^*]+)\\*\\*按钮查看详细内容$"));
    const QString text = stored.toString();
    const QRegularExpressionMatch match = markedUp.match(text);
    return match.hasMatch() ? QStringLiteral("请点击%1按钮查看详细内容").arg(match.captured(1)) : text;
}

QString yuan(const QVariant &sum)
{
    const QString shown = amount(sum);
    return (shown.isEmpty() ? QStringLiteral("0.00") : shown) + QStringLiteral(" 元");
}

QString date(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString date(const QVariant &stored)
{
    const QString text = stored.toString();
    const std::optional<QDate> day = age::storedDate(text);
    return day ? date(*day) : text;
}

QString month(const QDate &date)
{
    return QStringLiteral("%1年%2月").arg(date.year()).arg(date.month());
}

QString styled(const QVariant &stored, Style style)
{
    switch (style) {
    case Style::Date:
        return date(stored);
    case Style::Amount:
        return amount(stored);
    case Style::Hint:
        return readingHint(stored);
    case Style::ExamKind:
        return stored.isNull() ? QString() : words::examKind(stored.toString());
    case Style::AsStored:
        break;
    }
    return stored.toString();
}

namespace {

// What a value sorts as: its kind first, then within the kind.
struct SortKey
{
    enum Kind { Empty, Number, Day, Text } kind = Empty;
    double number = 0;
    QDate day;
    QString text;
};

SortKey sortKeyOf(const QVariant &value)
{
    SortKey key;
    if (value.isNull())
        return key;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return key;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber && std::isfinite(number)) {
        key.kind = SortKey::Number;
        key.number = number;
    } else if (const std::optional<QDate> day = age::storedDate(text)) {
        key.kind = SortKey::Day;
        key.day = *day;
    } else {
        key.kind = SortKey::Text;
        key.text = text;
    }
    return key;
}

const QCollator &chineseCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

bool sortsBefore(const QVariant &a, const QVariant &b)
{
    const SortKey left = sortKeyOf(a);
    const SortKey right = sortKeyOf(b);
    if (left.kind != right.kind)
        return left.kind < right.kind;
    switch (left.kind) {
    case SortKey::Empty:
        return false;
    case SortKey::Number:
        return left.number < right.number;
    case SortKey::Day:
        return left.day < right.day;
    case SortKey::Text:
        break;
    }
    return chineseCollator().compare(left.text, right.text) < 0;
}

} // namespace cradix::display
