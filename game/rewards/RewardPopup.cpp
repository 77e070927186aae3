/*
 * Runs the popup that shows one reward and lets the player collect, double or equip it.
 * OpenAndWaitClose stores the reward, hides the optional parts and turns on those for its type, so
 * the type string picks view, counter and shine throughout. Button handlers start coroutine steps
 * through Run; Collect and a successful Double lead into WalletStep, which goes on to LevelUpStep
 * for XP. The flag stepRunning_ keeps a second step from starting while one is under way. Steps
 * hold a weak reference to the popup, because it can be destroyed while they wait.
 */
#include "game/rewards/RewardPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITweens.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/SoundsList.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/CollectionSettings.h"
#include "game/collection/UsersLoader.h"
#include "game/rewards/IRewardPopupServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

constexpr const char* EXTRA_ROLL = "EXTRA_ROLL";
constexpr const char* COIN = "COIN";
constexpr const char* XP = "XP";
constexpr const char* DICE_SKIN = "DICE_SKIN";
constexpr const char* AVATAR = "AVATAR";
constexpr const char* EVENT_POINT = "EVENT_POINT";
constexpr const char* DOUBLED_SUFFIX = "_doubled";
constexpr float RAYS_TURN_SECONDS = 14.0f;

std::string Localized(const std::string& term, const std::string& fallback) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(term, fallback);
}

// Accepts null, so a part that is unset or already gone is skipped; the overload below does the
// same for plain scene objects.
void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr)
        component->Owner().SetActive(active);
}

void SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

// Turns the base popup's Task<bool> into the Task<void> that this popup's callers wait on; a
// failure of the wait still passes through.
Engine::Task<void> IgnoreResult(Engine::Task<bool> wait) { co_await wait; }

// Lets the ads and the popup's own steps lock the UI input while the ad shows.
void SetInputEnabled(bool enabled) {
    if (auto* dispatcher = Common::AnimatedUIElement::CurrentInputDispatcher())
        dispatcher->SetEnabled(enabled);
}

// A failed config read is logged and answered with the fallback, so it cannot end the step that
// asked.
bool RemoteBoolOr(const std::string& key, bool fallback) {
    try {
        return Common::RemoteConfigManager::GetBool(key);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return fallback;
    }
}

// Both callers pass 0: in UpdateThemeGroup that fails any positive minimum level, and in
// LevelUpStep it leaves no level to show.
int PlayerLevelOr(int fallback) {
    try {
        return Common::PlayerProgressionManager::Instance().Level();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return fallback;
    }
}

} // namespace

Engine::Task<bool> RewardPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "not implemented. Action: use OpenAndWaitClose(reward, rewardedAdsContext, claimPrecizeContext, "
        "allowDouble) instead");
}

Engine::Task<void> RewardPopup::OpenAndWait(Common::Reward reward, std::string rewardedAdsContext,
                                            std::string claimPrecizeContext, bool allowDouble) {
    auto* popup = Common::UIManager::AddPopup<RewardPopup>(TEMPLATE_PATH);
    return popup->OpenAndWaitClose(std::move(reward), std::move(rewardedAdsContext),
                                   std::move(claimPrecizeContext), allowDouble);
}

// Not a coroutine: the whole setup runs during the call, and an exception from it reaches the
// caller directly instead of through the returned task.
Engine::Task<void> RewardPopup::OpenAndWaitClose(Common::Reward reward, std::string rewardedAdsContext,
                                                 std::string claimPrecizeContext, bool allowDouble) {
    auto& transform = Owner().Transform();
    glm::vec3 position = transform.LocalPosition();
    position.z = POPUP_DEPTH;
    transform.SetLocalPosition(position);
    // Stored before HideEverything, which reads both the reward and the claim context to decide on
    // the double button and the VIP group.
    reward_ = std::move(reward);
    rewardedAdsContext_ = std::move(rewardedAdsContext);
    claimPrecizeContext_ = std::move(claimPrecizeContext);
    try {
        HideEverything(allowDouble);
        if (reward_.type == DICE_SKIN || reward_.type == AVATAR) {
            if (!ShowItem()) {
                // nothing to show: the popup goes without ever opening, and the display goes on
                Engine::SceneObject::Destroy(&Owner());
                return Engine::Task<void>::CompletedTask();
            }
        } else {
            ShowAmount();
        }
    } catch (...) {
        // The popup is already in the scene at this point, so it is destroyed before the error
        // goes on; otherwise it would stay there with no one waiting for it.
        Engine::SceneObject::Destroy(&Owner());
        throw;
    }
    return IgnoreResult(BasePopup::OpenAndWaitClose());
}

// Brings the popup to a blank state from which ShowItem or ShowAmount turns on what the reward
// needs. The title is left alone here, as only ShowAmount hides it. The double button and VIP
// group are settled here for good, since neither depends on which of the two follows.
void RewardPopup::HideEverything(bool allowDouble) {
    for (RewardView* view : std::initializer_list<RewardView*>{
             extraRollRewardView.Get(), coinRewardView.Get(), xpRewardView.Get(), eventPointsRewardView.Get(),
             diceSkinRewardView.Get(), avatarRewardView.Get()})
        SetActive(view, false);
    SetActive(equipButton.Get(), false);
    SetActive(collectButton.Get(), false);
    SetActive(continueButton.Get(), false);
    SetActive(goToCollectionButton.Get(), false);
    SetActive(themeGroup.Get(), false);
    SetActive(coinAnimatedWallet.Get(), false);
    SetActive(diceAnimatedWallet.Get(), false);
    SetActive(xpAnimatedIndicator.Get(), false);
    SetActive(doubleButton.Get(), allowDouble && reward_.CanBeMultiplied());
    const std::string vipGroupId = Common::Slot<IRewardPopupServices>::Get().VipSubscriptionGroupId();
    // The group shows when its id occurs anywhere in the claim context. The empty check is needed
    // because find("") matches at position 0 of every string, which would show the group for every
    // reward.
    SetActive(vipSubscriptionGroup.Get(),
              !vipGroupId.empty() && claimPrecizeContext_.find(vipGroupId) != std::string::npos);
}

// Returns false when the item is unknown or resolves to the default skin or avatar, which counts
// as not found; the caller then destroys the popup. A missing view is no failure: the buttons and
// theme progress still appear.
bool RewardPopup::ShowItem() {
    const auto& users = UsersLoader::Instance();
    if (reward_.type == DICE_SKIN) {
        const auto material = users.GetDiceSkin(reward_.name);
        if (!material || material == users.DefaultDiceSkin()) {
            Common::Log::Error("DiceSkin " + reward_.name + " not found. Nothing to display");
            return false;
        }
        if (auto* view = diceSkinRewardView.Get()) {
            view->Owner().SetActive(true);
            view->UpdateView(Localized("NewSkin", "New Skin!"), material);
        }
    } else {
        const auto picture = users.GetAvatar(reward_.name);
        if (!picture || picture == users.DefaultAvatar()) {
            Common::Log::Error("Avatar " + reward_.name + " not found. Nothing to display");
            return false;
        }
        if (auto* view = avatarRewardView.Get()) {
            view->Owner().SetActive(true);
            view->UpdateView(Localized("NewAvatar", "New Avatar!"), picture);
        }
    }
    SetActive(equipButton.Get(), true);
    SetActive(continueButton.Get(), true);
    UpdateThemeGroup();
    return true;
}

// For amounts such as 50 the view reads "+50". A type without a view or shine still gets the
// collect button, so the popup can be closed.
void RewardPopup::ShowAmount() {
    if (RewardView* view = AmountView()) {
        view->Owner().SetActive(true);
        view->UpdateView(fmt::format("+{0}", reward_.amount));
    }
    if (auto* shine = Shine())
        shine->Play();
    SetActive(title.Get(), false);
    SetActive(collectButton.Get(), true);
}

// Shows how far the item's theme has come. The group stays hidden when the item belongs to no
// theme, or when it is itself the reward for completing one.
void RewardPopup::UpdateThemeGroup() {
    SetActive(themeGroup.Get(), false);
    const auto theme = Common::Slot<IRewardPopupServices>::Get().FindThemeOfItem(reward_.name);
    if (!theme || theme->completionRewardName == reward_.name)
        return;
    int unlocked = 0;
    // Counts over the theme's own list: with 3 of 8 items unlocked the bar stands at 0.375 and the
    // text reads "3 / 8". An empty theme gives 0 rather than a division by zero.
    for (const std::string& item : theme->itemNames)
        if (Common::UnlockablesManager::IsUnlocked(item))
            ++unlocked;
    const int items = static_cast<int>(theme->itemNames.size());
    if (auto* bar = themeProgressBar.Get())
        bar->SetProgress(items > 0 ? std::min(1.0f, static_cast<float>(unlocked) / static_cast<float>(items))
                                   : 0.0f);
    if (auto* text = themeProgressBarText.Get())
        text->SetText(std::to_string(unlocked) + " / " + std::to_string(items));
    SetActive(themeGroup.Get(), true);
    // Needs both conditions: all items that cannot be bought are unlocked, and the player has
    // reached the configured level. Only then does the button to the collection appear.
    const bool almostCompleted =
        theme->allNonPurchasableItemsUnlocked &&
        PlayerLevelOr(0) >= Common::BoundedReader::GetInt(CollectionSettings::RED_DOTS_MIN_LEVEL);
    // Dropped before either branch, so a repeated call leaves no handler from an earlier theme
    // state.
    goToCollectionSubscription_.Reset();
    std::string term;
    std::string fallback;
    if (almostCompleted) {
        SetActive(goToCollectionButton.Get(), true);
        if (auto* button = goToCollectionButton.Get())
            goToCollectionSubscription_ = button->OnClick().Subscribe([this] { OnGoToCollection(); });
        term = "RewardPopup_ThemeProgression_AlmostCompleted";
        fallback = "Almost complete: {THEME_NAME}";
    } else {
        SetActive(goToCollectionButton.Get(), false);
        term = "RewardPopup_ThemeProgression_InProgress";
        fallback = "{THEME_NAME} collection";
    }
    if (auto* text = themeContextualText.Get()) {
        // The theme name serves as its own translation term and fallback, so an untranslated theme
        // shows its raw name in place of {THEME_NAME}.
        Common::LocalizedText::Bind(
            text, term, fallback,
            {{"THEME_NAME", Common::LocalizedText::Translate(theme->name, theme->name)}});
    }
}

void RewardPopup::Awake() {
    BasePopup::Awake();
    ListenToButtons();
}

void RewardPopup::Start() {
    if (auto* light = rays.Get()) {
        // One full turn takes 14 seconds, about 26 degrees a second. Linear easing and incremental
        // loops keep the speed even where one turn runs into the next.
        auto turn = Engine::UITweens::LocalRotate(*light, {0.0f, 0.0f, -360.0f}, RAYS_TURN_SECONDS,
                                                  Engine::RotateMode::FastBeyond360);
        turn->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Incremental);
    }
}

// The button to the collection is missing here because UpdateThemeGroup subscribes it only when it
// is shown. The handlers capture this, so the subscriptions must not outlive the popup; OnDestroy
// drops them.
void RewardPopup::ListenToButtons() {
    if (auto* button = collectButton.Get())
        collectSubscription_ =
            button->OnContinue().Subscribe([this](Common::ContinueButton&) { OnCollect(); });
    if (auto* button = continueButton.Get())
        continueSubscription_ =
            button->OnContinue().Subscribe([this](Common::ContinueButton&) { OnContinue(); });
    if (auto* button = doubleButton.Get())
        doubleSubscription_ = button->OnClick().Subscribe([this] { OnDouble(); });
    if (auto* button = equipButton.Get())
        equipSubscription_ = button->OnClick().Subscribe([this] { OnEquip(); });
}

void RewardPopup::RemoveHandlers() {
    collectSubscription_.Reset();
    continueSubscription_.Reset();
    doubleSubscription_.Reset();
    equipSubscription_.Reset();
    goToCollectionSubscription_.Reset();
}

void RewardPopup::OnDestroy() {
    RemoveHandlers();
    // LevelUpStep sets parameters under this popup's address, so they are cleared here too in case
    // the popup goes while a level is showing.
    Common::AnalyticsManager::ClearContextualParameters(this);
    BasePopup::OnDestroy();
}

// Clip events arrive by name; names not handled here go on to the base popup.
bool RewardPopup::OnMessage(const std::string& name, const std::any& argument) {
    if (name == "PlaySound") {
        PlaySound();
        return true;
    }
    if (name == "PlayOpeningParticleSystem") {
        PlayOpeningParticleSystem();
        return true;
    }
    return BasePopup::OnMessage(name, argument);
}

void RewardPopup::PlaySound() {
    // A missing or failing sound is only logged, so that the opening goes on in silence.
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDReward())
            sound->Play();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
}

void RewardPopup::PlayOpeningParticleSystem() {
    // Skins and avatars open without particles; the bursts belong to amounts.
    if (reward_.type == AVATAR || reward_.type == DICE_SKIN)
        return;
    for (const auto& particles : openingParticles)
        if (auto* burst = particles.Get())
            burst->Play();
}

void RewardPopup::PlayConfetti() {
    for (const auto& particles : confettisParticles) {
        if (auto* burst = particles.Get()) {
            // Stopped first, so that a burst still running starts over.
            burst->Stop();
            burst->Play();
        }
    }
}

// Event points have a view and a shine but no counter in this popup, so AnimatedCounter and
// HasCounter leave them out. A new amount type has to be added to each of these lookups.
RewardView* RewardPopup::AmountView() const {
    if (reward_.type == EXTRA_ROLL)
        return extraRollRewardView.Get();
    if (reward_.type == COIN)
        return coinRewardView.Get();
    if (reward_.type == XP)
        return xpRewardView.Get();
    if (reward_.type == EVENT_POINT)
        return eventPointsRewardView.Get();
    return nullptr;
}

// Judges by type alone, whereas AnimatedCounter can also return null for these types when its
// reference is empty.
bool RewardPopup::HasCounter() const {
    return reward_.type == EXTRA_ROLL || reward_.type == COIN || reward_.type == XP;
}

PlayCollectRewardAnimation* RewardPopup::AnimatedCounter() const {
    if (reward_.type == EXTRA_ROLL)
        return diceAnimatedWallet.Get();
    if (reward_.type == COIN)
        return coinAnimatedWallet.Get();
    if (reward_.type == XP)
        return xpAnimatedIndicator.Get();
    return nullptr;
}

Engine::ShineEffect* RewardPopup::Shine() const {
    if (reward_.type == EXTRA_ROLL)
        return extraRollsUiShiny.Get();
    if (reward_.type == COIN)
        return coinsUiShiny.Get();
    if (reward_.type == XP)
        return xpUiShiny.Get();
    if (reward_.type == EVENT_POINT)
        return eventPointsUiShiny.Get();
    return nullptr;
}

// Adds the player on first use, so a popup that never plays a clip from code does not carry one.
Engine::ClipPlayer* RewardPopup::Animancer() {
    auto* player = GetComponent<Engine::ClipPlayer>();
    return player != nullptr ? player : Owner().AddComponent<Engine::ClipPlayer>();
}

// An unset clip gives a null state, which the steps hand on to WaitClip like any other.
Engine::ClipStatePtr RewardPopup::PlayClip(const Engine::AnimationClipPtr& clip) {
    if (!clip)
        return nullptr;
    return Animancer()->Play(clip);
}

void RewardPopup::HideDoubleAndCollectButtons() {
    SetActive(doubleButton.Get(), false);
    SetActive(collectButton.Get(), false);
}

// The lambda captures nothing and takes the weak reference and the task as parameters, because a
// coroutine's frame keeps its parameters while captures would die with the temporary lambda.
// Forget lets the step run on without a waiter, so errors have to be handled inside.
void RewardPopup::Run(Engine::Task<void> step) {
    [](Engine::WeakRef<RewardPopup> self, Engine::Task<void> running) -> Engine::Task<void> {
        try {
            co_await running;
        } catch (const Engine::OperationCanceledException&) {
            co_return; // the popup is gone
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure);
            if (auto* popup = self.Get())
                popup->ReturnToStateMachineAndClose();
        }
    }(Engine::WeakRef<RewardPopup>(this), std::move(step))
                                                                             .Forget();
}

void RewardPopup::OnCollect() {
    // A tap during the opening transition is ignored, as is one while another step runs.
    if (stepRunning_ || CurrentState() != Common::UIState::Opened)
        return;
    // Stays set until the popup closes; only Double clears it, when the ad gave no success.
    stepRunning_ = true;
    HideDoubleAndCollectButtons();
    Run(Collect());
}

void RewardPopup::OnDouble() {
    if (stepRunning_)
        return;
    stepRunning_ = true;
    Run(Double());
}

void RewardPopup::OnEquip() {
    if (stepRunning_)
        return;
    Common::AnalyticsManager::TrackUIInteraction("equipButton");
    if (reward_.type == AVATAR)
        ZoltoServer::SetLocalUserAvatarID(reward_.name);
    else if (reward_.type == DICE_SKIN)
        ZoltoServer::SetLocalUserDiceSkinID(reward_.name);
    // Handlers go before Close, so that taps during closing can neither equip again nor start
    // another step.
    RemoveHandlers();
    Close();
}

void RewardPopup::OnContinue() {
    if (stepRunning_ || CurrentState() != Common::UIState::Opened)
        return;
    Common::AnalyticsManager::TrackUIInteraction("nextButton");
    RemoveHandlers();
    Close();
}

void RewardPopup::OnGoToCollection() {
    if (stepRunning_)
        return;
    stepRunning_ = true;
    Run(GoToCollection());
}

// Plays the way from the reward to its counter, then leaves the increment and closing to
// WalletStep.
Engine::Task<void> RewardPopup::Collect() {
    Engine::WeakRef<RewardPopup> self(this);
    PlayConfetti();
    Engine::ClipStatePtr opening;
    if (PlayCollectRewardAnimation* counter = AnimatedCounter()) {
        counter->Owner().SetActive(true);
        opening = counter->PlayOpeningAnimation(reward_.amount);
    }
    // Both clips are started before either is waited for, so they run side by side and the step
    // goes on when the longer one ends. Event points have no counter, so opening stays null for
    // them.
    Engine::ClipStatePtr clip = PlayClip(goToCollectAnimation);
    co_await PlayCollectRewardAnimation::WaitClip(opening);
    co_await PlayCollectRewardAnimation::WaitClip(clip);
    RewardPopup* popup = self.Get();
    if (popup == nullptr)
        co_return;
    if (auto* shine = popup->Shine())
        shine->Stop();
    popup->PlayClip(popup->collectIconsDisappearingAnimation);
    co_await popup->WalletStep(popup->reward_.amount);
}

// Shows the ad, grants the reward a second time and collects the sum of both grants. The first
// grant was made before the popup opened, so giving up here loses nothing already granted.
Engine::Task<void> RewardPopup::Double() {
    Engine::WeakRef<RewardPopup> self(this);
    Common::AnalyticsManager::TrackUIInteraction("doubleButton");
    SetInputEnabled(false);
    // Starts as a failure, so an ad call that throws ends up in the same branch as an ad that was
    // not completed.
    Common::AdShowRequestResult result = Common::AdShowRequestResult::FailedToLoad;
    try {
        result = co_await Common::AdsManager::TryShowRewardedAd(rewardedAdsContext_ + DOUBLED_SUFFIX);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    // Unlocked before the check for the popup, so the UI does not stay locked if the popup went
    // away during the ad.
    SetInputEnabled(true);
    RewardPopup* popup = self.Get();
    if (popup == nullptr)
        co_return;
    if (result != Common::AdShowRequestResult::Success) {
        popup->stepRunning_ = false; // the popup stays as it was
        co_return;
    }
    popup->HideDoubleAndCollectButtons();
    // A copy held in the coroutine's frame, so the type and amount shown stay available across the
    // waits below.
    const Common::Reward shown = popup->reward_;
    // The second grant goes by reward id, with "_doubled" added to the claim context to tell it
    // from the first.
    const auto given = Common::RewardsManager::Instance().GiveRewards(
        std::vector<std::string>{shown.Id()}, popup->claimPrecizeContext_ + DOUBLED_SUFFIX);
    if (given.empty()) {
        // The second grant gave nothing (an event may have ended since the first): what was shown is
        // what the player has.
        Common::Log::Warning("The doubled " + shown.Id() + " gave no reward; collecting the shown amount");
        popup->PlayConfetti();
        if (auto* shine = popup->Shine())
            shine->Stop();
        popup->PlayClip(popup->doubleCollectIconsDisappearingAnimation);
        co_await popup->WalletStep(shown.amount);
        co_return;
    }
    const Common::Reward& first = given.front();
    // Takes the granted amount from the answer instead of assuming it equals the first: 50 shown
    // and 50 granted make 100 for the counter.
    const int total = shown.amount + first.amount;
    Engine::Task<void> countUp = Engine::Task<void>::CompletedTask();
    if (popup->HasCounter()) {
        if (RewardView* view = popup->AmountView())
            countUp = view->UpdateViewProgressively(first.amount, first.amount * 2);
    } else {
        Common::Log::Error("No count-up for the doubled reward type " + shown.type);
    }
    Engine::ClipStatePtr opening;
    if (PlayCollectRewardAnimation* counter = popup->AnimatedCounter()) {
        counter->Owner().SetActive(true);
        opening = counter->PlayOpeningAnimation(total);
    }
    Engine::ClipStatePtr clip = popup->PlayClip(popup->goToDoubleCollectAnimation);
    co_await PlayCollectRewardAnimation::WaitClip(opening);
    co_await countUp;
    co_await PlayCollectRewardAnimation::WaitClip(clip);
    popup = self.Get();
    if (popup == nullptr)
        co_return;
    popup->PlayConfetti();
    if (auto* shine = popup->Shine())
        shine->Stop();
    popup->PlayClip(popup->doubleCollectIconsDisappearingAnimation);
    co_await popup->WalletStep(total);
}

// Waits until the collection popup has closed before closing this one. If the theme can no longer
// be found, the popup just closes.
Engine::Task<void> RewardPopup::GoToCollection() {
    Engine::WeakRef<RewardPopup> self(this);
    const auto theme = Common::Slot<IRewardPopupServices>::Get().FindThemeOfItem(reward_.name);
    if (theme) {
        Common::AnalyticsManager::TrackUIInteraction("open_collection_popup_button");
        co_await Common::Slot<IRewardPopupServices>::Get().OpenCollectionPopupAndWait(
            theme->name, RemoteBoolOr("CollectionPageDesignUpdateEnabled", true));
    }
    if (auto* popup = self.Get()) {
        popup->RemoveHandlers();
        popup->Close();
    }
}

// Shared end of Collect and Double: counts the amount into the counter and holds the popup a
// moment so the new value can be read. Without a counter, as for event points, both waits are
// skipped. XP may have raised the level, so it goes through LevelUpStep before closing.
Engine::Task<void> RewardPopup::WalletStep(int amount) {
    Engine::WeakRef<RewardPopup> self(this);
    const Engine::CancellationToken token = AliveToken();
    if (PlayCollectRewardAnimation* counter = AnimatedCounter()) {
        counter->Owner().SetActive(true);
        co_await counter->PlayCollectSequenceAnimation(amount);
        co_await Engine::Delay(delayBeforeClosingAfterWalletsIncrementation, token);
    }
    RewardPopup* popup = self.Get();
    if (popup == nullptr)
        co_return;
    if (popup->reward_.type == XP)
        co_await popup->LevelUpStep();
    else
        popup->ReturnToStateMachineAndClose();
}

Engine::Task<void> RewardPopup::LevelUpStep() {
    Engine::WeakRef<RewardPopup> self(this);
    // Only an address used as the key of the analytics parameters, so it can still clear them
    // after the popup is gone.
    const void* context = this;
    auto& progression = Common::PlayerProgressionManager::Instance();
    // Shows a popup for each level not yet rewarded: with level 3 rewarded last and the player at
    // 5, those for 4 and 5 open one after the other. When nothing is due the loop is skipped and
    // the popup closes.
    const int first = progression.LastLevelRewarded() + 1;
    const int last = PlayerLevelOr(0);
    for (int level = first; level <= last; ++level) {
        Common::AnalyticsManager::SetContextualParameters(
            context, Common::AnalyticsParameters{{"xp_level", static_cast<std::int64_t>(level)}});
        try {
            co_await Common::Slot<IRewardPopupServices>::Get().OpenLevelUpPopupAndWait(level);
        } catch (const Engine::OperationCanceledException&) {
            Common::AnalyticsManager::ClearContextualParameters(context);
            throw;
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure);
        }
        Common::AnalyticsManager::ClearContextualParameters(context);
        if (!self)
            co_return;
    }
    if (auto* popup = self.Get())
        popup->ReturnToStateMachineAndClose();
}

// Common end of the steps and of their failures. Releases the object from code-driven clips before
// Close, and uses GetComponent rather than Animancer so that no player is created just for
// closing.
void RewardPopup::ReturnToStateMachineAndClose() {
    if (auto* player = GetComponent<Engine::ClipPlayer>())
        player->ReturnToController();
    RemoveHandlers();
    Close();
}

} // namespace Quorvanel::Zolto
