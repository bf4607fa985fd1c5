#include "tests/kit/SyncCount.h"

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<long> flushes { 0 };

using FlushCall = int (*)(int);

// The C library's call of this name (the next definition after the program's own).
FlushCall libraryCall(const char* name)
{
    return reinterpret_cast<FlushCall>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const FlushCall call = libraryCall("fsync");
    ++flushes;
    return call(fd);
}

extern "C" int fdatasync(int fd)
{
    static const FlushCall call = libraryCall("fdatasync");
    ++flushes;
    return call(fd);
}

namespace kit {

SyncCount::SyncCount()
    : start_(flushes.load())
{ }

long SyncCount::count() const
{
    return flushes.load() - start_;
}

} // namespace kit
