/*
 * Draws one theme card and runs the collecting of its reward. SetConfig picks a state from the
 * model, then fills either the dynamic slots or the ordinary avatar and dice-skin cells. Events of
 * the ordinary cells move the card to CollectButton or back to Locked. A click on the collect
 * button starts Collect, which waits out part of a transition, asks the model for the reward, goes
 * to Completed and raises ThemeCompleted. SetConfig may replace themeConfig_ while a collect is
 * suspended, so Collect keeps its own pointer and compares the two.
 */
#include "game/collection/views/CollectionThemeView_DesignUpdate.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/NotifsManager.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Quorvanel::Zolto {

namespace {

// "+2" followed by the reward's unit as an inline picture (the die of the extra rolls, the coin).
std::string AmountWithUnit(const Common::Reward& reward) {
    const std::string amount = "+" + std::to_string(reward.amount);
    if (reward.type == "EXTRA_ROLL")
        return amount + " <sprite name=\"rolls\">";
    if (reward.type == "COIN")
        return amount + " <sprite name=\"coin\">";
    return amount;
}

constexpr const char* UNINITIALIZED = "Uninitialized. Action: Call Initialize before using this method";

std::string Localized(const std::string& key) {
    return Common::LocalizationConfigManager::Instance().GetLocalizedValue(key, key);
}

// Cell i takes item i. Cells beyond the items are hidden, and items beyond the cells are left out,
// which ShowOrdinary reports. `bind` runs before SetConfig, so an event raised while the cell is
// being filled would already reach the card.
template <class Cell>
void ShowCells(const std::vector<Engine::WeakRef<Cell>>& cells, const std::vector<CollectionItemPtr>& items,
               const std::function<void(CollectionItemView_DesignUpdate&)>& bind) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell* cell = cells[i].Get();
        if (cell == nullptr)
            continue;
        cell->Owner().SetActive(i < items.size());
        if (i >= items.size())
            continue;
        bind(*cell);
        cell->SetConfig(items[i]);
    }
}

std::vector<CollectionItemPtr> ItemsOfType(const CollectionThemeModel& theme, const std::string& type) {
    std::vector<CollectionItemPtr> items;
    for (const auto& item : theme.collectionItemModels)
        if (item->type == type)
            items.push_back(item);
    return items;
}

} // namespace

// Both cells are set each time, so a reused slot also hides the cell its previous item used. An
// item of neither type hides both.
void CollectionItemSlot::Show(const CollectionItemPtr& item) const {
    const bool isAvatar = item->type == CollectionAvatar_DesignUpdate::REWARD_TYPE;
    const bool isDice = item->type == CollectionDiceSkin_DesignUpdate::REWARD_TYPE;
    if (auto* cell = avatar.Get()) {
        cell->Owner().SetActive(isAvatar);
        if (isAvatar)
            cell->SetConfig(item);
    }
    if (auto* cell = diceSkin.Get()) {
        cell->Owner().SetActive(isDice);
        if (isDice)
            cell->SetConfig(item);
    }
}

// Gives four fifths of the transition: 1.0 s becomes (1.0 - 0.2) * 1000 = 800 ms. Rounding to the
// nearest integer keeps a product a hair under 800 from being cut to 799.
int CollectionThemeView_DesignUpdate::CollectDelayMilliseconds(double transitionSeconds) {
    const double milliseconds = (transitionSeconds - transitionSeconds / 5) * 1000;
    return static_cast<int>(std::nearbyint(milliseconds));
}

// A dynamic name is a word and a number counted from zero: "Season 3" gives the localised "Season"
// followed by " #4". When the number is absent, unreadable, out of range or zero, the word stands
// alone.
std::string CollectionThemeView_DesignUpdate::DisplayName(const CollectionBaseModel& model, bool dynamic) {
    if (!dynamic)
        return Localized(model.name);
    std::istringstream words(model.name);
    std::string first;
    words >> first;
    int number = 0;
    std::string second;
    if (words >> second) {
        try {
            number = std::stoi(second);
        } catch (const std::exception&) {
            number = 0;
        }
    }
    const std::string word = Localized(first);
    return number != 0 ? word + " #" + std::to_string(number + 1) : word;
}

// Gathers the live cells of both layouts and of the reward, hidden ones included. CollectionTheme
// subscribes to this list, so it hears a cell whichever layout is showing.
std::vector<CollectionItemView_DesignUpdate*> CollectionThemeView_DesignUpdate::Cells() const {
    std::vector<CollectionItemView_DesignUpdate*> cells;
    for (const auto& cell : avatarCollectionElements)
        if (auto* live = cell.Get())
            cells.push_back(live);
    for (const auto& cell : diceSkinCollectionElements)
        if (auto* live = cell.Get())
            cells.push_back(live);
    for (const auto& slot : dynamicCollectionElements) {
        if (auto* live = slot.avatar.Get())
            cells.push_back(live);
        if (auto* live = slot.diceSkin.Get())
            cells.push_back(live);
    }
    for (const auto& cell : diceSkinRewardOnThemeCompleted)
        if (auto* live = cell.Get())
            cells.push_back(live);
    for (const auto& cell : avatarRewardOnThemeCompleted)
        if (auto* live = cell.Get())
            cells.push_back(live);
    return cells;
}

// Empty without a model, without a reward, or when the reward is neither an avatar nor a dice
// skin. GoToState then simply has no cell to update, while OnItemReLocked gives up with a warning.
std::vector<CollectionItemView_DesignUpdate*> CollectionThemeView_DesignUpdate::RewardCells() const {
    std::vector<CollectionItemView_DesignUpdate*> cells;
    if (!themeConfig_ || !themeConfig_->themeRewardConfig)
        return cells;
    const std::string& type = themeConfig_->themeRewardConfig->type;
    if (type == CollectionDiceSkin_DesignUpdate::REWARD_TYPE) {
        for (const auto& cell : diceSkinRewardOnThemeCompleted)
            if (auto* live = cell.Get())
                cells.push_back(live);
    } else if (type == CollectionAvatar_DesignUpdate::REWARD_TYPE) {
        for (const auto& cell : avatarRewardOnThemeCompleted)
            if (auto* live = cell.Get())
                cells.push_back(live);
    }
    return cells;
}

void CollectionThemeView_DesignUpdate::ShowRewardCells() {
    const bool reward = themeConfig_ && themeConfig_->themeRewardConfig;
    const std::string type = reward ? themeConfig_->themeRewardConfig->type : "";
    for (const auto& cell : diceSkinRewardOnThemeCompleted)
        if (auto* live = cell.Get())
            live->Owner().SetActive(type == CollectionDiceSkin_DesignUpdate::REWARD_TYPE);
    for (const auto& cell : avatarRewardOnThemeCompleted)
        if (auto* live = cell.Get())
            live->Owner().SetActive(type == CollectionAvatar_DesignUpdate::REWARD_TYPE);
}

void CollectionThemeView_DesignUpdate::SetConfig(const std::shared_ptr<CollectionThemeModel>& config) {
    // A reused card must let go of its old handlers first, or each new theme would add another
    // pair to the same cells. With a null config the card stays unbound and its looks are left as
    // they were.
    collectClicked_.Reset();
    cellSubscriptions_.clear();
    themeConfig_ = config;
    if (!themeConfig_)
        return;
    const bool dynamic = CollectionUtils::IsDynamicTheme(themeConfig_->name);
    // The binding holds the model and not the card, so it keeps giving the name of the theme it
    // was made for, whatever themeConfig_ points to later.
    for (const auto& text : themeNameTexts)
        Common::LocalizedText::Bind(text.Get(),
                                    [model = themeConfig_, dynamic] { return DisplayName(*model, dynamic); });
    // Hidden up front because the Locked branch of GoToState leaves the button alone; a card
    // reused from a collectable theme would otherwise still show it.
    if (auto* button = collectButton.Get())
        button->Owner().SetActive(false);
    // Goes before GoToState, which gives the reward config only to reward cells that are active by
    // then.
    ShowRewardCells();
    if (themeConfig_->IsRewardAlreadyCollected())
        GoToState(CollectionThemeState::Completed);
    else if (themeConfig_->CanCollectReward())
        GoToState(CollectionThemeState::CollectButton);
    else
        GoToState(CollectionThemeState::Locked);
    if (dynamic)
        ShowDynamic();
    else
        ShowOrdinary();
}

void CollectionThemeView_DesignUpdate::ShowDynamic() {
    if (auto* group = dynamicThemeGroup.Get())
        group->SetActive(true);
    if (auto* group = themeGroup.Get())
        group->SetActive(false);
    if (auto* text = dynamicThemeName.Get())
        Common::LocalizedText::Bind(text, [model = themeConfig_] { return DisplayName(*model, true); });
    const auto& items = themeConfig_->collectionItemModels;
    // Slots past the last item are hidden, and items past the last slot are not shown.
    for (std::size_t i = 0; i < dynamicCollectionElements.size(); ++i) {
        const CollectionItemSlot& slot = dynamicCollectionElements[i];
        if (auto* root = slot.root.Get())
            root->SetActive(i < items.size());
        if (i < items.size())
            slot.Show(items[i]);
    }
}

void CollectionThemeView_DesignUpdate::ShowOrdinary() {
    if (auto* group = dynamicThemeGroup.Get())
        group->SetActive(false);
    if (auto* group = themeGroup.Get())
        group->SetActive(true);
    const std::string& name = themeConfig_->name;
    // A missing reward is logged, and the members are still laid out below.
    if (themeConfig_->themeRewardConfig) {
        for (const auto& text : extraRollAmountTextsOnThemeCompleted)
            if (auto* live = text.Get())
                live->SetText(AmountWithUnit(themeConfig_->themeAdditionalReward));
    } else {
        Common::Log::Error("There is no themeRewardConfig for the theme " + name + ".", this);
    }
    const auto bind = [this](CollectionItemView_DesignUpdate& cell) { BindCell(cell); };
    const auto avatars = ItemsOfType(*themeConfig_, CollectionAvatar_DesignUpdate::REWARD_TYPE);
    ShowCells(avatarCollectionElements, avatars, bind);
    // ShowCells has already shown as many as fit, so the surplus is only reported.
    if (avatars.size() > avatarCollectionElements.size())
        Common::Log::Error(fmt::format("Trying to show more than {0} avatars for the theme {1}.",
                                       avatarCollectionElements.size(), name),
                           this);
    const auto diceSkins = ItemsOfType(*themeConfig_, CollectionDiceSkin_DesignUpdate::REWARD_TYPE);
    ShowCells(diceSkinCollectionElements, diceSkins, bind);
    if (diceSkins.size() > diceSkinCollectionElements.size())
        Common::Log::Error(fmt::format("Trying to show more than {0} dice skins for the theme {1}.",
                                       diceSkinCollectionElements.size(), name),
                           this);

    // dice skins before avatars, the owned ones first where the card says so
    std::vector<CollectionItemView_DesignUpdate*> ordered;
    // Cells that ShowCells has just hidden take no place in the row. ActiveSelf looks at the
    // cell's own flag, so a hidden parent does not empty the row.
    for (const auto& cell : diceSkinCollectionElements)
        if (auto* live = cell.Get(); live != nullptr && live->Owner().ActiveSelf())
            ordered.push_back(live);
    for (const auto& cell : avatarCollectionElements)
        if (auto* live = cell.Get(); live != nullptr && live->Owner().ActiveSelf())
            ordered.push_back(live);
    // The stable sort keeps dice skins before avatars within the owned part and within the missing
    // part. Config() is read without a check because the cells collected here are those ShowCells
    // has just configured.
    if (ownedFirst)
        std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) {
            return Common::UnlockablesManager::IsUnlocked(a->Config()->name) &&
                   !Common::UnlockablesManager::IsUnlocked(b->Config()->name);
        });
    const float count = static_cast<float>(ordered.size());
    // Squeezes the row only when it would overflow. With a cellPitch of 200 and a rowWidth of
    // 1000, 4 cells need 800 and keep pitch 200 and scale 1; 8 cells need 1600, so pitch is 125
    // and scale 0.625. A rowWidth of zero or less turns squeezing off, and an empty row never
    // reaches the division.
    const float pitch = rowWidth > 0 && count * cellPitch > rowWidth ? rowWidth / count : cellPitch;
    const float scale = pitch / cellPitch;
    // Centres the row on x = 0: with 4 cells middle is 1.5, so they stand at -1.5, -0.5, 0.5 and
    // 1.5 times the pitch.
    const float middle = (count - 1) / 2;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->Owner().SetSiblingIndex(i);
        if (auto* rect = ordered[i]->Owner().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * pitch, rect->AnchoredPosition().y});
            ordered[i]->Owner().Transform().SetLocalScale({scale, scale, 1});
        }
    }
}

void CollectionThemeView_DesignUpdate::BindCell(CollectionItemView_DesignUpdate& cell) {
    cellSubscriptions_.push_back(cell.CollectionElementIsUnlocked().Subscribe([this] { OnItemUnlocked(); }));
    cellSubscriptions_.push_back(cell.CollectionElementIsReLocked().Subscribe([this] { OnItemReLocked(); }));
}

void CollectionThemeView_DesignUpdate::BindCollectButton() {
    // Dropped first, so entering CollectButton again leaves one handler, and none when the button
    // is gone.
    collectClicked_.Reset();
    if (auto* button = collectButton.Get())
        collectClicked_ = button->OnClick().Subscribe([this] { Collect().Forget(); });
}

void CollectionThemeView_DesignUpdate::GoToState(CollectionThemeState value) {
    switch (value) {
        case CollectionThemeState::Completed: {
            clip_ = "completedState";
            const bool fresh = !themeConfig_ || !themeConfig_->IsRewardAlreadyCollected();
            for (auto* cell : RewardCells())
                cell->GoToState(fresh ? CollectionElementState::Unlock : CollectionElementState::Idle);
            collectClicked_.Reset();
            if (auto* button = collectButton.Get())
                button->Owner().SetActive(false);
            break;
        }
        case CollectionThemeState::CollectButton:
            clip_ = "collectButtonState";
            BindCollectButton();
            if (auto* button = collectButton.Get())
                button->Owner().SetActive(true);
            break;
        case CollectionThemeState::Locked:
            clip_ = "lockedState";
            break;
        default:
            throw Engine::NotImplementedException("The theme card has no look for the state " +
                                                  std::to_string(static_cast<int>(value)));
    }
    // Reached only for a supported state; the throw above leaves state_ and the looks unchanged.
    state_ = value;
    if (auto* look = completedLook.Get())
        look->SetActive(value == CollectionThemeState::Completed);
    if (auto* look = lockedLook.Get())
        look->SetActive(value == CollectionThemeState::Locked);
    // themeConfig_ needs no check inside the loop, since RewardCells is empty without a model or a
    // reward.
    for (auto* cell : RewardCells())
        if (cell->Owner().ActiveInHierarchy())
            cell->SetConfig(themeConfig_->themeRewardConfig);
}

void CollectionThemeView_DesignUpdate::OnItemUnlocked() {
    if (!themeConfig_) {
        Common::Log::Warning(UNINITIALIZED, this);
    } else if (themeConfig_->CanCollectReward()) {
        GoToState(CollectionThemeState::CollectButton);
    }
    // Runs for every unlock told by a bound cell, including one that does not complete the theme.
    CloudSaveManager::SyncToCloud();
}

void CollectionThemeView_DesignUpdate::OnItemReLocked() {
    if (!themeConfig_) {
        Common::Log::Warning(UNINITIALIZED, this);
        return;
    }
    const auto rewardCells = RewardCells();
    CollectionItemView_DesignUpdate* first = rewardCells.empty() ? nullptr : rewardCells.front();
    // The config is needed because its name says which unlock to undo below. A reward cell
    // receives it in GoToState, and only while active.
    if (first == nullptr || !first->Config()) {
        Common::Log::Warning(
            "Issue with themeDiceSkins, empty or without config. Action: Check configuration and "
            "content",
            this);
        return;
    }
    // The re-lock is told before the member is locked, so a theme that was complete until now
    // still tests as collectable here. One that was already incomplete and never collected has
    // nothing to take back.
    if (!themeConfig_->IsRewardAlreadyCollected() && !themeConfig_->CanCollectReward())
        return;
    Common::Log::Info(
        "Lock the theme " + themeConfig_->name + " and the dice theme reward " + first->Config()->name, this);
    // One undo is enough, because GoToState gives all the reward cells the same themeRewardConfig.
    Common::UnlockablesManager::UndoUnlock(first->Config()->name);
    for (auto* cell : rewardCells)
        if (cell->Owner().ActiveInHierarchy())
            cell->GoToState(CollectionElementState::Locked);
    GoToState(CollectionThemeState::Locked);
}

Engine::Task<void> CollectionThemeView_DesignUpdate::Collect() {
    if (!themeConfig_) {
        Common::Log::Warning(UNINITIALIZED, this);
        co_return;
    }
    // collecting_ stays set across both waits, so a second tap starts no second collect. Each
    // return below that finds the card alive has cleared it.
    if (collecting_ || !themeConfig_->CanCollectReward())
        co_return;
    collecting_ = true;
    // The card may be destroyed at either wait, so members are used again only after this
    // reference has been resolved.
    Engine::WeakRef<CollectionThemeView_DesignUpdate> self(this);
    const std::shared_ptr<CollectionThemeModel> theme = themeConfig_;
    clip_ = "collectingToRewardPopupTransition";
    // The delay is taken in seconds, so 800 ms goes in as 0.8; dividing by 1000.0 and not by 1000
    // keeps the fraction.
    co_await Engine::Delay(CollectDelayMilliseconds(collectTransitionSeconds) / 1000.0);
    // A card recycled during the wait shows another theme by now: this collect is dropped, and the
    // theme still offers it wherever it shows.
    if (auto* card = self.Get(); card == nullptr || card->themeConfig_ != theme) {
        if (card != nullptr)
            card->collecting_ = false;
        co_return;
    }
    // Stays false when the attempt throws, so an exception ends in the same failure branch as a
    // refused collect.
    bool collected = false;
    try {
        collected = co_await theme->TryToCollectReward();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    auto* card = self.Get();
    if (card == nullptr)
        co_return;
    card->collecting_ = false;
    // Collected, but the card was given another theme meanwhile: that theme's look stays.
    if (card->themeConfig_ != theme)
        co_return;
    if (!collected) {
        Common::Log::Error("We couldn't collect the theme " + theme->name + " reward.", this);
        // The attempt has changed only the clip of the card's look, so putting it back is enough
        // for the player to try again; the button and its handler were left in place.
        clip_ = "collectButtonState";
        co_return;
    }
    GoToState(CollectionThemeState::Completed);
    // Raised after the state change, so a listener such as CollectionTheme finds the card already
    // in Completed and can adjust its looks.
    themeCompleted_.Invoke(theme);
    co_await AskForNotifications();
}

// Asks only when the manager exists, authorisation is still lacking and this placement has not
// been used before; otherwise it ends at once.
Engine::Task<void> CollectionThemeView_DesignUpdate::AskForNotifications() {
    NotifsManager* notifications = nullptr;
    // the notifications keep their asked placements in the device preferences, not in the save store
    if (!NotifsManager::TryGetInstance(notifications) || notifications->HasAuthorization() ||
        NotifsManager::GetAlreadyDonePlacements().contains(NOTIFICATION_PLACEMENT))
        co_return;
    // Counted in unscaled time, so a paused or slowed game does not stretch the two seconds.
    co_await Engine::Delay(2.0, Engine::TimeKind::Unscaled);
    // Looked up again because the manager may have gone during the wait.
    if (NotifsManager::TryGetInstance(notifications))
        co_await notifications->RequestAuthorizationIfNeededAndRulesApply(NOTIFICATION_PLACEMENT);
}

void CollectionThemeView_DesignUpdate::OnDestroy() {
    collectClicked_.Reset();
    cellSubscriptions_.clear();
    // Drops the listeners others have placed on this card's event; the two lines above release
    // what the card itself listens to.
    themeCompleted_.Clear();
}

} // namespace Quorvanel::Zolto
