// The library's header first: it brings GLib, whose headers must not meet Qt's keyword macros.
#include <lunar-date/lunar-date.h>

#include "ChineseCalendar.h"

#include <QRegularExpression>
#include <QStringList>

#include <clocale>
#include <locale.h>

namespace cradix::chinese {

namespace {

const QString Stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString Branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString Animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");

// The names the library gives the stems and branches before its translations apply: the pinyin it
// writes in the C locale. The library is asked in that locale, so that what it writes does not
// depend on the user's language.
const QStringList PinyinStems = {"Jiǎ", "Yǐ", "Bǐng", "Dīng", "Wù", "Jǐ", "Gēng", "Xīn", "Rén", "Guǐ"};
const QStringList PinyinBranches
    = {"Zǐ", "Chǒu", "Yín", "Mǎo", "Chén", "Sì", "Wǔ", "Wèi", "Shēn", "Yǒu", "Xū", "Hài"};

int modulo(int value, int by)
{
    return (value % by + by) % by;
}

// The term of the sixty-term cycle with this stem and branch (they must be both even or both odd).
std::optional<Pillar> pillarOf(int stem, int branch)
{
    for (int index = stem; index < 60; index += 10) {
        if (index % 12 == branch)
            return Pillar{index};
    }
    return std::nullopt;
}

// A pillar as the library writes it in the C locale ("JiǎChén").
std::optional<Pillar> readPillar(const QString &written)
{
    for (qsizetype stem = 0; stem < PinyinStems.size(); ++stem) {
        if (!written.startsWith(PinyinStems[stem]))
            continue;
        const qsizetype branch = PinyinBranches.indexOf(written.mid(PinyinStems[stem].size()));
        if (branch >= 0)
            return pillarOf(int(stem), int(branch));
    }
    return std::nullopt;
}

// One question to the library: a civil day and hour written in one of its formats, in the C locale
// of this thread only. Nothing for a day outside the library's years.
std::optional<QString> ask(const QDate &date, int hour, const char *format)
{
    if (!date.isValid() || hour < 0 || hour > 23)
        return std::nullopt;
    struct Session
    {
        ::LunarDate *date = lunar_date_new();
        locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        ~Session()
        {
            lunar_date_free(date);
            if (plain)
                freelocale(plain);
        }
    };
    thread_local Session session;
    if (!session.date || !session.plain)
        return std::nullopt;

    GError *error = nullptr;
    lunar_date_set_solar_date(session.date, GDateYear(date.year()), GDateMonth(date.month()),
                              GDateDay(date.day()), guint8(hour), &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    const locale_t before = uselocale(session.plain);
    gchar *written = lunar_date_strftime(session.date, format);
    uselocale(before);
    if (!written)
        return std::nullopt;
    QString text = QString::fromUtf8(written);
    g_free(written);
    return text;
}

std::optional<EightCharacters> pillarsAt(const QDate &date, int hour)
{
    const std::optional<QString> written = ask(date, hour, "%(Y8)|%(M8)|%(D8)|%(H8)");
    if (!written)
        return std::nullopt;
    const QStringList parts = written->split(u'|');
    if (parts.size() != 4)
        return std::nullopt;
    const auto year = readPillar(parts[0]), month = readPillar(parts[1]), day = readPillar(parts[2]),
               hourPillar = readPillar(parts[3]);
    if (!year || !month || !day || !hourPillar)
        return std::nullopt;
    return EightCharacters{*year, *month, *day, *hourPillar};
}

// Ascii digits for the full-width ones a Chinese input method may give.
QString asciiDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    return text;
}

} // namespace

QString Pillar::text() const
{
    return QString(Stems[stem()]) + Branches[branch()];
}

QString EightCharacters::text() const
{
    return year.text() + month.text() + day.text() + hour.text();
}

std::optional<LunarDate> lunarDate(const QDate &date)
{
    // At noon: the library moves the lunar day at 23:00 with the day pillar, and a calendar date is
    // the civil day's.
    const std::optional<QString> written = ask(date, 12, "%(nian)|%(yue)|%(ri)");
    if (!written)
        return std::nullopt;
    const QStringList parts = written->split(u'|');
    if (parts.size() != 3)
        return std::nullopt;
    LunarDate lunar;
    QString month = parts[1];
    // A leap month is written with a star before its number.
    lunar.leapMonth = month.startsWith(u'*');
    if (lunar.leapMonth)
        month.remove(0, 1);
    bool yearOk = false, monthOk = false, dayOk = false;
    lunar.year = parts[0].toInt(&yearOk);
    lunar.month = month.toInt(&monthOk);
    lunar.day = parts[2].toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk || lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    return lunar;
}

QString lunarDateText(const LunarDate &date)
{
    static const QStringList months = {"正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"};
    static const QStringList digits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    QString day;
    if (date.day <= 10)
        day = QStringLiteral("初") + digits[date.day];
    else if (date.day < 20)
        day = QStringLiteral("十") + digits[date.day - 10];
    else if (date.day == 20)
        day = QStringLiteral("二十");
    else if (date.day < 30)
        day = QStringLiteral("廿") + digits[date.day - 20];
    else
        day = QStringLiteral("三十");
    const Pillar year{modulo(date.year - 4, 60)};
    return year.text() + QStringLiteral("年") + (date.leapMonth ? QStringLiteral("闰") : QString())
           + months.value(date.month - 1) + QStringLiteral("月") + day;
}

std::optional<int> zodiacAnimal(const QDate &date)
{
    const std::optional<LunarDate> lunar = lunarDate(date);
    if (!lunar)
        return std::nullopt;
    return modulo(lunar->year - 4, 12);
}

QString zodiacAnimalName(int animal)
{
    return animal >= 0 && animal < 12 ? QString(Animals[animal]) : QString();
}

int twoHourPeriod(const QTime &time)
{
    return (time.hour() + 1) / 2 % 12;
}

QString twoHourPeriodName(int period)
{
    return period >= 0 && period < 12 ? QString(Branches[period]) + QStringLiteral("时") : QString();
}

std::optional<EightCharacters> eightCharacters(const QDate &date, const QTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    return pillarsAt(date, time.hour());
}

bool monthBeginsOn(const QDate &date)
{
    const std::optional<EightCharacters> today = pillarsAt(date, 12);
    const std::optional<EightCharacters> dayBefore = pillarsAt(date.addDays(-1), 12);
    return today && dayBefore && today->month != dayBefore->month;
}

int starSign(const QDate &date)
{
    // The day of each month (January first) on which a sign begins; the sign before it runs up to
    // the day before.
    static constexpr int firstDays[] = {20, 19, 21, 20, 21, 22, 23, 23, 23, 24, 23, 22};
    const int month = date.month();
    return date.day() >= firstDays[month - 1] ? month % 12 : (month - 1) % 12;
}

QString starSignName(int sign)
{
    static const QStringList names = {"摩羯座", "水瓶座", "双鱼座", "白羊座", "金牛座", "双子座",
                                      "巨蟹座", "狮子座", "处女座", "天秤座", "天蝎座", "射手座"};
    return names.value(sign);
}

std::optional<QTime> readTime(const QString &text)
{
    const QString typed = asciiDigits(text.trimmed()).remove(u' ');
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2})[:：](\\d{1,2})(?:[:：](\\d{1,2}))?$"));
    static const QRegularExpression spoken(QStringLiteral(
        "^(凌晨|早上|早晨|上午|中午|下午|傍晚|晚上|夜里|夜间)?(\\d{1,2})[点时](?:(\\d{1,2})分?|(半))?(?:钟)?$"));
    int hour = 0, minute = 0, second = 0;
    if (const QRegularExpressionMatch m = clock.match(typed); m.hasMatch()) {
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
        second = m.captured(3).toInt();
    } else if (const QRegularExpressionMatch m = spoken.match(typed); m.hasMatch()) {
        hour = m.captured(2).toInt();
        minute = m.captured(4).isEmpty() ? m.captured(3).toInt() : 30;
        const QString part = m.captured(1);
        if (hour > 12 && !part.isEmpty())
            return std::nullopt; // "下午15点" says two things
        if (part == QStringLiteral("凌晨") && hour == 12)
            hour = 0;
        else if (part == QStringLiteral("中午") && hour < 3)
            hour += 12;
        else if (QStringList{"下午", "傍晚", "晚上", "夜里", "夜间"}.contains(part))
            hour = hour == 12 ? (part == QStringLiteral("下午") ? 12 : 0) : hour + 12;
    } else {
        return std::nullopt;
    }
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace cradix::chinese
