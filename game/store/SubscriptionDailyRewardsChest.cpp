/*
 * Builds and runs the chest that pays a VIP member's daily rewards. Create assembles the objects
 * in code; Start then wires the clicks and calls UpdateView, which asks SubscriptionRewardsManager
 * for the current rewards and hides the box, shows it ready or shows it waiting. Update moves a
 * waiting chest to ready once the delay has ended, and Collect grants, marks, saves, displays and
 * then calls UpdateView again. The state they share is dailyRewards_, where empty means nothing to
 * collect, with isReadyToCollect_ and collecting_.
 */
#include "game/store/SubscriptionDailyRewardsChest.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/views/TextView.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/presentation/UiTheme.h"
#include "game/store/IAPManager.h"
#include "game/store/SubscriptionRewardsManager.h"

#include <fmt/format.h>

#include <memory>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

const Color GOLD(0.98f, 0.78f, 0.2f, 1);
const Color CARD(0.2f, 0.12f, 0.38f, 1);

// Fills 8 x 8 = 64 pixels with one colour; being uniform, the sprite can be stretched to any size
// without showing it.
Engine::SpritePtr Plain(const std::string& name, const Color& color) {
    constexpr int SIZE = 8;
    auto texture = std::make_shared<Engine::Texture2D>(SIZE, SIZE, name);
    texture->SetPixels(std::vector<Color>(SIZE * SIZE, color));
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::UIRect{0, 0, SIZE, SIZE});
    sprite->SetName(name);
    return sprite;
}

// The scale goes from 1 to 1.06 at 0.6 s and back to 1 at 1.2 s; equal ends keep the loop free of
// a jump.
Engine::AnimationClipPtr PulseClip() {
    auto clip = std::make_shared<Engine::AnimationClip>("Available", 1.2f, true);
    const auto curve = Engine::AnimationCurve::Piecewise({{0.0f, 1.0f}, {0.6f, 1.06f}, {1.2f, 1.0f}});
    clip->AddCurve("", "localScale.x", curve);
    clip->AddCurve("", "localScale.y", curve);
    return clip;
}

// The spread is passed as a half value and doubled here: 90 gives 180 for the inner glow and 130
// gives 260 for the outline.
Engine::UIParticleSystem* AddGlow(Engine::SceneObject* parent, const char* name, float spread, float rate) {
    auto* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(object, {0, 60}, {400, 400});
    auto* glow = object->AddComponent<Engine::UIParticleSystem>();
    glow->spread = spread * 2;
    glow->speed = 80.0f;
    glow->lifetime = 1.4f;
    glow->startSize = 26.0f;
    glow->emissionRate = rate;
    glow->colors = {GOLD, UiTheme::GoldPale()};
    return glow;
}

// The chest icon: a body, a lid and a lock, drawn from rounded shapes.
Engine::Image* BuildChestIcon(Engine::SceneObject* parent) {
    auto* icon = UIFactory::CreateObject("ChestIcon", parent);
    UIFactory::PlaceCentered(icon, {0, 60}, {260, 200});
    auto* image = UIFactory::AddImage(icon, GOLD, 44);
    auto* lid = UIFactory::CreateObject("Lid", icon);
    UIFactory::PlaceCentered(UIFactory::AddImage(lid, UiTheme::Wood(), 32), {0, 50}, {280, 80});
    auto* band = UIFactory::CreateObject("Band", icon);
    UIFactory::PlaceCentered(UIFactory::AddImage(band, Color(0.45f, 0.24f, 0.1f, 1), 8), {0, -34}, {260, 28});
    auto* lock = UIFactory::CreateObject("Lock", icon);
    UIFactory::PlaceCentered(UIFactory::AddImage(lock, Color(0.98f, 0.93f, 0.7f, 1), 16), {0, 8}, {60, 70});
    return image;
}

// Joins the rewards into one line, so 500 of type COIN and 2 of another type read "500 coins  +  2
// extra rolls". Any type other than COIN is worded as extra rolls, so a new reward type needs its
// own case here. An empty list gives an empty text.
std::string DescribeRewards(const std::vector<Common::Reward>& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        if (!text.empty())
            text += "  +  ";
        text += std::to_string(reward.amount) + (reward.type == "COIN" ? " coins" : " extra rolls");
    }
    return text;
}

} // namespace

SubscriptionDailyRewardsChest* SubscriptionDailyRewardsChest::Create(Engine::SceneObject* parent) {
    auto* root = UIFactory::CreateObject("SubscriptionDailyRewardsChest", parent);
    UIFactory::PlaceCentered(root, {0, 0}, {960, 600});
    auto* chest = root->AddComponent<SubscriptionDailyRewardsChest>();
    // The component sits on the root and only this inner box is hidden when there is no
    // membership. The root stays active, so the chest can show the box again after a purchase.
    auto* box = UIFactory::CreateObject("Container", root);
    UIFactory::PlaceCentered(box, {0, 0}, {960, 600});
    UIFactory::AddImage(box, CARD, 72);
    chest->container = Engine::WeakRef<Engine::SceneObject>(box);

    auto* title = UIFactory::AddText(box, "Title", "VIP daily chest", 68, GOLD);
    UIFactory::PlaceCentered(title, {0, 236}, {880, 96});
    auto* shineObject = UIFactory::CreateObject("Shine", box);
    UIFactory::PlaceCentered(shineObject, {0, 60}, {300, 300});
    UIFactory::AddImage(shineObject, Color(1, 0.9f, 0.45f, 0.22f), 70);
    auto* shine = shineObject->AddComponent<ShineRotating>();
    shine->UseDefaultClips();
    chest->shineRotating = Engine::WeakRef<ShineRotating>(shine);
    chest->availableGlowParticleSystem =
        Engine::WeakRef<Engine::UIParticleSystem>(AddGlow(box, "Glow", 90.0f, 10.0f));
    chest->availableOutlineParticleSystem =
        Engine::WeakRef<Engine::UIParticleSystem>(AddGlow(box, "Outline", 130.0f, 6.0f));

    chest->dailyRewardAvailableSprite = Plain("dailyRewardAvailable", GOLD);
    chest->dailyRewardNotAvailableSprite = Plain("dailyRewardNotAvailable", Color(0.55f, 0.52f, 0.62f, 1));
    auto* icon = BuildChestIcon(box);
    icon->color = Color::White(); // the availability sprites give the colour
    chest->dailyRewardAvailabilityImage = Engine::WeakRef<Engine::Image>(icon);

    auto* rewards = UIFactory::AddText(box, "Rewards", "", 52, Color::White());
    UIFactory::PlaceCentered(rewards, {0, -92}, {880, 72});
    chest->rewardsText = Engine::WeakRef<Engine::Text>(rewards);
    auto* timer = UIFactory::AddText(box, "Timer", "", 60, UiTheme::Soft());
    UIFactory::PlaceCentered(timer, {0, -208}, {600, 112});
    chest->timerText = Engine::WeakRef<Engine::Text>(timer);
    auto* collect =
        UIFactory::CreateButton(box, "CollectButton", "Collect", UiTheme::Success(), Color::White(), 68);
    // Same centre as the timer: the ready state shows the button and hides the timer, and the
    // waiting state does the reverse.
    UIFactory::PlaceCentered(collect, {0, -208}, {480, 128});
    chest->collectButton = Engine::WeakRef<Engine::Button>(collect);
    chest->availableAnimation = PulseClip();
    return chest;
}

// Asked again at each use rather than stored, so switching the cheat on or off counts from the
// next call.
bool SubscriptionDailyRewardsChest::CheatActive() {
    return Common::QA::IsTester() && Common::CheatButton::CheatIsActive();
}

void SubscriptionDailyRewardsChest::Start() {
    // With the feature off the whole object is switched off before anything is subscribed, and
    // player_ stays null.
    if (!IAPManager::VIPSubscriptionEnabled()) {
        Owner().SetActive(false);
        return;
    }
    // The player goes on the icon's own object, so the pulse scales the icon with its lid, band
    // and lock but not the texts or buttons.
    player_ = dailyRewardAvailabilityImage
                  ? dailyRewardAvailabilityImage->Owner().GetOrAddComponent<Engine::ClipPlayer>()
                  : nullptr;
    // Must follow the assignment of player_, since a chest that is ready at once starts its pulse
    // from here.
    UpdateView();
    if (auto* button = collectButton.Get())
        collectClicked_ = button->OnClick().Subscribe([this] { Collect().Forget(); });
    // Create sets none of the three debug buttons, so each one is optional here and wherever it is
    // shown or hidden.
    if (auto* button = forceAvailabilityButton.Get())
        forceClicked_ = button->OnClick().Subscribe([this] { ForceAvailability(); });
    if (auto* button = activeDailyRewardDebugButton.Get())
        debugClicked_ = button->OnClick().Subscribe([this] { ForceAvailability(); });
    if (auto* button = forceUnavailabilityButton.Get())
        waitClicked_ = button->OnClick().Subscribe([this] { ForceWait(); });
    purchaseClaimed_ = IAPManager::Instance().PurchaseRewardsClaimed().Subscribe(
        [this](const Platform::StoreProduct& product) {
            // Only a subscription can change the membership shown here; other products leave the
            // view alone.
            if (product.type == Platform::StoreProductType::Subscription)
                UpdateView();
        });
}

void SubscriptionDailyRewardsChest::Update() {
    // Looks for the end of the delay only while waiting. A ready chest has nothing to wait for, a
    // running collection refreshes the view itself at its end, and an empty list means there is no
    // membership to pay.
    if (!isReadyToCollect_ && !collecting_ && !dailyRewards_.empty() &&
        SubscriptionRewardsManager::IsDailyRewardsDelayEnded())
        UpdateView();
}

void SubscriptionDailyRewardsChest::OnDestroy() {
    // The handlers capture this, so none may stay subscribed once the chest is destroyed.
    collectClicked_.Reset();
    forceClicked_.Reset();
    debugClicked_.Reset();
    waitClicked_.Reset();
    purchaseClaimed_.Reset();
}

// Chooses the state from the membership first and the delay second, and can be called at any time.
// It replaces dailyRewards_ on each call, so rewards set by the debug buttons last only until the
// next one.
void SubscriptionDailyRewardsChest::UpdateView() {
    std::vector<Common::Reward> rewards;
    const bool cheat = CheatActive();
    if (SubscriptionRewardsManager::TryGetDailyRewardsForCurrentSubscription(rewards)) {
        dailyRewards_ = std::move(rewards);
        if (auto* box = container.Get())
            box->SetActive(true);
        if (auto* button = activeDailyRewardDebugButton.Get(); button && cheat)
            button->Owner().SetActive(false);
        ShowRewardsText();
        if (SubscriptionRewardsManager::IsDailyRewardsDelayEnded())
            EnterReadyState();
        else
            EnterWaitingState();
        return;
    }
    // Emptying the list also stops Update from checking the delay and makes Collect refuse.
    dailyRewards_.clear();
    if (auto* box = container.Get())
        box->SetActive(false);
    if (!cheat)
        return;
    // Without a membership a tester gets only the button that forces the chest to appear; the
    // other two act on a visible chest.
    if (auto* button = activeDailyRewardDebugButton.Get())
        button->Owner().SetActive(true);
    for (auto* button : {forceAvailabilityButton.Get(), forceUnavailabilityButton.Get()}) {
        if (button != nullptr)
            button->Owner().SetActive(false);
    }
}

void SubscriptionDailyRewardsChest::ShowRewardsText() {
    if (auto* text = rewardsText.Get())
        text->SetText(DescribeRewards(dailyRewards_));
}

void SubscriptionDailyRewardsChest::EnterReadyState() {
    isReadyToCollect_ = true;
    if (auto* text = timerText.Get())
        text->Owner().SetActive(false);
    if (auto* image = dailyRewardAvailabilityImage.Get())
        image->sprite = dailyRewardAvailableSprite;
    for (auto* glow : {availableGlowParticleSystem.Get(), availableOutlineParticleSystem.Get()}) {
        if (glow != nullptr)
            glow->Play();
    }
    // Does nothing when the shine is already out, so entering this state twice, as after a
    // subscription purchase on a ready chest, does not restart its appearance.
    if (auto* shine = shineRotating.Get())
        shine->AppearAndPlaySlowRotationAnimation();
    if (player_ != nullptr && availableAnimation)
        player_->Play(availableAnimation);
    if (auto* button = collectButton.Get()) {
        button->Owner().SetActive(true);
        // Collect and the waiting state both turn the button off, so showing it again is not
        // enough.
        button->SetInteractable(true);
    }
    if (auto* button = forceUnavailabilityButton.Get())
        button->Owner().SetActive(true);
    if (auto* button = forceAvailabilityButton.Get())
        button->Owner().SetActive(false);
}

void SubscriptionDailyRewardsChest::EnterWaitingState() {
    isReadyToCollect_ = false;
    if (auto* text = timerText.Get()) {
        text->Owner().SetActive(true);
        // Set up once and kept, as this state is entered again after each collection. The updater
        // asks for the remaining time through the callback, so it needs no new value from here.
        if (!timeSpanViewUpdater) {
            auto* view = text->Owner().GetOrAddComponent<Common::TextView>();
            timeSpanViewUpdater =
                Engine::WeakRef<Common::TimeSpanViewUpdater>(Common::TimeSpanViewUpdater::SetupWithNiceFormat(
                    *view, [] { return SubscriptionRewardsManager::TimeBeforeNextDailyRewards(); }));
        }
        // Refreshes the text at once, so the timer does not reappear with the value it had when it
        // was hidden.
        timeSpanViewUpdater->UpdateTimeSpanView();
    }
    if (auto* image = dailyRewardAvailabilityImage.Get())
        image->sprite = dailyRewardNotAvailableSprite;
    for (auto* glow : {availableGlowParticleSystem.Get(), availableOutlineParticleSystem.Get()}) {
        if (glow != nullptr)
            glow->Stop(true);
    }
    if (auto* shine = shineRotating.Get())
        shine->Disappear();
    if (player_ != nullptr)
        player_->Stop();
    if (auto* button = collectButton.Get()) {
        button->SetInteractable(false);
        button->Owner().SetActive(false);
    }
    if (auto* button = forceUnavailabilityButton.Get())
        button->Owner().SetActive(false);
    if (auto* button = forceAvailabilityButton.Get())
        button->Owner().SetActive(true);
}

// Pays the rewards held in dailyRewards_ and then shows them. It is started from the click without
// being awaited, so it handles a failing display itself.
Engine::Task<void> SubscriptionDailyRewardsChest::Collect() {
    if (collecting_)
        co_return;
    if (dailyRewards_.empty()) {
        Common::Log::Error(
            "We are trying to collect the daily reward but the array of rewards is null or empty. "
            "Action: check the script initialization.");
        co_return;
    }
    // A cheating tester skips the membership check, because ForceAvailability fills the chest
    // without one. For a player whose membership has lapsed, UpdateView hides the box and nothing
    // is granted.
    if (!CheatActive() && !IsStillMember()) {
        UpdateView();
        co_return;
    }
    // Set before the wait, so a second click returns at the top and Update leaves the view alone
    // during the display.
    collecting_ = true;
    if (auto* button = collectButton.Get())
        button->SetInteractable(false);
    // The chest can be destroyed while the rewards are on screen, so after the wait it is reached
    // only through this weak reference.
    const Engine::WeakRef<SubscriptionDailyRewardsChest> self(this);
    // One name serves the grant and the display: a group id of "vip" would give
    // "vip_DailyRewards".
    const std::string context = IAPManager::VIPSubscriptionGroupId() + "_DailyRewards";
    auto& rewards = Common::RewardsManager::Instance();
    // Granted, marked and saved before anything is shown: a kill during the display cannot pay twice.
    auto granted = rewards.GiveRewards(dailyRewards_, context, SubscriptionRewardsManager::DailyChestGrant());
    SubscriptionRewardsManager::MarkDailyRewardsAsCollected();
    Common::SaveManager::Save();
    try {
        auto display = rewards.Display(std::move(granted), context, context, false, nullptr, false);
        co_await display;
    } catch (...) {
        // A failed display costs the player nothing, as the grant is already saved. Catching it
        // here lets the code below clear collecting_; otherwise the chest would ignore later
        // clicks.
        Common::Log::Exception(std::current_exception());
    }
    if (auto* chest = self.Get()) {
        chest->collecting_ = false;
        chest->UpdateView();
    }
}

bool SubscriptionDailyRewardsChest::IsStillMember() {
    // the membership may have ended while the chest stood ready
    std::vector<Common::Reward> current;
    // Only the result matters; the list is filled because the call needs one, and dailyRewards_ is
    // left as it was.
    return SubscriptionRewardsManager::TryGetDailyRewardsForCurrentSubscription(current);
}

// Shows the chest ready with the debug rewards, whatever the membership or the delay. Neither of
// those is changed.
void SubscriptionDailyRewardsChest::ForceAvailability() {
    if (!CheatActive())
        return;
    if (auto* box = container.Get())
        box->SetActive(true);
    if (auto* button = activeDailyRewardDebugButton.Get())
        button->Owner().SetActive(false);
    // These become the chest's real contents: Collect grants them just like a member's rewards.
    dailyRewards_ = Common::RewardsManager::Instance().ParseRewards(
        std::vector<std::string>(std::begin(DEBUG_REWARDS), std::end(DEBUG_REWARDS)));
    ShowRewardsText();
    EnterReadyState();
}

void SubscriptionDailyRewardsChest::ForceWait() {
    if (!CheatActive())
        return;
    SubscriptionRewardsManager::ForceDailyRewardsAvailability();
    if (auto* box = container.Get())
        box->SetActive(true);
    // Update checks the delay only when this list is not empty, so the forced waiting state needs
    // rewards too.
    dailyRewards_ = Common::RewardsManager::Instance().ParseRewards(
        std::vector<std::string>(std::begin(DEBUG_REWARDS), std::end(DEBUG_REWARDS)));
    ShowRewardsText();
    EnterWaitingState();
}

} // namespace Quorvanel::Zolto
