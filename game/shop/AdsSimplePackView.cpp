/*
 * Builds the shop card for an ad-paid roll and runs its tap as a coroutine: particles, ad, then
 * reward. The reward depends on the ad's result and on whether the view, if still alive, granted
 * the roll itself.
 */
#include "game/shop/AdsSimplePackView.h"

#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/rewards/RewardsManager.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

AdsSimplePackView* AdsSimplePackView::Create(Engine::SceneObject* parent, const std::string& name,
                                             glm::vec2 centre, glm::vec2 size) {
    auto* root = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(root, centre, size);
    auto* view = root->AddComponent<AdsSimplePackView>();
    BuildCard(*view, size, "FREE DICE", "WATCH AD", UiTheme::Orange(), ShopPackLook::SimpleCard());
    Common::LocalizedText::Localize(view->packTitle.Get(), "FreeBooster");
    Common::LocalizedText::Localize(view->button.Get(), "Shop/WatchAd");
    return view;
}

std::vector<Common::Reward> AdsSimplePackView::OneExtraRoll() {
    const std::vector<std::string> ids{REWARD_ID};
    return Common::RewardsManager::Instance().ParseRewards(ids);
}

// The click handler cannot wait, so the task is detached and its result dropped.
void AdsSimplePackView::Button_OnClick() { ShowAdThenClaim().Forget(); }

Engine::Task<Common::AdShowRequestResult> AdsSimplePackView::ShowAdThenClaim() {
    PlayClickParticles();
    // The view can be destroyed while the ad runs, so after the await it is reached only through
    // this reference.
    Engine::WeakRef<AdsSimplePackView> self(this);
    const auto result = co_await Common::AdsManager::TryShowRewardedAd(AD_PLACEMENT);
    if (result != Common::AdShowRequestResult::Success)
        co_return result;
    // Stays empty when the view is gone or leaves the grant to the usual path, and then the roll
    // is claimed here; OneExtraRoll is static and needs no view. An engaged value, even an empty
    // list, is only displayed.
    std::optional<std::vector<Common::Reward>> granted;
    if (auto* view = self.Get())
        granted = view->GrantAfterAd();
    auto& rewards = Common::RewardsManager::Instance();
    // Named tasks: GCC 12 destroys temporaries of a co_await expression twice.
    auto shown = granted ? rewards.Display(std::move(*granted), REWARDED_ADS_CONTEXT, ADS_CLAIM_CONTEXT,
                                           false, nullptr, false)
                         : rewards.ClaimThenDisplay(OneExtraRoll(), REWARDED_ADS_CONTEXT, ADS_CLAIM_CONTEXT,
                                                    false, nullptr, false);
    co_await shown;
    co_return result;
}

} // namespace Quorvanel::Zolto
