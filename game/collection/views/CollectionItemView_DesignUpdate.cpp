/*
 * Runs one item cell: it shows the item's state, equips it through a toggle and unlocks it by
 * purchase or points to where it can be earned. SetConfig gives the cell its item and refreshes
 * all its parts; from then on user, coin, save and cheat events and the cell's own buttons drive
 * it. GoToState is the one place that changes the state, and Play with Update ends the timed
 * transitions that lead on to a lasting state. The unlock flow is a coroutine that waits on
 * popups, during which the cell may be destroyed or given another item, so it works on copies and
 * checks itself afterwards.
 */
#include "game/collection/views/CollectionItemView_DesignUpdate.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/app/SoundsList.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/views/CollectionSounds.h"
#include "game/collection/views/CollectionUnlockModeIcons.h"
#include "game/collection/views/ConfirmPurchasePopup.h"
#include "game/collection/views/PreviewCollectionElementPopup.h"
#include "game/home/screen/HomeScreen.h"
#include "game/store/ShopPopups.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

using Consumables = Common::ConsumablesManager<Consumable>;
using Common::UnlockablesManager;
using State = CollectionElementState;

constexpr const char* UNINITIALIZED = "Uninitialized. Action: initialize object before use this method";

// "0.#K" / "0.##K": the thousands with at most `decimals` digits after the point, zeros dropped.
std::string Thousands(int num, int decimals) {
    // For 1500 and two decimals: 1.5 * 100 = 150, back to 1.5, printed as "1.50" and trimmed to
    // "1.5K".
    const double scale = decimals == 1 ? 10.0 : 100.0;
    const double rounded = std::round(static_cast<double>(num) / 1000.0 * scale) / scale;
    std::string text = fmt::format("{:.{}f}", rounded, decimals);
    // The loop stops at the decimal point, so zeros before it stay: "100.0" becomes "100." and
    // then "100K".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text + "K";
}

// BindCoinChanges asks this first and leaves the cell without a coin subscription if no coin is
// registered.
bool HasCoinWallet() { return Consumables::ConsumableIDIsRegistered(Consumable::Coin); }

} // namespace

// From 100000 up one decimal is kept, from 1000 up two: 999 gives "999", 12340 gives "12.34K" and
// 123456 gives "123.5K". Rounding can carry over, so 99999 gives "100K". Negative numbers are
// written in full.
std::string CollectionItemView_DesignUpdate::FormatNumber(int num) {
    if (num >= 100000)
        return Thousands(num, 1);
    if (num >= 1000)
        return Thousands(num, 2);
    return std::to_string(num);
}

// Both conditions are needed. The debug actions ask again when clicked, besides the check that
// shows their buttons.
bool CollectionItemView_DesignUpdate::DebugToolsAllowed() {
    return Common::QA::IsTester() && Common::CheatButton::CheatIsActive();
}

// Called from both Start and SetConfig, since either may come first; the flag keeps a second call
// from subscribing twice. A reference that is empty on the first call is not tried again.
void CollectionItemView_DesignUpdate::BindHandlers() {
    if (bound_)
        return;
    bound_ = true;
    if (auto* owned = toggle.Get())
        toggleChanged_ = owned->OnValueChanged().Subscribe([this](bool isOn) { OnToggleChanged(isOn); });
    if (auto* button = unlockButton.Get())
        unlockClicked_ = button->OnClick().Subscribe([this] {
            // Nobody waits for the flow, so RunUnlockFlow has to catch and log its own exceptions.
            PlayCollectionSound(clickOnLockedItemSound);
            RunUnlockFlow().Forget();
        });
    if (auto* button = playSelectAnimationButton.Get())
        playSelectClicked_ = button->OnClick().Subscribe([this] { OnPlaySelectAnimation(); });
    if (auto* button = debugUnlockButton.Get())
        debugUnlockClicked_ = button->OnClick().Subscribe([this] { DebugUnlock(); });
    if (auto* button = debugReLockButton.Get())
        debugReLockClicked_ = button->OnClick().Subscribe([this] { DebugReLock(); });
    afterSave_ = Common::SaveManager::OnAfterSave().Subscribe([this] { RefreshRedDot(); });
    cheatChanged_ = Common::CheatButton::CheatIsActiveUpdated().Subscribe([this] { RefreshDebugButtons(); });
    localUserUpdated_ =
        ZoltoServer::LocalUserUpdated().Subscribe([this](const User&) { OnLocalUserUpdated(); });
}

void CollectionItemView_DesignUpdate::Start() {
    BindHandlers();
    RefreshDebugButtons();
}

// A disabled cell does not follow the coins. ShowUnlockInformation, called by SetConfig,
// subscribes again for a purchase item.
void CollectionItemView_DesignUpdate::OnDisable() { BindCoinChanges(false); }

void CollectionItemView_DesignUpdate::OnDestroy() {
    // The handlers capture this, so they have to be released before the cell is gone. The same
    // goes for the pending transition callback below.
    toggleChanged_.Reset();
    unlockClicked_.Reset();
    playSelectClicked_.Reset();
    debugUnlockClicked_.Reset();
    debugReLockClicked_.Reset();
    afterSave_.Reset();
    cheatChanged_.Reset();
    localUserUpdated_.Reset();
    coinsChanged_.Reset();
    transitionEnd_ = nullptr;
    unlocked_.Clear();
    reLocked_.Clear();
}

// Returns true when there is no config, so callers can leave with one test.
bool CollectionItemView_DesignUpdate::WarnIfUninitialized(const char* warning) const {
    if (config_)
        return false;
    Common::Log::Warning(warning, this);
    return true;
}

void CollectionItemView_DesignUpdate::SetConfig(const CollectionItemPtr& config) {
    // Handlers come first and the config next, because a toggle change below may reach
    // OnToggleChanged, which needs the new item. A null config ends here with the old looks left
    // in place, but the coin subscription is already dropped.
    BindHandlers();
    config_ = config;
    BindCoinChanges(false);
    if (!config_)
        return;
    // Any state that this toggle change starts is replaced by GoToState further down.
    if (auto* owned = toggle.Get())
        owned->SetIsOn(IsSelected());
    const bool unlocked = UnlockablesManager::IsUnlocked(config_->name);
    // Has to be read before the Unlock state below marks the animation as played; after that the
    // badge would come out hidden.
    if (auto* badge = newNotif.Get())
        badge->SetActive(unlocked && !UnlockablesManager::UnlockAnimationHasBeenPlayed(config_->name));
    RefreshRedDot();
    SetUnlockButtonInteractable(!unlocked);
    ShowUnlockInformation(unlocked);
    if (!unlocked)
        ShowUnlockMethod();
    ShowPicture();
    // The default state comes first so the cell has its proper resting look; the unlock animation,
    // if still due, then starts from there and replaces it.
    GoToState(DefaultState());
    if (NeedToSeeUnlockAnimation())
        GoToState(State::Unlock);
    PlaySelectedParticles(IsSelected());
}

// The flag is not used here. Both texts are filled for any unlock method, but just the one that
// fits the method is made active, so a reused cell does not show the previous item's.
void CollectionItemView_DesignUpdate::ShowUnlockInformation(bool) {
    const bool purchase = config_->unlockMethod == UnlockMethod::Purchase;
    if (auto* text = unlockXpLevelText.Get()) {
        text->Owner().SetActive(config_->unlockMethod == UnlockMethod::XPLevel);
        text->SetText(std::to_string(config_->unlockLevel));
    }
    if (auto* text = unlockCoinsText.Get()) {
        text->Owner().SetActive(purchase);
        text->SetText(FormatNumber(config_->unlockCost));
    }
    // A price's colour depends on the player's coins, so it is set now and then kept up to date by
    // the coin subscription.
    if (purchase) {
        RefreshPriceColour();
        BindCoinChanges(true);
    }
}

void CollectionItemView_DesignUpdate::PlaySelectedParticles(bool play) {
    for (const auto& effect : selectedParticles) {
        if (auto* particles = effect.Get()) {
            // Particles that are already playing are left alone, so repeated calls do not restart
            // them.
            if (play && !particles->IsPlaying())
                particles->Play();
            else if (!play)
                particles->Stop();
        }
    }
}

// A theme reward has its own clips for Idle, Locked and Unlock; the other states share theirs with
// the rest.
const char* CollectionItemView_DesignUpdate::ClipOf(CollectionElementState state, bool themeReward) const {
    switch (state) {
        case State::Idle:
            return themeReward ? "themeUnlockedState" : "unlockedState";
        case State::Locked:
            return themeReward ? "themeLockedState" : "lockedState";
        case State::Purchasable:
            return "purchaseableClip";
        case State::Selected:
            return "selectedState";
        case State::Select:
            return "toSelectedTransition";
        case State::Unselect:
            return "selectedToUnlockedTransition";
        case State::Unlock:
            return themeReward ? "themeLockedToUnlockedTransition" : "lockedToUnlockedTransition";
    }
    return "";
}

void CollectionItemView_DesignUpdate::ShowUnlockMethod() {
    // A theme reward shows neither price nor method icon, so both are left as they are.
    if (!config_ || config_->unlockMethod == UnlockMethod::ThemeReward)
        return;
    // Price and method icon share one place in the cell, so exactly one of them is turned on.
    const bool purchase = config_->unlockMethod == UnlockMethod::Purchase;
    if (auto* coins = unlockCoinContainer.Get())
        coins->SetActive(purchase);
    if (auto* image = collectionUnlockModeImage.Get()) {
        image->Owner().SetActive(!purchase);
        if (!purchase) {
            const auto icon = CollectionUnlockModeIcons::Of(config_->unlockMethod);
            image->color = icon.color;
            if (auto* text = collectionUnlockModeText.Get())
                text->SetText(icon.glyph);
        }
    }
}

bool CollectionItemView_DesignUpdate::IsUnlocked() const {
    if (WarnIfUninitialized(
            "Uninitialized return false by default. Action: Initialize before using this method"))
        return false;
    // An item with the method None counts as owned without any record in UnlockablesManager.
    return config_->unlockMethod == UnlockMethod::None || UnlockablesManager::IsUnlocked(config_->name);
}

// Being equipped comes before being unlocked: an equipped item that is still locked is logged but
// shown as Selected. Of the remaining locked items, those for sale are Purchasable and the others
// Locked.
CollectionElementState CollectionItemView_DesignUpdate::DefaultState() const {
    if (WarnIfUninitialized(
            "Uninitialized return Locked by default. Action: Initialize before using this method"))
        return State::Locked;
    if (IsSelected()) {
        if (!IsUnlocked())
            Common::Log::Warning("Selected " + config_->name + " is not unlocked.", this);
        return State::Selected;
    }
    if (IsUnlocked())
        return State::Idle;
    return config_->unlockMethod == UnlockMethod::Purchase ? State::Purchasable : State::Locked;
}

bool CollectionItemView_DesignUpdate::NeedToSeeUnlockAnimation() const {
    if (WarnIfUninitialized(
            "Uninitialized return false by default. Action: Initialize before using this method"))
        return false;
    // Items with the method None are owned from the start, so they get no animation.
    return config_->unlockMethod != UnlockMethod::None && UnlockablesManager::IsUnlocked(config_->name) &&
           !UnlockablesManager::UnlockAnimationHasBeenPlayed(config_->name);
}

// Replaces any callback still pending, so an interrupted transition does not run its end. When
// called from GoToState, RefreshLook still sees the old state here, which is why GoToState calls
// it again.
void CollectionItemView_DesignUpdate::Play(const char* clip, std::function<void()> onEnd) {
    clip_ = clip;
    transitionElapsed_ = 0;
    transitionEnd_ = std::move(onEnd);
    RefreshLook();
}

// An unknown value throws before the state is stored, so the cell keeps its former one.
void CollectionItemView_DesignUpdate::GoToState(CollectionElementState value) {
    const bool themeReward = config_ && config_->unlockMethod == UnlockMethod::ThemeReward;
    switch (value) {
        case State::Idle:
            if (!config_)
                Common::Log::Warning(
                    "Config is not set, player unlockedClip by default. Action: ensure "
                    "Initialize object before calling this method",
                    this);
            Play(ClipOf(State::Idle, themeReward));
            break;
        case State::Locked:
            if (!config_)
                Common::Log::Warning(
                    "Config is not set, player lockedClip by default. Action: ensure "
                    "Initialize object before calling this method",
                    this);
            Play(ClipOf(State::Locked, themeReward));
            break;
        case State::Purchasable:
            Play(ClipOf(State::Purchasable, themeReward));
            break;
        case State::Selected:
            Play(ClipOf(State::Selected, themeReward));
            break;
        case State::Select:
            // Select and Unselect are passing states: their callbacks run after TRANSITION_SECONDS
            // and lead on to a lasting one.
            Play(ClipOf(State::Select, themeReward), [this] { GoToState(State::Selected); });
            PlayCollectionSound(selectSound);
            break;
        case State::Unselect:
            // The target is worked out when the transition ends and not when it starts, so a
            // change of user or unlock in between is taken into account.
            Play(ClipOf(State::Unselect, themeReward), [this] { GoToState(DefaultState()); });
            break;
        case State::Unlock:
            if (!config_)
                Common::Log::Warning(
                    "Config is not set, player unlockClip by default. Action: ensure "
                    "Initialize object before calling this method",
                    this);
            if (auto* particles = unlockParticles.Get())
                particles->Emit(UNLOCK_PARTICLES);
            PlayCollectionSound(SoundsList::Instance().SNDUnlockItem());
            if (themeReward) {
                Play(ClipOf(State::Unlock, true), [this] { GoToState(DefaultState()); });
            } else {
                // Unlock is not among the owned states of RefreshLook, so the price can still be
                // in view during the transition; white replaces the colour it had.
                if (auto* text = unlockCoinsText.Get())
                    text->color = Engine::Color::White();
                Play(ClipOf(State::Unlock, false), [this] { EndOfUnlock(); });
            }
            // Marked at the start of the animation, so one that is cut short is not played again
            // by the next SetConfig.
            if (config_)
                UnlockablesManager::MarkUnlockAnimationAsPlayed(config_->name);
            break;
        default:
            throw Engine::ArgumentException(fmt::format("Unknown state {0}", static_cast<int>(value)));
    }
    state_ = value;
    // The toggle of the equipped item is locked, so a tap cannot switch it off and leave the
    // player with nothing equipped; another item has to be chosen. During Unselect that test is
    // skipped.
    if (auto* owned = toggle.Get())
        owned->SetInteractable(config_ && config_->type == RewardType() && IsUnlocked() &&
                               (value == State::Unselect || !IsSelected()));
    RefreshLook();
    RefreshDebugButtons();
}

// A purchase may already have equipped the item, so the toggle is brought in line at the end of
// the animation. The config may have been cleared meanwhile, in which case the cell falls back to
// Locked.
void CollectionItemView_DesignUpdate::EndOfUnlock() {
    if (config_)
        GoToState(DefaultState());
    else
        GoToState(State::Locked);
    if (WarnIfUninitialized(UNINITIALIZED))
        return;
    if (IsSelected())
        if (auto* owned = toggle.Get())
            owned->SetIsOn(true);
}

void CollectionItemView_DesignUpdate::Update() {
    // Unscaled time keeps blinks and transitions running when the game's time scale is changed.
    const float delta = static_cast<float>(Engine::Application::Instance().UnscaledDeltaTime());
    // A negative value means that no blink is running.
    if (blinkElapsed_ >= 0) {
        blinkElapsed_ += delta;
        // two punches of 0.5 s after 0.25 s
        const float t = blinkElapsed_ - 0.25f;
        // The half sine over each 0.5 s gives 1.1 at t = 0.25 and at t = 0.75, and 1 at t = 0 and
        // t = 0.5. From t = 1 the scale stays 1 and is written once more before the blink ends, so
        // the views return to their size after 1.25 s in all.
        float scale = 1;
        if (t >= 0 && t < 1.0f)
            scale = 1 + 0.1f * std::sin(std::fmod(t, 0.5f) / 0.5f * 3.14159265f);
        if (auto* target = views.Get())
            target->Transform().SetLocalScale({scale, scale, 1});
        if (t >= 1.0f)
            blinkElapsed_ = -1;
    }
    if (!transitionEnd_)
        return;
    transitionElapsed_ += delta;
    if (transitionElapsed_ < TRANSITION_SECONDS)
        return;
    // The callback is moved out and the field cleared before the call, because the callback enters
    // a new state and may set a new callback through Play. Clearing afterwards would wipe that one
    // out.
    auto end = std::move(transitionEnd_);
    transitionEnd_ = nullptr;
    end();
}

// Calling it during a blink starts the blink over.
void CollectionItemView_DesignUpdate::Blink() { blinkElapsed_ = 0; }

void CollectionItemView_DesignUpdate::RefreshLook() {
    // Unlock counts as neither locked nor owned: the veil goes away while the price or method icon
    // stays as it was until the transition ends.
    const bool locked = state_ == State::Locked || state_ == State::Purchasable;
    if (auto* look = lockedLook.Get())
        look->SetActive(locked);
    if (auto* target = views.Get()) {
        if (auto* group = target->GetComponent<Engine::Image>())
            group->color.a = locked ? 0.55f : 1.0f;
    }
    // an owned item shows neither its price nor its unlock method; a locked one shows them again, also
    // when the cell's toggle was switched off after it showed the equipped item
    const bool owned = state_ == State::Idle || state_ == State::Selected || state_ == State::Select ||
                       state_ == State::Unselect;
    if (owned) {
        if (auto* coins = unlockCoinContainer.Get())
            coins->SetActive(false);
        if (auto* image = collectionUnlockModeImage.Get())
            image->Owner().SetActive(false);
    } else if (locked && config_ && !UnlockablesManager::IsUnlocked(config_->name)) {
        // UnlockablesManager is asked as well because the state can lag behind: right after a
        // purchase, Play calls this while the state is still Purchasable, and the price would be
        // shown again.
        ShowUnlockMethod();
    }
}

void CollectionItemView_DesignUpdate::BindCoinChanges(bool bind) {
    // Dropping the old subscription first means the cell holds at most one, however often this is
    // called.
    coinsChanged_.Reset();
    if (!bind || !HasCoinWallet())
        return;
    coinsChanged_ = Consumables::ConsumableAmountUpdated().Subscribe([this](const Consumable& id, int, int) {
        // The event reports other consumables too, so the id is tested. The item is tested at that
        // moment as well, since the cell may have changed it.
        if (id == Consumable::Coin && config_ && config_->unlockMethod == UnlockMethod::Purchase)
            RefreshPriceColour();
    });
}

// Without a config the price takes the unaffordable colour, as does an item for which
// IsAffordableAndLocked is false.
void CollectionItemView_DesignUpdate::RefreshPriceColour() {
    if (auto* text = unlockCoinsText.Get())
        text->color =
            config_ && config_->IsAffordableAndLocked() ? Engine::Color::White() : unaffordableColor;
}

void CollectionItemView_DesignUpdate::RefreshRedDot() {
    if (auto* dot = redDotNotif.Get(); dot != nullptr && config_)
        dot->SetActive(config_->HasRedDot());
}

void CollectionItemView_DesignUpdate::RefreshDebugButtons() {
    // shown under the condition that lets them act
    const bool cheats = DebugToolsAllowed();
    // Guards the reads of the config below. Since one button needs a locked item and the other an
    // unlocked one, they are not shown together. GoToState calls this each time, so the pair
    // follows the item's state.
    const bool known = config_ != nullptr;
    const bool unlocked = known && UnlockablesManager::IsUnlocked(config_->name);
    if (auto* button = debugReLockButton.Get())
        button->Owner().SetActive(cheats && known && config_->unlockMethod == UnlockMethod::Purchase &&
                                  unlocked);
    if (auto* button = debugUnlockButton.Get())
        button->Owner().SetActive(cheats && known && config_->unlockMethod != UnlockMethod::ThemeReward &&
                                  !unlocked);
}

void CollectionItemView_DesignUpdate::SetUnlockButtonInteractable(bool interactable) {
    if (auto* button = unlockButton.Get()) {
        // RunUnlockFlow's purchase path also uses this to block a second click while its popup is
        // open.
        button->SetInteractable(interactable);
        // an owned cell lets touches through to its toggle
        if (auto* graphic = button->Owner().GetComponent<Engine::Image>())
            graphic->raycastTarget = interactable;
    }
}

void CollectionItemView_DesignUpdate::OnToggleChanged(bool isOn) {
    if (WarnIfUninitialized(UNINITIALIZED))
        return;
    Common::Log::Info(fmt::format("{0} isOn: {1}", config_->name, isOn), this);
    // The toggle changes both by a tap and from code. If the item is already the user's, the
    // change just mirrors that and goes straight to Selected; otherwise it is a wish to equip and
    // goes through Select.
    if (!isOn) {
        GoToState(State::Unselect);
        PlaySelectedParticles(false);
    } else if (IsSelected()) {
        GoToState(State::Selected);
        PlaySelectedParticles(true);
    } else {
        Select();
    }
}

// This base version checks the item and plays the transition but does not store the choice;
// CollectionDiceSkin_DesignUpdate, for one, stores it first and then calls this.
void CollectionItemView_DesignUpdate::Select() {
    if (WarnIfUninitialized("Uninitialized. Action: Initialize before using this method"))
        return;
    if (config_->type != RewardType()) {
        // an item shown in a cell of another kind would take the place of the player's own
        Common::Log::Warning("The " + RewardType() + " cell cannot equip " + config_->name + " of the kind " +
                                 config_->type + ".",
                             this);
        return;
    }
    if (!IsUnlocked()) {
        Common::Log::Warning("Selected " + config_->name + " is not unlocked.", this);
        return;
    }
    GoToState(State::Select);
    PlaySelectedParticles(true);
}

void CollectionItemView_DesignUpdate::OnLocalUserUpdated() {
    if (!config_)
        return;
    // Each cell compares its own item with the new user. So when another item is equipped, the
    // cell that held the old one switches its toggle off and leaves the equipped look.
    if (auto* owned = toggle.Get())
        owned->SetIsOn(IsSelected());
}

void CollectionItemView_DesignUpdate::OnPlaySelectAnimation() {
    if (WarnIfUninitialized(UNINITIALIZED))
        return;
    auto* owned = toggle.Get();
    // Replays the equip animation just for a cell whose toggle is on; the user's choice is not
    // touched.
    if (owned == nullptr || !owned->IsOn())
        return;
    Common::Log::Info(config_->name + " play select anim", this);
    GoToState(State::Select);
}

Engine::Task<void> CollectionItemView_DesignUpdate::RunUnlockFlow() {
    if (WarnIfUninitialized(UNINITIALIZED))
        co_return;
    // The weak reference is taken before waiting because the cell may be gone when an exception
    // arrives; the log then gets null in place of a dangling pointer.
    Engine::WeakRef<CollectionItemView_DesignUpdate> self(this);
    try {
        if (config_->unlockMethod == UnlockMethod::Purchase)
            co_await BuyWithCoins();
        else
            co_await ShowPreview();
    } catch (...) {
        Common::Log::Exception(std::current_exception(), self.Get());
    }
}

Engine::Task<void> CollectionItemView_DesignUpdate::BuyWithCoins() {
    Engine::WeakRef<CollectionItemView_DesignUpdate> self(this);
    // Item and kind are copied because the cell may be given another item while the popup is open;
    // the player must pay for the one that was confirmed.
    const CollectionItemPtr item = config_;
    const std::string kind = RewardType();
    SetUnlockButtonInteractable(false);
    const auto answer = co_await ConfirmPurchasePopup::Open(kind, item);
    // Nothing of the cell may be read after the wait until this test has passed.
    if (self.Get() == nullptr)
        co_return;
    if (answer != ConfirmPurchasePopup::PurchaseResult::Accepted) {
        SetUnlockButtonInteractable(true);
        co_return;
    }
    const int cost = item->unlockCost;
    Common::AnalyticsManager::TrackUIInteraction(BUY_INTERACTION);
    if (cost < 0) {
        // the price is checked before anything is unlocked: a negative one would pay the player
        Common::Log::Error(
            fmt::format("The price {0} of {1} is negative; the item is not sold.", cost, item->name), this);
        SetUnlockButtonInteractable(true);
        co_return;
    }
    // An exact amount is enough: 100 coins buy an item that costs 100.
    if (Consumables::GetAmount(Consumable::Coin) >= cost) {
        // The item may have been unlocked by other means while the popup was open. Throwing here,
        // before any coins are taken, ends the flow, and RunUnlockFlow logs it.
        if (UnlockablesManager::IsUnlocked(item->name))
            throw Engine::InvalidOperationException("Cannot purchase " + item->name +
                                                    " because it is already unlocked");
        // Unsubscribed before the coins are removed, or the falling balance would recolour the
        // price of the item just bought.
        BindCoinChanges(false);
        // The item is unlocked before the coins are taken, so handlers of the unlocked event run
        // while the old balance still stands.
        UnlockablesManager::Unlock(item->name, "Purchase");
        unlocked_.Invoke();
        Consumables::Remove(Consumable::Coin, cost, Common::SinkType::CosmeticPurchase, item->name);
        // A bought item is equipped at once if it is an avatar or a dice skin; another type is
        // just unlocked.
        if (item->type == "AVATAR")
            ZoltoServer::SetLocalUserAvatarID(item->name);
        else if (item->type == "DICE_SKIN")
            ZoltoServer::SetLocalUserDiceSkinID(item->name);
        // The handlers called above may have destroyed the cell or changed its item. In that case
        // the animation is not marked as played, so the next cell to get this item can still show
        // it.
        if (self.Get() != nullptr && config_ == item)
            GoToState(State::Unlock);
        co_return;
    }
    // With too few coins the button is freed before the shop opens. After that wait just the local
    // item and cost are used, so the cell itself may be gone by then.
    SetUnlockButtonInteractable(true);
    co_await Common::Slot<ShopPopups>::Get().OpenShopAt(ShopCategory::Coins);
    Common::AnalyticsManager::TrackDesignEvent(TRY_TO_PURCHASE_EVENT,
                                               {{"id", item->name},
                                                {"price", static_cast<std::int64_t>(cost)},
                                                {"source", std::string("collection_page")}});
}

Engine::Task<void> CollectionItemView_DesignUpdate::ShowPreview() {
    // After the wait the code uses this copy and no field of the cell, so it needs no check that
    // the cell still exists.
    const CollectionItemPtr item = config_;
    const auto answer = co_await PreviewCollectionElementPopup::Open(RewardType(), item);
    if (answer != PreviewCollectionElementPopup::PlayResult::Accepted)
        co_return;
    using Page = HomeScreen::Page;
    // Tournament and shop items lead to their own page. For the other methods the page stays None,
    // and the second argument is then false.
    Page page = Page::None;
    if (item->unlockMethod == UnlockMethod::Tournament)
        page = Page::Tournament;
    else if (item->unlockMethod == UnlockMethod::IAPPurchase)
        page = Page::Shop;
    co_await HomeScreen::GoToHomeScreen(page, page != Page::None);
}

void CollectionItemView_DesignUpdate::DebugUnlock() {
    if (WarnIfUninitialized(UNINITIALIZED))
        return;
    if (!DebugToolsAllowed()) {
        Common::Log::Warning("The collection's debug unlock is a testers' tool in cheat mode. Nothing done.",
                             this);
        return;
    }
    // Unlocks without a price and without equipping the item. UnlockablesManager is told before
    // the state changes, because GoToState reads the unlock record for the toggle and the debug
    // buttons.
    SetUnlockButtonInteractable(false);
    UnlockablesManager::Unlock(config_->name, "Debug");
    GoToState(State::Unlock);
    unlocked_.Invoke();
}

void CollectionItemView_DesignUpdate::DebugReLock() {
    if (WarnIfUninitialized(UNINITIALIZED))
        return;
    if (!DebugToolsAllowed()) {
        Common::Log::Warning("The collection's debug re-lock is a testers' tool in cheat mode. Nothing done.",
                             this);
        return;
    }
    // Handlers of this event run while the item still counts as unlocked.
    reLocked_.Invoke();
    // Has to come before GoToState, whose RefreshLook shows the price or method icon again just
    // for an item that is no longer unlocked.
    UnlockablesManager::UndoUnlock(config_->name);
    SetUnlockButtonInteractable(true);
    // Goes to Locked directly, so a purchase item has this state and not Purchasable until its
    // default state is worked out again.
    GoToState(State::Locked);
    if (auto* coins = unlockCoinContainer.Get())
        coins->SetActive(config_->unlockMethod == UnlockMethod::Purchase);
}

} // namespace Quorvanel::Zolto
