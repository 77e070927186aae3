/*
 * Keeps the shared instance that Current hands out, making a default one on first use or after Set
 * was given null.
 */
#include "game/rewards/RewardGrantNeighbours.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    // The static local registers the reset once, whichever of Current or Set runs first.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&RewardGrantNeighbours::ResetForTests);
}
} // namespace

RewardGrantNeighbours& RewardGrantNeighbours::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<RewardGrantNeighbours>();
    return *current_;
}

void RewardGrantNeighbours::Set(std::shared_ptr<RewardGrantNeighbours> neighbours) {
    RegisterReset();
    current_ = std::move(neighbours);
}

} // namespace Quorvanel::Zolto
