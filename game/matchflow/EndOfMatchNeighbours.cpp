/*
 * Keeps the one EndOfMatchNeighbours object in use: Set replaces it, and Current creates the
 * default on demand, also after Set was given null.
 */
#include "game/matchflow/EndOfMatchNeighbours.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    // The function-local static registers the reset once, however often Current and Set run.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&EndOfMatchNeighbours::ResetForTests);
}
} // namespace

EndOfMatchNeighbours& EndOfMatchNeighbours::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<EndOfMatchNeighbours>();
    return *current_;
}

void EndOfMatchNeighbours::Set(std::shared_ptr<EndOfMatchNeighbours> neighbours) {
    RegisterReset();
    current_ = std::move(neighbours);
}

} // namespace Quorvanel::Zolto
