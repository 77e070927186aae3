/*
 * Keeps the one PauseScreenContext that callers share: the installed one, or a default fallback
 * while none is installed. A service reset drops the installed one, so Current returns the
 * fallback again.
 */
#include "game/home/PauseScreenContext.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which files
// initialise their globals.
std::shared_ptr<PauseScreenContext>& Installed() {
    static std::shared_ptr<PauseScreenContext> context;
    return context;
}

const bool registered = Engine::ServiceResets::Register([] { Installed().reset(); });

} // namespace

PauseScreenContext& PauseScreenContext::Current() {
    static PauseScreenContext fallback;
    (void)registered;
    return Installed() ? *Installed() : fallback;
}

void PauseScreenContext::SetCurrent(std::shared_ptr<PauseScreenContext> context) {
    Installed() = std::move(context);
}

} // namespace Quorvanel::Zolto
