#include "PlainText.h"

#include <QTextDocument>

namespace cradix {

QString plainToolTip(const QString &text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QString chartLabel(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace cradix
