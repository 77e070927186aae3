/*
 * Holds the shared MatchCosmetics and creates the default one on first use when none is set;
 * setting null therefore brings the default back at the next call of Current.
 */
#include "game/matchengine/MatchCosmetics.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&MatchCosmetics::ResetForTests);
}
} // namespace

MatchCosmetics& MatchCosmetics::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<MatchCosmetics>();
    return *current_;
}

void MatchCosmetics::Set(std::shared_ptr<MatchCosmetics> cosmetics) {
    RegisterReset();
    current_ = std::move(cosmetics);
}

} // namespace Quorvanel::Zolto
