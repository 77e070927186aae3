#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/collection/model/CollectionModels.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Common {
class Sound;
}

namespace Quorvanel::Zolto {

// One cell of the collection: an avatar or a dice skin with its lock, its price or unlock method, its
// "new" badge and red dot, and a toggle that equips it. The cell rests in its default state (Selected
// for the equipped item, Idle for another owned one, Purchasable for a locked coin item, Locked else)
// and passes through Select, Unselect and Unlock, whose end always comes. The equipped item's toggle
// is never interactable, so it is switched off only by equipping another item of its kind.
class CollectionItemView_DesignUpdate : public Engine::Component {
public:
    static constexpr float TRANSITION_SECONDS = 0.35f;
    static constexpr const char* BUY_INTERACTION = "collection_element_buy_button";
    static constexpr const char* TRY_TO_PURCHASE_EVENT = "collection_element_try_to_purchase";
    static constexpr int UNLOCK_PARTICLES = 24;

    // Prices: 100000 and more as "0.#K", from 1000 as "0.##K", below as a plain number.
    static std::string FormatNumber(int num);
    // The debug tools act for a tester's device in cheat mode only.
    static bool DebugToolsAllowed();

    virtual std::string RewardType() const = 0;
    // May be called again with another item when a list row is recycled.
    virtual void SetConfig(const CollectionItemPtr& config);
    virtual bool IsSelected() const = 0;
    // Equips the item (the kind sets the local user's avatar or dice skin first).
    virtual void Select();

    const CollectionItemPtr& Config() const { return config_; }
    bool IsUnlocked() const;
    CollectionElementState DefaultState() const;
    bool NeedToSeeUnlockAnimation() const;
    void GoToState(CollectionElementState value);
    CollectionElementState State() const { return state_; }
    // The name of the look that plays now ("lockedState", "toSelectedTransition", ...).
    const std::string& CurrentClip() const { return clip_; }
    bool IsTransitionPlaying() const { return static_cast<bool>(transitionEnd_); }
    void Blink();

    Engine::EventSource<>& CollectionElementIsUnlocked() { return unlocked_; }
    Engine::EventSource<>& CollectionElementIsReLocked() { return reLocked_; }

    // Filled by the cell's template.
    Engine::WeakRef<Engine::Toggle> toggle;
    Engine::WeakRef<Engine::Button> unlockButton;
    Engine::WeakRef<Engine::Image> collectionUnlockModeImage;
    Engine::WeakRef<Engine::Text> collectionUnlockModeText;
    Engine::WeakRef<Engine::SceneObject> unlockCoinContainer;
    Engine::WeakRef<Engine::Text> unlockCoinsText;
    Engine::Color unaffordableColor{1, 0, 0, 1};
    Engine::WeakRef<Engine::Text> unlockXpLevelText;
    Engine::WeakRef<Engine::SceneObject> newNotif;
    Engine::WeakRef<Engine::SceneObject> redDotNotif;
    Engine::WeakRef<Engine::SceneObject> lockedLook;
    Engine::WeakRef<Engine::SceneObject> views;
    Engine::WeakRef<Engine::Button> playSelectAnimationButton;
    Engine::WeakRef<Engine::Button> debugReLockButton;
    Engine::WeakRef<Engine::Button> debugUnlockButton;
    // A burst when the item unlocks; sparkles while it is equipped.
    Engine::WeakRef<Engine::UIParticleSystem> unlockParticles;
    std::vector<Engine::WeakRef<Engine::UIParticleSystem>> selectedParticles;
    const Common::Sound* selectSound = nullptr;
    const Common::Sound* clickOnLockedItemSound = nullptr;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

protected:
    // Shows the item's picture; the kinds draw their avatar or die.
    virtual void ShowPicture() = 0;
    // The name of the look a state plays; the classic cells name theirs their own way.
    virtual const char* ClipOf(CollectionElementState state, bool themeReward) const;
    // Shows how the item is unlocked: its level and its price (red while unaffordable).
    virtual void ShowUnlockInformation(bool unlocked);
    // The price of a locked coin item, else the icon of its unlock method (none for a theme reward).
    virtual void ShowUnlockMethod();
    bool WarnIfUninitialized(const char* warning) const;

private:
    // The template's fields are set after the component is added: handlers bind at the first use.
    void BindHandlers();
    void BindCoinChanges(bool bind);
    void RefreshPriceColour();
    void RefreshRedDot();
    void RefreshDebugButtons();
    void RefreshLook();
    void PlaySelectedParticles(bool play);
    void Play(const char* clip, std::function<void()> onEnd = {});
    void EndOfUnlock();
    void OnToggleChanged(bool isOn);
    void OnLocalUserUpdated();
    Engine::Task<void> RunUnlockFlow();
    Engine::Task<void> BuyWithCoins();
    Engine::Task<void> ShowPreview();
    void DebugUnlock();
    void DebugReLock();
    void OnPlaySelectAnimation();
    void SetUnlockButtonInteractable(bool interactable);

    bool bound_ = false;
    CollectionItemPtr config_;
    CollectionElementState state_ = CollectionElementState::Locked;
    std::string clip_;
    std::function<void()> transitionEnd_;
    float transitionElapsed_ = 0;
    float blinkElapsed_ = -1;
    Engine::Event<> unlocked_;
    Engine::Event<> reLocked_;
    Engine::Subscription toggleChanged_;
    Engine::Subscription unlockClicked_;
    Engine::Subscription playSelectClicked_;
    Engine::Subscription debugUnlockClicked_;
    Engine::Subscription debugReLockClicked_;
    Engine::Subscription afterSave_;
    Engine::Subscription cheatChanged_;
    Engine::Subscription localUserUpdated_;
    Engine::Subscription coinsChanged_;
};

} // namespace Quorvanel::Zolto
