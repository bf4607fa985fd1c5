/*
 * Decides how many threads a batch may use. workerThreads starts from the processors allowed to
 * the calling thread, lets CALVORIN_THREADS override that number and returns a note when the value
 * cannot be followed. workerThreadCount reads the variable afresh at each call, prints a new note
 * once and returns the count.
 */
#include "platform/OrderedBatch.h"

#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <mutex>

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
    // Process id 0 means the calling thread. If the query fails, Qt's own estimate is used below.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
#endif
    return QThread::idealThreadCount();
}

} // namespace

WorkerThreads workerThreads()
{
    const int allowed = std::clamp(processorsAllowed(), 1, Max_Batch_Threads);
    if (!qEnvironmentVariableIsSet("CALVORIN_THREADS"))
        return { allowed, QString() };
    const QString value = qEnvironmentVariable("CALVORIN_THREADS");
    const QString asked = value.trimmed();
    if (asked.isEmpty())
        return { allowed, QString() }; // set to nothing: as unset
    // Checked by hand because toLongLong would also accept a sign; "+4" is therefore refused and
    // gets the note at the end.
    const bool digits = std::all_of(asked.begin(), asked.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool fits = false;
    const qlonglong number = digits ? asked.toLongLong(&fits, 10) : 0;
    // Digits too many for any integer still ask for too many threads.
    if (digits && (!fits || number > Max_Batch_Threads))
        return { Max_Batch_Threads,
            QStringLiteral("CALVORIN_THREADS=%1 asks for more than %2 threads: using %2.")
                .arg(asked, QString::number(Max_Batch_Threads)) };
    // "08" gives 8 threads, while "0" falls through to the processor count and its note.
    if (digits && number >= 1)
        return { int(number), QString() };
    return { allowed,
        QStringLiteral("CALVORIN_THREADS=\"%1\" is not a whole number from 1 up: using %2 thread%3, one for each "
                       "processor this program may run on.")
            .arg(value, QString::number(allowed), allowed == 1 ? QString() : QStringLiteral("s")) };
}

int workerThreadCount()
{
    const WorkerThreads threads = workerThreads();
    if (!threads.note.isEmpty()) {
        // Once for each value: a run started again with the same value says nothing new.
        static std::mutex lock;
        static QStringList said;
        // Held across both the lookup and the printing, so that two threads calling together
        // cannot print the same note twice.
        const std::lock_guard<std::mutex> held(lock);
        if (!said.contains(threads.note)) {
            said << threads.note;
            std::fprintf(stderr, "%s\n", threads.note.toLocal8Bit().constData());
            std::fflush(stderr);
        }
    }
    return threads.count;
}

} // namespace platform
