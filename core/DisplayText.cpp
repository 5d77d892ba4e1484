#include "DisplayText.h"

#include <QDate>
#include <QRegularExpression>

namespace cradix::display {

QString amount(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        return value.toString();

    // Two decimals round the binary value to the fen; the zeros after the point are then dropped.
    QString text = QString::number(number, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

QString readingHint(const QVariant &stored)
{
    static const QRegularExpression markedUp(QStringLiteral("^请点击\\*\\*([^*]+)\\*\\*按钮查看详细内容$"));
    const QString text = stored.toString();
    const QRegularExpressionMatch match = markedUp.match(text);
    return match.hasMatch() ? QStringLiteral("请点击%1按钮查看详细内容").arg(match.captured(1)) : text;
}

QString shortDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString shortDate(const QVariant &isoDate)
{
    const QString text = isoDate.toString();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? shortDate(date) : text;
}

} // namespace cradix::display
