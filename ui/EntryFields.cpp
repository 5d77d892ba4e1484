#include "EntryFields.h"

#include <QDateEdit>

namespace cradix::fields {

QString recordDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString dateValueText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

namespace {
bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}
} // namespace

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isFilled(const QString &text)
{
    return !trimmed(text).isEmpty();
}

QDateEdit *createDatePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy年MM月dd日"));
    return picker;
}

} // namespace cradix::fields
