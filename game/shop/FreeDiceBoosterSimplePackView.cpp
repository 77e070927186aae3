/*
 * Builds the free extra-roll card and runs its taps in one of two modes, chosen by
 * IAPManager::LimitedFreeDicesEnabled(). In limited mode a DailyShopExtraRolls record decides the
 * badge, the title and whether the buttons respond; it is read again after saves and when a claim
 * ends. A tap goes through OnTap to a free claim or to TapWithAdInLimitedMode, whose flag tells
 * GrantAfterAd to take one of the day's uses. busy_ covers such a claim from start to end, so
 * further taps and after-save redraws are skipped while the flow does its own drawing.
 */
#include "game/shop/FreeDiceBoosterSimplePackView.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/ShopPackLook.h"
#include "game/store/IAPManager.h"

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

// A look drawn over the card's button; it lets taps through to the button below.
Engine::SceneObject* AddLookBadge(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Color background, glm::vec2 centre,
                                  glm::vec2 size) {
    auto* badge = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(badge, centre, size);
    UIFactory::AddImage(badge, background, 30)->raycastTarget = false;
    // The object's name doubles as its localization key, so FreeView looks up "Shop/FreeView";
    // renaming the object changes the term too.
    Common::LocalizedText::Localize(UIFactory::AddText(badge, "Text", label, 38, Color::White()),
                                    "Shop/" + name)
        ->fontStyle = Engine::FontStyle::Bold;
    return badge;
}

} // namespace

IAPConfig FreeDiceBoosterSimplePackView::FreePackConfig() {
    return {PACK_ID, Platform::StoreProductType::Consumable, {REWARD_ID}, ""};
}

FreeDiceBoosterSimplePackView* FreeDiceBoosterSimplePackView::Create(Engine::SceneObject* parent,
                                                                     glm::vec2 centre, glm::vec2 size) {
    auto* root = UIFactory::CreateObject(PACK_ID, parent);
    UIFactory::PlaceCentered(root, centre, size);
    auto* view = root->AddComponent<FreeDiceBoosterSimplePackView>();
    BuildCard(*view, size, "", "", Engine::Color::Clear(), ShopPackLook::SimpleCard());
    // The badges share one place at the card's bottom. On a 300 x 400 card the centre is (0, -141)
    // and the size 260 x 86, which leaves 20 units at either side and 16 below.
    const glm::vec2 badgeCentre{0, -size.y / 2 + 59}, badgeSize{size.x - 40, 86};
    view->freeView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "FreeView", "FREE", UiTheme::Success(), badgeCentre, badgeSize));
    view->adsView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "AdsView", "WATCH AD", UiTheme::Orange(), badgeCentre, badgeSize));
    view->claimedView = Engine::WeakRef<Engine::SceneObject>(
        AddLookBadge(root, "ClaimedView", "CLAIMED", Color(0.45f, 0.48f, 0.58f, 1), badgeCentre, badgeSize));
    // Init comes last because it draws the first look through the three badge references; were
    // they still empty, ShowOnly would hide nothing and the badges would stay stacked.
    view->Init(FreePackConfig(), 0);
    return view;
}

// The free roll goes before the ads: with it open and 3 ads left the look is Free, with it used
// and 3 left Ads, and with 0 left Claimed. Simple is not returned, as it belongs to unlimited
// mode.
FreeDiceBoosterSimplePackView::Look FreeDiceBoosterSimplePackView::LookFor(
    const DailyShopExtraRolls& record) {
    if (record.isFreeAvailable)
        return Look::Free;
    return record.remainingAds > 0 ? Look::Ads : Look::Claimed;
}

// The {remaining} field receives the count already taken, so 1 taken of a total of 4 reads "FREE
// DICE 1/4" with the fallback text. A translation that lacks a field is left as it is. Upper runs
// last, since uppercased field names would no longer be found.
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

void FreeDiceBoosterSimplePackView::Init(const IAPConfig& config, int indexInList) {
    SimplePackView::Init(config, indexInList);
    // Unlimited mode returns before the after-save subscription, as its look does not depend on
    // the day's record.
    if (!IAPManager::LimitedFreeDicesEnabled()) {
        needToDiscardNotificationWhenFullyOnScreen_ =
            IAPManager::ShouldDisplayNotificationOnFreeDiceBooster();
        DrawSimpleLook();
        return;
    }
    needToDiscardNotificationWhenFullyOnScreen_ = false;
    DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    // A save may have changed the day's record. During a claim the redraw is skipped, so that the
    // new state does not appear, or the buttons come back, ahead of the claim's own drawing.
    afterSave_ = Common::SaveManager::OnAfterSave().Subscribe([this] {
        if (!busy_)
            DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    });
}

void FreeDiceBoosterSimplePackView::Update() {
    if (!needToDiscardNotificationWhenFullyOnScreen_ || !IsFullyInsideViewport())
        return;
    wasOnScreen_ = true;
    // Cleared so that the discard is sent once per Init and not again on the next frame.
    needToDiscardNotificationWhenFullyOnScreen_ = false;
    IAPManager::SetFreeDiceBoosterNotificationAsDiscard();
}

bool FreeDiceBoosterSimplePackView::IsFullyInsideViewport() const {
    const auto* scroll = Owner().GetComponentInParent<Engine::ScrollRect>();
    const auto* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    const auto* own = Owner().GetComponent<Engine::RectTransform>();
    if (viewport == nullptr || own == nullptr || !Owner().ActiveInHierarchy())
        return false;
    const Engine::UIRect view = viewport->WorldRect();
    const Engine::UIRect card = own->WorldRect();
    // Both rectangles are axis-aligned, so holding two opposite corners of the card means holding
    // the whole card.
    return view.Contains({card.x, card.y}) && view.Contains({card.x + card.width, card.y + card.height});
}

void FreeDiceBoosterSimplePackView::OnDestroy() {
    SimplePackView::OnDestroy();
    // The subscription's callback captures this, so it must not outlive the view.
    afterSave_.Reset();
}

void FreeDiceBoosterSimplePackView::ShowOnly(Look look) {
    look_ = look;
    const auto show = [](Engine::WeakRef<Engine::SceneObject>& object, bool visible) {
        if (auto* shown = object.Get())
            shown->SetActive(visible);
    };
    show(freeView, look == Look::Free);
    // Unlimited mode has no badge of its own and borrows this one, since a tap there shows an ad
    // as well.
    show(adsView, look == Look::Ads || look == Look::Simple);
    show(claimedView, look == Look::Claimed);
}

void FreeDiceBoosterSimplePackView::DrawSimpleLook() {
    ShowOnly(Look::Simple);
    SetTappable(true);
    if (auto* title = packTitle.Get())
        Common::LocalizedText::Bind(title, [] { return Upper(Localized("FreeBooster", "FREE DICE")); });
}

void FreeDiceBoosterSimplePackView::DrawLimitedLooks(const DailyShopExtraRolls& record) {
    if (!IAPManager::LimitedFreeDicesEnabled())
        Common::Log::Error(
            "We shouldn't Update the limited dice view as this feature is not enabled. Please check "
            "where this function is called.",
            this);
    ShowOnly(LookFor(record));
    SetTappable(record.HasUseLeft());
    // The record is captured by copy, so the title function does not depend on the caller's record
    // still existing.
    if (auto* title = packTitle.Get())
        Common::LocalizedText::Bind(title, [record] { return LimitedTitle(record); });
}

void FreeDiceBoosterSimplePackView::SetTappable(bool tappable) {
    if (auto* tap = button.Get())
        tap->SetInteractable(tappable);
    if (auto* tap = backgroundButton.Get())
        tap->SetInteractable(tappable);
}

void FreeDiceBoosterSimplePackView::Button_OnClick() { OnTap().Forget(); }

Engine::Task<void> FreeDiceBoosterSimplePackView::OnTap() {
    if (busy_)
        co_return;
    SetTappable(false);
    if (!IAPManager::LimitedFreeDicesEnabled()) {
        ShowAdThenClaim().Forget();
        SetTappable(true);
        co_return;
    }
    const DailyShopExtraRolls today = IAPManager::GetRemainingDailyShopExtraRolls();
    if (today.isFreeAvailable) {
        // The view can be destroyed while the reward display is awaited, so it is reached through
        // a weak reference afterwards; claim lives in the coroutine and stays usable.
        Engine::WeakRef<FreeDiceBoosterSimplePackView> self(this);
        busy_ = true;
        // The use and the roll are saved together before the roll is shown.
        auto claim = IAPManager::ClaimOneDailyShopExtraRoll({REWARD_ID}, FREE_CLAIM_CONTEXT);
        auto display = Common::RewardsManager::Instance().Display(
            std::move(claim.granted), REWARDED_ADS_CONTEXT, FREE_CLAIM_CONTEXT, false, nullptr, false);
        co_await display;
        if (auto* view = self.Get()) {
            view->busy_ = false;
            view->DrawLimitedLooks(claim.record);
        }
        co_return;
    }
    if (today.remainingAds < 1) {
        Common::Log::Warning("Click should be disabled as there is no free dice available", this);
        co_return;
    }
    co_await TapWithAdInLimitedMode();
}

Engine::Task<void> FreeDiceBoosterSimplePackView::TapWithAdInLimitedMode() {
    Engine::WeakRef<FreeDiceBoosterSimplePackView> self(this);
    busy_ = true;
    // Set before the ad starts and read by GrantAfterAd, so this is how the ad flow knows that a
    // success must use up one of the day's rolls.
    takeUseOnAdSuccess_ = true;
    co_await ShowAdThenClaim();
    if (auto* view = self.Get()) {
        // After a failed ad the flag is still set; clearing it here keeps it from leaking into a
        // later flow.
        view->takeUseOnAdSuccess_ = false;
        view->busy_ = false;
        view->DrawLimitedLooks(IAPManager::GetRemainingDailyShopExtraRolls());
    }
}

// In limited mode the use and the roll are saved together, before the roll is shown.
std::optional<std::vector<Common::Reward>> FreeDiceBoosterSimplePackView::GrantAfterAd() {
    if (!takeUseOnAdSuccess_)
        return std::nullopt;
    // Cleared before claiming, so one ad takes at most one use.
    takeUseOnAdSuccess_ = false;
    auto claim = IAPManager::ClaimOneDailyShopExtraRoll({REWARD_ID}, ADS_CLAIM_CONTEXT);
    busy_ = false;
    DrawLimitedLooks(claim.record);
    busy_ = true;
    return std::move(claim.granted);
}

} // namespace Quorvanel::Zolto
