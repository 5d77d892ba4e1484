#include "EntryFields.h"

#include "ChoiceBox.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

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
// Blanks, control and format characters, and the letters that are drawn as nothing (the Hangul
// fillers, the blank braille cell), which a field holding only them would show as empty.
bool isBlankOrControl(QChar c)
{
    switch (c.unicode()) {
    case 0x115F: // HANGUL CHOSEONG FILLER
    case 0x1160: // HANGUL JUNGSEONG FILLER
    case 0x2800: // BRAILLE PATTERN BLANK
    case 0x3164: // HANGUL FILLER
    case 0xFFA0: // HALFWIDTH HANGUL FILLER
        return true;
    default:
        return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    }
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

QString textOf(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    if (auto *choice = qobject_cast<const ChoiceBox *>(field))
        return choice->text();
    if (auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    if (auto *picker = qobject_cast<const QDateEdit *>(field))
        return recordDateText(picker->date());
    return {};
}

bool onChange(QWidget *field, const QObject *context, const std::function<void()> &changed)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        QObject::connect(line, &QLineEdit::textChanged, context, changed);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, changed);
    } else if (auto *box = qobject_cast<QComboBox *>(field)) {
        QObject::connect(box, &QComboBox::currentIndexChanged, context, changed);
        // A list that takes typing changes its text without changing its choice.
        QObject::connect(box, &QComboBox::editTextChanged, context, changed);
    } else if (auto *picker = qobject_cast<QDateEdit *>(field)) {
        QObject::connect(picker, &QDateEdit::dateChanged, context, changed);
    } else {
        return false;
    }
    return true;
}

} // namespace cradix::fields
