#include "game/rewards/IRewardPopupServices.h"

#include "engine/core/ServiceResets.h"
#include "game/rewards/LevelUpPopup.h"

namespace Quorvanel::Zolto {

namespace {

std::shared_ptr<IRewardPopupServices>& Installed() {
    static std::shared_ptr<IRewardPopupServices> services;
    return services;
}

} // namespace

Engine::Task<void> IRewardPopupServices::OpenLevelUpPopupAndWait(int level) {
    co_await LevelUpPopup::Show(level, LevelUpOpeningContext::Reward);
}

std::optional<RewardTheme> IRewardPopupServices::FindThemeOfItem(const std::string& /*itemName*/) {
    return std::nullopt;
}

Engine::Task<void> IRewardPopupServices::OpenCollectionPopupAndWait(const std::string& /*themeName*/,
                                                                    bool /*redesigned*/) {
    return Engine::Task<void>::CompletedTask();
}

std::string IRewardPopupServices::VipSubscriptionGroupId() { return {}; }

IRewardPopupServices& IRewardPopupServices::Current() {
    static IRewardPopupServices defaults;
    auto& installed = Installed();
    return installed ? *installed : defaults;
}

void IRewardPopupServices::SetCurrent(std::shared_ptr<IRewardPopupServices> services) {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&IRewardPopupServices::ResetForTests);
    Installed() = std::move(services);
}

void IRewardPopupServices::ResetForTests() { Installed().reset(); }

} // namespace Quorvanel::Zolto
