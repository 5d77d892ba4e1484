#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace cradix {

// The rows of one reference table as the archive builder ships them, in stored order.
struct ReferenceTable
{
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// One article of a handbook file: a "# " line starts a category, a "## " line an article title,
// and the lines after it up to the next heading are the article's text.
struct Article
{
    QString category;
    QString title;
    QString text;
};

// Reads a handbook file. Leading and trailing blank lines of an article are dropped, the blank
// lines between its paragraphs kept. Throws cradix::Error naming the file and line for text
// outside an article, an article without a category, or an article without text.
QList<Article> parseArticles(const QString &text, const QString &fileName);

// Every reference table with its shipped content (growth figures, family branches, the four
// handbooks, the immunisation schedule, WHO's motor milestone windows), read from the files built
// into the archive library.
QList<ReferenceTable> shippedReference();

} // namespace cradix
