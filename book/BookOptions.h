#pragma once

#include <QDate>
#include <QString>

namespace cradix::book {

// How large the photos beside a record are printed.
enum class PhotoSize {
    Small, // a narrow column beside the text
    Large, // a wide column beside the text
};

// What goes into a book. The cover and the contents are always there.
struct BookOptions
{
    // The records from `from` to `to`, both days included; an invalid date leaves that end open.
    QDate from = {};
    QDate to = {};
    bool birthData = true; // the birth data
    bool growth = true;    // the growth charts and the table of exams
    bool years = true;     // year by year: every kind of record, with its photos
    bool accounts = true;  // the account book, summed by year and item
    bool family = true;    // the family members by branch
    PhotoSize photoSize = PhotoSize::Small;

    // Whether a day lies in the range.
    bool covers(const QDate &day) const
    {
        return day.isValid() && (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
    }
};

} // namespace cradix::book
