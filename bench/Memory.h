#pragma once
// The process's resident memory, read from /proc/self/status, for the benchmarks of long
// jobs and large files.
#include <QByteArray>
#include <QFile>

namespace benchsetup {

// A field of /proc/self/status in MiB ("VmRSS": resident now, "VmHWM": its peak).
inline double statusMiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline double residentMiB()
{
    return statusMiB("VmRSS");
}
inline double peakResidentMiB()
{
    return statusMiB("VmHWM");
}

// Starts a new peak: the peak resident memory is set back to the present one.
inline void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace benchsetup
