#include "game/notifications/GeneralNearToUnlockStarChestNotifConfig.h"

#include "engine/core/ServiceResets.h"
#include "framework/consumables/ConsumablesManager.h"
#include "game/app/Consumable.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

namespace {

GeneralNearToUnlockStarChestNotifConfig::StarsToCompleteChestProvider& Provider() {
    static GeneralNearToUnlockStarChestNotifConfig::StarsToCompleteChestProvider provider;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&GeneralNearToUnlockStarChestNotifConfig::ResetForTests);
    return provider;
}

} // namespace

void GeneralNearToUnlockStarChestNotifConfig::SetStarsToCompleteChestProvider(
    StarsToCompleteChestProvider provider) {
    Provider() = std::move(provider);
}

void GeneralNearToUnlockStarChestNotifConfig::ResetForTests() { Provider() = nullptr; }

bool GeneralNearToUnlockStarChestNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    const auto starsToComplete = Provider() ? Provider()() : std::nullopt;
    if (!starsToComplete)
        return false;
    const int remaining =
        *starsToComplete - Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ScoreRatingStar);
    if (remaining > 2)
        return false;
    SetParameter("N_REMAINING_STAR", std::to_string(remaining));
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
