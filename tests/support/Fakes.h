#pragma once

#include "core/Clock.h"
#include "ui/Desktop.h"
#include "ui/FileChooser.h"
#include "ui/Prompter.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>

// What the program showed through the Prompter.
struct Shown
{
    enum Kind { Information, Error, Confirmation, Question };
    Kind kind;
    QString text;
    QString caption = {};     // confirmations and questions only
    QStringList buttons = {}; // a question's two buttons: the one that goes on, then the other
};

// The texts of what was shown, oldest first.
QStringList texts(const QList<Shown> &shown);

// Records every message; answers confirmations and questions from one script, in the order they
// are asked, and fails the test on one that no answer was scripted for (answering Cancel, or the
// question's second button, so nothing is deleted or saved by accident).
class FakePrompter final : public cradix::Prompter
{
public:
    void information(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text, const QString &caption) override;
    bool question(QWidget *parent, const QString &text, const QString &caption, const QString &accept,
                  const QString &reject) override;

    void answerNextConfirmation(bool ok) { m_answers.enqueue(ok); }
    // True: the question's first button (the one that goes on); false: the other.
    void answerNextQuestion(bool accept) { m_answers.enqueue(accept); }
    int unusedAnswers() const { return int(m_answers.size()); }

    // Everything shown since the last take, oldest first; the record is emptied.
    QList<Shown> take();
    // The texts of one kind shown since the last take, without emptying the record.
    QStringList texts(Shown::Kind kind) const;
    const QList<Shown> &shown() const { return m_shown; }

private:
    QList<Shown> m_shown;
    QQueue<bool> m_answers;
};

// Answers open-file and save-file dialogs from one script; an unscripted one fails the test
// (answering "cancel").
class FakeFileChooser final : public cradix::FileChooser
{
public:
    struct Call
    {
        QString filter;
        QString defaultSuffix;
        QString suggested = {}; // save-file dialogs only
        bool save = false;
    };
    QString openFile(QWidget *parent, const QString &filter, const QString &defaultSuffix) override;
    QString saveFile(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                     const QString &suggested) override;

    void chooseNext(const QString &path) { m_answers.enqueue(path); }
    int unusedAnswers() const { return int(m_answers.size()); }
    QList<Call> calls;

private:
    QQueue<QString> m_answers;
};

// Records what was handed to the desktop; nothing is opened.
class FakeDesktop final : public cradix::Desktop
{
public:
    bool openFile(const QString &path) override;
    bool openUrl(const QUrl &address) override;

    QStringList openedFiles;
    QList<QUrl> openedUrls;
};

// A clock that shows the time the test sets.
class FakeClock final : public cradix::Clock
{
public:
    explicit FakeClock(const QDateTime &start) : m_now(start) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};
