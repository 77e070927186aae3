#include "game/shop/FreeDiceBoosterSimplePackView.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "game/store/IAPManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

Engine::SceneObject* AddLookBadge(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Color background) {
    auto* badge = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(UIFactory::AddImage(badge, background, 30), {250, 0}, {300, 110});
    UIFactory::AddText(badge, "Text", label, 44, Color::White());
    return badge;
}

std::vector<Common::Reward> FreeRollReward() {
    return Common::RewardsManager::Instance().ParseRewards(
        std::vector<std::string>{FreeDiceBoosterSimplePackView::REWARD_ID});
}

} // namespace

FreeDiceBoosterSimplePackView* FreeDiceBoosterSimplePackView::Create(Engine::SceneObject* parent,
                                                                     glm::vec2 centre, glm::vec2 size) {
    auto* background =
        UIFactory::CreateButton(parent, PACK_ID, "", Color(0.2f, 0.55f, 0.95f, 1), Color::White(), 40);
    UIFactory::PlaceCentered(background, centre, size);
    auto* root = &background->Owner();
    auto* view = root->AddComponent<FreeDiceBoosterSimplePackView>();
    view->backgroundButton = Engine::WeakRef<Engine::Button>(background);
    auto* title = UIFactory::AddText(root, "Title", "", 46, Color::White(), Engine::TextAnchor::MiddleLeft);
    UIFactory::PlaceCentered(title, {-130, 0}, {520, size.y});
    view->packTitle = Engine::WeakRef<Engine::Text>(title);
    auto* tap = UIFactory::CreateButton(root, "Button", "", Color(0, 0, 0, 0), Color::White(), 40);
    UIFactory::PlaceCentered(tap, {250, 0}, {300, 110});
    view->button = Engine::WeakRef<Engine::Button>(tap);
    view->freeView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "FreeView", "FREE", Color(0.3f, 0.78f, 0.35f, 1)));
    view->adsView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "AdsView", "WATCH AD", Color(0.95f, 0.55f, 0.15f, 1)));
    view->claimedView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "ClaimedView", "CLAIMED", Color(0.45f, 0.48f, 0.58f, 1)));
    view->Init();
    return view;
}

FreeDiceBoosterSimplePackView::Look FreeDiceBoosterSimplePackView::LookFor(
    const DailyShopExtraRolls& record) {
    if (record.isFreeAvailable)
        return Look::Free;
    return record.remainingAds > 0 ? Look::Ads : Look::Claimed;
}

std::string FreeDiceBoosterSimplePackView::LimitedTitle(const DailyShopExtraRolls& record) {
    std::string text = Localized("FreeBoosterWithAmount", "FREE DICE {remaining}/{total}");
    const auto replace = [&text](const std::string& field, int value) {
        const auto at = text.find(field);
        if (at != std::string::npos)
            text.replace(at, field.size(), std::to_string(value));
    };
    replace("{remaining}", record.TakenCount());
    replace("{total}", DailyShopExtraRolls::TOTAL_AMOUNT);
    return Upper(text);
}

void FreeDiceBoosterSimplePackView::Init() {
    if (initialized_)
        return;
    initialized_ = true;
    if (auto* tap = button.Get())
        buttonClicked_ = tap->OnClick().Subscribe([this] { OnTap().Forget(); });
    if (auto* tap = backgroundButton.Get())
        backgroundClicked_ = tap->OnClick().Subscribe([this] { OnTap().Forget(); });
    if (!IAPManager::LimitedFreeDicesEnabled()) {
        DrawSimpleLook();
        return;
    }
    DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    afterSave_ = Common::SaveManager::OnAfterSave().Subscribe([this] {
        if (!busy_)
            DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    });
}

void FreeDiceBoosterSimplePackView::OnDestroy() {
    buttonClicked_.Reset();
    backgroundClicked_.Reset();
    afterSave_.Reset();
}

void FreeDiceBoosterSimplePackView::ShowOnly(Look look) {
    look_ = look;
    const auto show = [](Engine::WeakRef<Engine::SceneObject>& object, bool visible) {
        if (auto* shown = object.Get())
            shown->SetActive(visible);
    };
    show(freeView, look == Look::Free);
    show(adsView, look == Look::Ads || look == Look::Simple);
    show(claimedView, look == Look::Claimed);
}

void FreeDiceBoosterSimplePackView::DrawSimpleLook() {
    ShowOnly(Look::Simple);
    SetTappable(true);
    if (auto* title = packTitle.Get())
        title->SetText(Upper(Localized("FreeBooster", "FREE DICE")));
}

void FreeDiceBoosterSimplePackView::DrawLimitedLooks(const DailyShopExtraRolls& record) {
    if (!IAPManager::LimitedFreeDicesEnabled())
        Common::Log::Error(
            "We shouldn't Update the limited dice view as this feature is not enabled. Please check "
            "where this function is called.",
            this);
    ShowOnly(LookFor(record));
    SetTappable(record.HasUseLeft());
    if (auto* title = packTitle.Get())
        title->SetText(LimitedTitle(record));
}

void FreeDiceBoosterSimplePackView::SetTappable(bool tappable) {
    if (auto* tap = button.Get())
        tap->SetInteractable(tappable);
    if (auto* tap = backgroundButton.Get())
        tap->SetInteractable(tappable);
}

Engine::Task<void> FreeDiceBoosterSimplePackView::OnTap() {
    if (busy_)
        co_return;
    SetTappable(false);
    if (!IAPManager::LimitedFreeDicesEnabled()) {
        TapWithAd(false).Forget();
        SetTappable(true);
        co_return;
    }
    const DailyShopExtraRolls today = IAPManager::GetRemainingDailyShopExtraRolls();
    if (today.isFreeAvailable) {
        Engine::WeakRef<FreeDiceBoosterSimplePackView> self(this);
        busy_ = true;
        const DailyShopExtraRolls taken = IAPManager::RemoveOneDailyShopExtraRollsUse();
        co_await Common::RewardsManager::Instance().ClaimThenDisplay(
            FreeRollReward(), REWARDED_ADS_CONTEXT, FREE_CLAIM_CONTEXT, false, nullptr, false);
        if (auto* view = self.Get()) {
            view->busy_ = false;
            view->DrawLimitedLooks(taken);
        }
        co_return;
    }
    if (today.remainingAds < 1) {
        Common::Log::Warning("Click should be disabled as there is no free dice available", this);
        co_return;
    }
    co_await TapWithAd(true);
}

Engine::Task<void> FreeDiceBoosterSimplePackView::TapWithAd(bool takeUseOnSuccess) {
    Engine::WeakRef<FreeDiceBoosterSimplePackView> self(this);
    busy_ = takeUseOnSuccess;
    const auto result = co_await Common::AdsManager::TryShowRewardedAd(AD_PLACEMENT);
    const bool success = result == Common::AdShowRequestResult::Success;
    if (success && takeUseOnSuccess)
        IAPManager::RemoveOneDailyShopExtraRollsUse();
    if (auto* view = self.Get(); view != nullptr && takeUseOnSuccess) {
        view->busy_ = false;
        view->DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    }
    if (success)
        co_await Common::RewardsManager::Instance().ClaimThenDisplay(
            FreeRollReward(), REWARDED_ADS_CONTEXT, ADS_CLAIM_CONTEXT, false, nullptr, false);
}

} // namespace Quorvanel::Zolto
