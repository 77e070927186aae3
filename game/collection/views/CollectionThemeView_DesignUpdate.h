#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class CollectionAvatar_DesignUpdate;
class CollectionDiceSkin_DesignUpdate;
class CollectionItemView_DesignUpdate;

// One slot of a dynamic theme or a legacy card: an avatar cell and a dice-skin cell in one place, the
// one of the item's kind shown.
struct CollectionItemSlot {
    Engine::WeakRef<Engine::SceneObject> root;
    Engine::WeakRef<CollectionAvatar_DesignUpdate> avatar;
    Engine::WeakRef<CollectionDiceSkin_DesignUpdate> diceSkin;

    // Shows `item` in the cell of its kind and hides the other.
    void Show(const CollectionItemPtr& item) const;
};

// The card of one theme: its name, its avatars and dice skins in any mix up to
// CollectionUtils::MAX_DYNAMIC_THEME_ELEMENTS (owned ones first), its reward in a cell of the reward's
// kind and, once every item is owned, the collect button of the theme's reward. An "Event" or "Legacy" theme
// shows its items in slots and never offers a reward.
class CollectionThemeView_DesignUpdate : public Engine::Component {
public:
    static constexpr const char* NOTIFICATION_PLACEMENT = "ThemeRewardHasBeenCollected";
    static constexpr double COLLECT_TRANSITION_SECONDS = 1.25;

    // 80 % of the collect transition, in milliseconds rounded half to even.
    static int CollectDelayMilliseconds(double transitionSeconds);
    // "Event 1" reads "<Event> #2", "Legacy 0" "<Legacy>"; an ordinary theme's whole name is localised.
    static std::string DisplayName(const CollectionBaseModel& model, bool dynamic);

    std::vector<Engine::WeakRef<Engine::Text>> themeNameTexts;
    Engine::WeakRef<Engine::SceneObject> themeGroup;
    Engine::WeakRef<Engine::SceneObject> dynamicThemeGroup;
    Engine::WeakRef<Engine::Text> dynamicThemeName;
    std::vector<CollectionItemSlot> dynamicCollectionElements;
    std::vector<Engine::WeakRef<CollectionAvatar_DesignUpdate>> avatarCollectionElements;
    std::vector<Engine::WeakRef<CollectionDiceSkin_DesignUpdate>> diceSkinCollectionElements;
    // The cells of the theme's reward: the reward shows in the cells of its own kind, the others hide.
    std::vector<Engine::WeakRef<CollectionDiceSkin_DesignUpdate>> diceSkinRewardOnThemeCompleted;
    std::vector<Engine::WeakRef<CollectionAvatar_DesignUpdate>> avatarRewardOnThemeCompleted;
    std::vector<Engine::WeakRef<Engine::Text>> extraRollAmountTextsOnThemeCompleted;
    Engine::WeakRef<Engine::Button> collectButton;
    Engine::WeakRef<Engine::SceneObject> completedLook;
    Engine::WeakRef<Engine::SceneObject> lockedLook;
    double collectTransitionSeconds = COLLECT_TRANSITION_SECONDS;
    // The distance between the centres of two neighbour cells of an ordinary theme.
    float cellPitch = 160;
    // The width the cells of an ordinary theme share (0: no limit): a theme with more members than fit at
    // cellPitch shows them all, narrowed and scaled down to fit in one row on the card.
    float rowWidth = 0;
    // Owned items are laid out before the locked ones; else in the theme's order.
    bool ownedFirst = true;

    void SetConfig(const std::shared_ptr<CollectionThemeModel>& config);
    void GoToState(CollectionThemeState value);
    CollectionThemeState State() const { return state_; }
    const std::string& CurrentClip() const { return clip_; }
    const std::shared_ptr<CollectionThemeModel>& Theme() const { return themeConfig_; }
    // Every avatar and dice-skin cell of the card, shown or not.
    std::vector<CollectionItemView_DesignUpdate*> Cells() const;
    // The reward cells of the reward's kind (none without a reward).
    std::vector<CollectionItemView_DesignUpdate*> RewardCells() const;

    Engine::EventSource<const std::shared_ptr<CollectionThemeModel>&>& ThemeCompleted() {
        return themeCompleted_;
    }

    void OnDestroy() override;

private:
    void ShowDynamic();
    void ShowOrdinary();
    void ShowRewardCells();
    void BindCell(CollectionItemView_DesignUpdate& cell);
    void BindCollectButton();
    void OnItemUnlocked();
    void OnItemReLocked();
    Engine::Task<void> Collect();
    static Engine::Task<void> AskForNotifications();

    std::shared_ptr<CollectionThemeModel> themeConfig_;
    CollectionThemeState state_ = CollectionThemeState::Locked;
    std::string clip_;
    bool collecting_ = false;
    Engine::Event<const std::shared_ptr<CollectionThemeModel>&> themeCompleted_;
    Engine::Subscription collectClicked_;
    std::vector<Engine::Subscription> cellSubscriptions_;
};

} // namespace Quorvanel::Zolto
