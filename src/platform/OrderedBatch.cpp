#include "platform/OrderedBatch.h"

#include <QThread>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace platform {

namespace {

// The processors the calling thread may run on.
int processorsAllowed()
{
#ifdef Q_OS_LINUX
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
#endif
    return QThread::idealThreadCount();
}

} // namespace

int workerThreadCount()
{
    bool ok = false;
    const int asked = qEnvironmentVariable("CALVORIN_THREADS").trimmed().toInt(&ok, 10);
    return std::clamp(ok && asked >= 1 ? asked : processorsAllowed(), 1, Max_Batch_Threads);
}

} // namespace platform
