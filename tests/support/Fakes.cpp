#include "Fakes.h"

#include <QTest>

QStringList texts(const QList<Shown> &shown)
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

void FakePrompter::information(QWidget *, const QString &text)
{
    m_shown.append({Shown::Information, text, {}});
}

void FakePrompter::error(QWidget *, const QString &text)
{
    m_shown.append({Shown::Error, text, {}});
}

bool FakePrompter::confirm(QWidget *, const QString &text, const QString &caption)
{
    m_shown.append({Shown::Confirmation, text, caption});
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted confirmation: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_answers.dequeue();
}

bool FakePrompter::question(QWidget *, const QString &text, const QString &caption, const QString &accept,
                            const QString &reject)
{
    m_shown.append({Shown::Question, text, caption, {accept, reject}});
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return m_answers.dequeue();
}

QList<Shown> FakePrompter::take()
{
    return std::exchange(m_shown, {});
}

QStringList FakePrompter::texts(Shown::Kind kind) const
{
    QStringList out;
    for (const Shown &s : m_shown) {
        if (s.kind == kind)
            out << s.text;
    }
    return out;
}

QString FakeFileChooser::openFile(QWidget *, const QString &filter, const QString &defaultSuffix)
{
    calls.append({filter, defaultSuffix});
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted open-file dialog: ") + filter), __FILE__,
                     __LINE__);
        return {};
    }
    return m_answers.dequeue();
}

QString FakeFileChooser::saveFile(QWidget *, const QString &filter, const QString &defaultSuffix,
                                  const QString &suggested)
{
    calls.append({filter, defaultSuffix, suggested, true});
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted save-file dialog: ") + filter), __FILE__,
                     __LINE__);
        return {};
    }
    return m_answers.dequeue();
}

bool FakeDesktop::openFile(const QString &path)
{
    openedFiles << path;
    return true;
}

bool FakeDesktop::openUrl(const QUrl &address)
{
    openedUrls << address;
    return true;
}
