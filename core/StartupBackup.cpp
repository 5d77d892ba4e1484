#include "StartupBackup.h"

#include "ArchiveBackup.h"
#include "ArchiveCheck.h"
#include "Clock.h"
#include "Errors.h"
#include "TDM.h"

#include <QDir>
#include <QEvent>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

namespace cradix {

namespace {

Q_LOGGING_CATEGORY(lcBackup, "cradix.backup")

StartupBackup *&current()
{
    static StartupBackup *step = nullptr;
    return step;
}

} // namespace

StartupBackup::StartupBackup(QObject *parent) : QObject(parent)
{
    current() = this;
}

StartupBackup::~StartupBackup()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    if (current() == this)
        current() = nullptr;
}

StartupBackup *StartupBackup::instance()
{
    return current();
}

bool StartupBackup::isRunning() const
{
    return m_thread && !m_handled;
}

void StartupBackup::start(const QDateTime &now)
{
    if (isRunning())
        return;
    delete m_thread;
    m_handled = false;
    m_outcome = Outcome::NotRun;
    m_detail.clear();
    const QString archive = TDM::databasePath();
    // The worker writes only m_outcome and m_detail; they are read after it has finished.
    m_thread = QThread::create([this, archive, now] {
        // A backup is written only of an archive that passed the checks, so that a copy of an
        // unusable one never counts as a backup nor makes the rotation delete a good one.
        const QString damage = ArchiveCheck::problemsOf(archive);
        if (!damage.isEmpty()) {
            m_outcome = Outcome::Damaged;
            m_detail = damage;
            return;
        }
        try {
            const ArchiveBackup::Result result = ArchiveBackup::backUp(archive, now);
            m_outcome
                = result.outcome == ArchiveBackup::Outcome::Written ? Outcome::Written : Outcome::Unchanged;
            m_detail = result.path;
            const QStringList stuck = ArchiveBackup::rotate(now);
            if (!stuck.isEmpty()) {
                m_outcome = Outcome::Failed;
                m_detail = QStringLiteral("无法删除过期的备份：\n  ") + stuck.join(QStringLiteral("\n  "));
            }
        } catch (const std::exception &error) {
            m_outcome = Outcome::Failed;
            const auto *own = dynamic_cast<const Error *>(&error);
            m_detail = own ? own->text() : QString::fromUtf8(error.what());
        }
    });
    connect(m_thread, &QThread::finished, this, &StartupBackup::handle, Qt::QueuedConnection);
    m_thread->start(QThread::LowPriority);
}

void StartupBackup::startAfterFirstPaint(QObject *window)
{
    m_waitingForPaint = true;
    window->installEventFilter(this);
    QTimer::singleShot(5000, this, &StartupBackup::startNow);
}

bool StartupBackup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_waitingForPaint) {
        watched->removeEventFilter(this);
        // After the paint has been put on screen.
        QTimer::singleShot(0, this, &StartupBackup::startNow);
    }
    return QObject::eventFilter(watched, event);
}

void StartupBackup::startNow()
{
    if (!m_waitingForPaint)
        return;
    m_waitingForPaint = false;
    start(appClock().now());
}

void StartupBackup::wait()
{
    if (m_thread) {
        m_thread->wait();
        handle();
    }
}

void StartupBackup::handle()
{
    if (m_handled)
        return;
    m_handled = true;
    switch (m_outcome) {
    case Outcome::Written:
        qCInfo(lcBackup).noquote() << "backup written:" << m_detail;
        break;
    case Outcome::Unchanged:
        qCInfo(lcBackup).noquote() << "archive unchanged since" << m_detail;
        break;
    case Outcome::Damaged: {
        const QString message = damagedArchiveMessage(TDM::databasePath(), m_detail);
        m_detail = message;
        qCWarning(lcBackup).noquote() << message;
        // Nothing more is written into a damaged archive.
        if (DM)
            DM->letGo(message, /*damaged=*/true);
        break;
    }
    case Outcome::Failed:
        m_detail = QStringLiteral("  自动备份没有成功：\n  %1\n\n  档案本身没有受到影响，程序照常运行。"
                                  "请检查 %2 所在的磁盘是否已满、是否允许写入。")
                       .arg(m_detail, QDir::toNativeSeparators(ArchiveBackup::folder()));
        qCWarning(lcBackup).noquote() << m_detail;
        break;
    case Outcome::NotRun:
        break;
    }
    Q_EMIT finished();
}

} // namespace cradix
