#include "engine/Context.h"

#include "engine/EphemerisAccess.h"

namespace engine {

Context::Context(Reader reader)
{
    if (reader == Reader::OwnCopy) {
        ownReader_ = this->reader().copyForThread();
        ++Loaded.Thread_Readers;
    }
}

Context::~Context()
{
    if (ownReader_)
        --Loaded.Thread_Readers;
}

void detail::ContextDeleter::operator()(Context* context) const
{
    delete context;
}

Context& detail::contextInForce()
{
    ThreadState& state = threadState;
    if (state.inForce)
        return *state.inForce;
    if (!state.own)
        state.own.reset(new Context);
    return *state.own;
}

Ephemeris& Ephemeris_Object()
{
    return detail::contextInForce().reader();
}

Context::Use::Use(Context& context)
    : previous_(detail::threadState.inForce)
{
    detail::threadState.inForce = &context;
}

Context::Use::~Use()
{
    detail::threadState.inForce = previous_;
}

} // namespace engine
