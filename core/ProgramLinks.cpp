#include "ProgramLinks.h"

#include "AppFolder.h"

#include <QSettings>

namespace cradix {

namespace {

// A value as written; QSettings splits a value holding commas into a list, which is joined again.
QString text(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    const QString written = value.typeId() == QMetaType::QStringList
                                ? value.toStringList().join(QStringLiteral(","))
                                : value.toString();
    return written.trimmed();
}

// A web page as the packager wrote it; anything but an http(s) address is left out.
QUrl webPage(const QSettings &settings, const QString &key)
{
    const QString written = text(settings, key);
    if (written.isEmpty())
        return {};
    const QUrl address = QUrl::fromUserInput(written);
    const bool usable
        = address.isValid() && !address.host().isEmpty()
          && (address.scheme() == QStringLiteral("http") || address.scheme() == QStringLiteral("https"));
    return usable ? address : QUrl();
}

} // namespace

QString ProgramLinks::fileName()
{
    return AppFolder() + QStringLiteral("cradix.ini");
}

ProgramLinks ProgramLinks::read()
{
    const QSettings settings(fileName(), QSettings::IniFormat);
    ProgramLinks links;
    links.updatePage = webPage(settings, QStringLiteral("links/update_page"));
    links.musicPage = webPage(settings, QStringLiteral("links/music_page"));
    links.feedbackEmail = text(settings, QStringLiteral("links/feedback_email"));
    links.baziPage = webPage(settings, QStringLiteral("links/bazi_page"));
    return links;
}

} // namespace cradix
