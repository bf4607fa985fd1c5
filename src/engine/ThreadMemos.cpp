/*
 * Makes and deletes a thread's memos here, where ThreadMemos is a complete type.
 */
#include "engine/ThreadMemos.h"

namespace engine {

void detail::ThreadMemosDeleter::operator()(ThreadMemos* memos) const
{
    delete memos;
}

ThreadMemos& makeThreadMemos()
{
    detail::threadState.memos.reset(new ThreadMemos);
    return *detail::threadState.memos;
}

} // namespace engine
