#include "ProgramInstance.h"

#include "ui/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace cradix {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "cradix.instance")

ProgramInstance *&claimed()
{
    static ProgramInstance *instance = nullptr;
    return instance;
}

} // namespace

ProgramInstance::ProgramInstance(const QString &folder) : m_lock(folder) {}

ProgramInstance::~ProgramInstance()
{
    release();
}

QString ProgramInstance::lockFileName(const QString &folder)
{
    return FolderLock::fileName(folder);
}

ProgramInstance::Claim ProgramInstance::claim()
{
    // The program folder of an installed program is made on its first start. A folder that cannot
    // be made cannot be locked either, which is said below.
    QDir().mkpath(QFileInfo(m_lock.path()).absolutePath());
    switch (m_lock.tryLock()) {
    case FolderLock::Outcome::Taken:
        claimed() = this;
        return Claim::Taken;
    case FolderLock::Outcome::Held:
        prompter().information(nullptr, AlreadyRunning);
        return Claim::Held;
    case FolderLock::Outcome::Unavailable:
        break;
    }
    qCWarning(lcInstance).noquote() << "cannot lock" << m_lock.path() << ":" << m_lock.failure()
                                    << "- the archive stays read-only";
    prompter().error(nullptr, QStringLiteral("  Cradix 无法锁定程序文件夹：\n  %1（%2）\n\n"
                                             "  没有这个锁定，同时运行的两个 Cradix 会互相覆盖对方保存的记录，"
                                             "所以这次档案只能查看，不能保存。\n"
                                             "  请确认这个文件夹允许写入，然后重新启动 Cradix。")
                                  .arg(QDir::toNativeSeparators(m_lock.path()), m_lock.failure()));
    return Claim::Unavailable;
}

QString ProgramInstance::readOnlyReason() const
{
    return QStringLiteral("  这次的更改没有保存：Cradix 无法锁定程序文件夹（%1：%2），档案只能查看。\n"
                          "  请确认这个文件夹允许写入，然后重新启动 Cradix。")
        .arg(QDir::toNativeSeparators(m_lock.path()), m_lock.failure());
}

void ProgramInstance::release()
{
    m_lock.release();
    if (claimed() == this)
        claimed() = nullptr;
}

ProgramInstance *ProgramInstance::current()
{
    return claimed();
}

} // namespace cradix
