#pragma once
// The application object of the benchmarks that make windows: made once, on the
// offscreen platform, named after the benchmark program.
#include <QApplication>

namespace benchsetup {

inline void startOffscreenApplication(const char* programName)
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[64] = {};
    qstrncpy(name, programName, sizeof name);
    static char* argv[] = { name, nullptr };
    new QApplication(argc, argv);
}

} // namespace benchsetup
