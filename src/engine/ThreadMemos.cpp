#include "engine/ThreadMemos.h"

#include <cxxabi.h>

// The handle of this module, which names it in a registration to run at thread exit.
extern "C" {
extern void* __dso_handle __attribute__((__visibility__("hidden")));
}

namespace engine {

namespace {

// Runs as the thread that made `memos` ends: what runs later on the thread makes new ones.
void deleteThreadMemos(void* memos)
{
    detail::threadState.memos = nullptr;
    delete static_cast<ThreadMemos*>(memos);
}

} // namespace

ThreadMemos& makeThreadMemos()
{
    auto* const memos = new ThreadMemos;
    // What a thread_local with a destructor registers as the thread first uses it: done here
    // once per thread, so that reaching the memos needs no guard.
    __cxxabiv1::__cxa_thread_atexit(deleteThreadMemos, memos, &__dso_handle);
    detail::threadState.memos = memos;
    return *memos;
}

} // namespace engine
