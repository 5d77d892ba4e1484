#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Running one of the project's programs or scripts to its end, as from a terminal.

struct ProgramRun
{
    bool finished = false; // false: it did not start, or did not end in time and was stopped
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray output; // what it wrote to its standard output
    QByteArray errors; // what it wrote to its standard error
};

struct RunOptions
{
    QString workingDirectory = {}; // empty: the test's own
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int timeoutMs = 60000;
};

ProgramRun runProgram(const QString &program, const QStringList &arguments, const RunOptions &options = {});
