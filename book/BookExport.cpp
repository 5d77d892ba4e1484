/*
 * Runs the book job on a worker thread while a window-modal progress dialog on the interface
 * thread reads a mutex-guarded Shared record every 100 ms for the current step and percent. The
 * worker touches only Shared and an atomic cancel flag that it hands to BookJob::stage. When the
 * thread finishes, a local event loop quits, the thread is joined, and the staged file is either
 * discarded or moved onto the target. The result is then told through the prompter.
 */
#include "BookExport.h"

#include "BookFile.h"
#include "BookJob.h"

#include "core/Errors.h"
#include "core/TDM.h"
#include "ui/Prompter.h"

#include <QDir>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace cradix::book {

namespace {

// What the writing thread tells the interface, read by the interface a few times a second.
struct Shared
{
    QMutex mutex;
    QString step;
    int percent = 0;
    // When the thread has ended: the book, or why there is none.
    BookOutcome outcome;
    QString failure;
    bool cancelled = false;
};

QString failureText(const QString &target, const QString &reason)
{
    return QStringLiteral("  成长档案册没有写成：\n  %1\n\n  %2\n\n  没有留下任何不完整的文件。")
        .arg(QDir::toNativeSeparators(target), reason);
}

} // namespace

BookExport::Outcome BookExport::run(QWidget *parent, const QString &target, const BookOptions &options)
{
    auto shared = std::make_shared<Shared>();
    // Both are held by shared_ptr so that the worker's by-value captures and the dialog's lambdas
    // share the same record and flag.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const QString archive = TDM::databasePath();

    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("BookProgress"));
    progress.setWindowTitle(QStringLiteral("导出成长档案册"));
    progress.setLabelText(QStringLiteral("正在读取档案…"));
    progress.setCancelButtonText(QStringLiteral("取消"));
    progress.setRange(0, 100);
    progress.setMinimumDuration(0);
    // With auto close and auto reset off, reaching 100 neither hides nor resets the dialog before
    // the thread has really ended.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumWidth(420);
    // Cancel only raises the flag and relabels the dialog. The worker stops at its own next check,
    // and the loop still waits for the thread to end.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&progress, cancel] {
        cancel->store(true);
        progress.setLabelText(QStringLiteral("正在取消…"));
    });

    // The writing thread touches no widget: it leaves its progress and its outcome in `shared`.
    QThread *worker = QThread::create([=] {
        const auto report = [shared](const QString &step, int percent) {
            const QMutexLocker lock(&shared->mutex);
            shared->step = step;
            shared->percent = percent;
        };
        BookOutcome outcome;
        QString failure;
        bool cancelled = false;
        try {
            // When the job is cancelled before it stages anything, outcome keeps its default, so
            // its staged name stays empty for discard.
            outcome = BookJob::stage(archive, target, options, report, cancel.get());
        } catch (const Cancelled &) {
            cancelled = true;
        } catch (const Error &error) {
            failure = error.text();
        } catch (const std::exception &error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        // The whole outcome is published under one lock after the job returns, so the interface
        // never sees half of it.
        const QMutexLocker lock(&shared->mutex);
        shared->outcome = outcome;
        shared->failure = failure;
        shared->cancelled = cancelled;
    });

    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &progress, [&progress, shared, cancel] {
        // After a cancel, polling stops overwriting the "正在取消…" label.
        if (cancel->load())
            return;
        const QMutexLocker lock(&shared->mutex);
        progress.setLabelText(QStringLiteral("正在写：%1").arg(shared->step));
        progress.setValue(shared->percent);
    });
    QEventLoop loop;
    // The connection is made before start, so a very quick job cannot finish unheard.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    progress.setValue(0);
    progress.show();
    poll.start();
    loop.exec();
    poll.stop();
    // The thread is joined before it is deleted, even though finished has already been heard.
    worker->wait();
    delete worker;
    progress.hide();

    const QMutexLocker lock(&shared->mutex);
    // A cancel the interface took before it heard that the book was done wins: nothing is kept.
    if (cancel->load() || shared->cancelled) {
        // The cancel is also checked here, because a cancel clicked after the job ended but before
        // this point still discards a finished book.
        BookFile::discard(shared->outcome.staged);
        return Outcome::Cancelled;
    }
    if (!shared->failure.isEmpty()) {
        prompter().error(parent, failureText(target, shared->failure));
        return Outcome::Failed;
    }
    try {
        BookFile::putInPlace(shared->outcome.staged, target);
    } catch (const Error &error) {
        prompter().error(parent, failureText(target, error.text()));
        return Outcome::Failed;
    }
    QString done = QStringLiteral("  成长档案册已保存到：\n  %1\n\n  共 %2 页。")
                       .arg(QDir::toNativeSeparators(target))
                       .arg(shared->outcome.pages);
    if (shared->outcome.photosLeftOut > 0)
        done += QStringLiteral("\n  有 %1 张关联照片的文件找不到或无法读取，没有放进档案册。")
                    .arg(shared->outcome.photosLeftOut);
    prompter().information(parent, done);
    return Outcome::Written;
}

} // namespace cradix::book
