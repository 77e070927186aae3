// The sign-in half of CloudSaveManager.
#include "engine/resources/Resources.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/cloud/ThirdPartyLoginInProgressPopup.h"
#include "game/cloud/ThirdPartyLoginProvidersPopup.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/auth/AuthService.h"

namespace Quorvanel::Zolto {

namespace {

template <class T>
T* AddPopup(std::string_view path) {
    return Common::UIManager::AddPopup<T>(path);
}

} // namespace

// A switch that can't be read counts as off, after its exception is logged.
bool CloudSaveManager::ThirdPartyLoginEnabled() {
    try {
        return Common::RemoteConfigManager::GetBool(THIRD_PARTY_LOGIN_ENABLED_KEY);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

// An anonymous account is a user too, so having one isn't enough to count as signed in.
bool CloudSaveManager::IsSignedIn() {
    const auto user = Platform::AuthService::Current().CurrentUser();
    return user.has_value() && !user->isAnonymous;
}

bool CloudSaveManager::IsSupported(ThirdPartLoginProvider provider) {
    return provider == ThirdPartLoginProvider::Facebook || provider == ThirdPartLoginProvider::Google ||
           provider == ThirdPartLoginProvider::Apple;
}

// The flag reads as false when it was never written, so a new store can still earn the reward.
bool CloudSaveManager::CanBeRewardedForSignIn() {
    return !Common::SaveManager::GetBool(REWARDED_FOR_SIGN_IN_KEY, false);
}

// Answers false without touching anything when the reward was already taken, and true only once
// the claim and its display have ended.
Engine::Task<bool> CloudSaveManager::TryClaimSignInReward() {
    if (!CanBeRewardedForSignIn())
        co_return false;
    // Marked first: a second flow finishing meanwhile finds the reward taken.
    Common::SaveManager::SetBool(REWARDED_FOR_SIGN_IN_KEY, true);
    Common::SaveManager::Save();
    std::vector<Common::Reward> rewards{SignInReward()};
    const std::string context = "sign_in";
    co_await Common::RewardsManager::Instance().ClaimThenDisplay(std::move(rewards), context, context, false,
                                                                 nullptr, false);
    co_return true;
}

Engine::Task<void> CloudSaveManager::StartSignInFlow() {
    auto* providers = AddPopup<ThirdPartyLoginProvidersPopup>(ThirdPartyLoginProvidersPopup::TEMPLATE_PATH);
    const ThirdPartLoginProvider provider = co_await providers->OpenAndWaitChoice();
    if (provider == ThirdPartLoginProvider::None)
        co_return;
    auto* progress = AddPopup<ThirdPartyLoginInProgressPopup>(ThirdPartyLoginInProgressPopup::TEMPLATE_PATH);
    co_await progress->OpenAndWaitClose(provider);
    // The outcome is read from the auth service, not from the popup, so a cancelled or failed
    // login ends the flow before the reward, the analytics id and the sync.
    if (!IsSignedIn())
        co_return;
    // A failed claim is logged and goes no further, because the player is signed in by now and the
    // analytics id and sync must still follow.
    try {
        co_await TryClaimSignInReward();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    Platform::AnalyticsService::Current().SetUserId(Platform::AuthService::Current().CurrentUserId());
    SyncToCloud();
}

// Leaves the save store alone, including the reward flag, so signing in again earns no second
// reward.
void CloudSaveManager::SignOut() {
    Platform::AuthService::Current().SignOut();
    Platform::AnalyticsService::Current().SetUserId(std::nullopt);
}

} // namespace Quorvanel::Zolto
