#include "game/collection/CollectionBadges.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&CollectionBadges::ResetForTests);
}
} // namespace

bool CollectionBadges::MustBeDisplayed(int& elementWithRedDotAmount) {
    elementWithRedDotAmount = 0;
    return false;
}

CollectionBadges& CollectionBadges::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<CollectionBadges>();
    return *current_;
}

void CollectionBadges::Set(std::shared_ptr<CollectionBadges> badges) {
    RegisterReset();
    current_ = std::move(badges);
}

} // namespace Quorvanel::Zolto
