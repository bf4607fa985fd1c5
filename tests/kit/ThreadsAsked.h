#pragma once
// CALVORIN_THREADS set for a scope, and put back as it was when the scope ends: a test
// asks a batch for a number of worker threads this way.
#include <QByteArray>
#include <QtGlobal>

namespace kit {

class ThreadsAsked {
public:
    explicit ThreadsAsked(int threads)
        : saved_(qgetenv("CALVORIN_THREADS"))
        , wasSet_(qEnvironmentVariableIsSet("CALVORIN_THREADS"))
    {
        qputenv("CALVORIN_THREADS", QByteArray::number(threads));
    }
    ~ThreadsAsked()
    {
        if (wasSet_)
            qputenv("CALVORIN_THREADS", saved_);
        else
            qunsetenv("CALVORIN_THREADS");
    }
    ThreadsAsked(const ThreadsAsked&) = delete;
    ThreadsAsked& operator=(const ThreadsAsked&) = delete;

private:
    QByteArray saved_;
    bool wasSet_;
};

} // namespace kit
