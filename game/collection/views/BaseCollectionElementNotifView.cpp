/*
 * Counts the collection items that carry a red dot and turns the count into a badge that shows or
 * hides itself. A badge gets its count through InternalMustBeDisplayed, which its subclass
 * forwards to a static MustBeDisplayed, so the same count can be read without a badge. The level
 * gate sits in the shared counter and therefore applies to the avatar, dice-skin and combined
 * counts alike.
 */
#include "game/collection/views/BaseCollectionElementNotifView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/collection/CollectionSettings.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

// Below the required level the count is 0 whatever the items carry, and a count of 0 is what hides
// a badge.
int RedDotCount(const std::vector<CollectionItemPtr>& items) {
    if (!BaseCollectionElementNotifView::LevelAllowsRedDots())
        return 0;
    int count = 0;
    for (const auto& item : items)
        if (item->HasRedDot())
            ++count;
    return count;
}

} // namespace

bool BaseCollectionElementNotifView::LevelAllowsRedDots() {
    // A failure while reading the level or the configured minimum is logged and counts as not
    // allowed, so the badge hides and the error doesn't reach the caller.
    try {
        const int level =
            Common::PlayerProgressionManager::Instance().GetPlayerProgressionForXp(-1).Current.Rank;
        return level >= Common::BoundedReader::GetInt(CollectionSettings::RED_DOTS_MIN_LEVEL);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
        return false;
    }
}

bool AvatarNotifView::MustBeDisplayed(int& count) {
    count = RedDotCount(CollectionUtils::Avatars());
    return count > 0;
}

bool DiceSkinNotifView::MustBeDisplayed(int& count) {
    count = RedDotCount(CollectionUtils::DiceSkins());
    return count > 0;
}

template <class Badge>
Badge* BaseCollectionElementNotifView::AddTo(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject* badge = Engine::UIFactory::CreateObject(name, &parent);
    auto* rect = badge->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    // Both anchors sit on the parent's corner, so the size delta is the full size. The image's
    // radius of 26 is half of 52, which rounds the square into a disc.
    rect->SetSizeDelta({52, 52});
    rect->SetAnchoredPosition({-14, -10});
    Engine::UIFactory::AddImage(badge, UiTheme::Danger(), 26)->raycastTarget = false;
    auto* view = badge->AddComponent<Badge>();
    Engine::Text* label =
        Engine::UIFactory::CreateLabel(badge, "Text", "", 30, Engine::Color::White(), {0, 0}, {52, 52},
                                       Engine::TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    view->text = Engine::WeakRef<Engine::Text>(label);
    return view;
}

// The template's body is in this source file, so the kinds that other sources can ask for are
// instantiated here. CollectionNotifView is instantiated by its own AddTo below.
template AvatarNotifView* BaseCollectionElementNotifView::AddTo<AvatarNotifView>(Engine::SceneObject&,
                                                                                 const std::string&);
template DiceSkinNotifView* BaseCollectionElementNotifView::AddTo<DiceSkinNotifView>(Engine::SceneObject&,
                                                                                     const std::string&);

CollectionNotifView* CollectionNotifView::AddTo(Engine::SceneObject& parent) {
    return BaseCollectionElementNotifView::AddTo<CollectionNotifView>(parent, OBJECT_NAME);
}

bool CollectionNotifView::MustBeDisplayed(int& elementWithRedDotAmount) {
    int avatars = 0;
    int diceSkins = 0;
    // The single | evaluates both sides, while || would stop after an avatar hit and leave
    // diceSkins at 0. With 2 avatars and 1 dice skin the total is 3; || would give 2.
    const bool any =
        AvatarNotifView::MustBeDisplayed(avatars) | DiceSkinNotifView::MustBeDisplayed(diceSkins);
    elementWithRedDotAmount = avatars + diceSkins;
    return any;
}

void BaseCollectionElementNotifView::UpdateView() {
    int count = 0;
    const bool shown = InternalMustBeDisplayed(count);
    // Hiding the badge leaves its subscriptions in place, so a later event can show it again.
    Owner().SetActive(shown);
    if (auto* label = text.Get()) {
        // A count of 1 reads "1", or "!" where DisplayOneAsNumber is false; from 2 on it is a
        // number for both.
        const bool number = DisplayOneAsNumber() || count > 1;
        label->SetText(number ? std::to_string(count) : "!");
    }
}

void BaseCollectionElementNotifView::Start() {
    unlockedUpdated_ = Common::UnlockablesManager::Updated().Subscribe([this] { UpdateView(); });
    coinsUpdated_ = Common::ConsumablesManager<Consumable>::ConsumableAmountUpdated().Subscribe(
        [this](const Consumable&, int, int) { UpdateView(); });
    saved_ = Common::SaveManager::OnAfterSave().Subscribe([this] { UpdateView(); });
    UpdateView();
}

// The callbacks capture this, so they must be released before the badge goes away.
void BaseCollectionElementNotifView::OnDestroy() {
    unlockedUpdated_.Reset();
    coinsUpdated_.Reset();
    saved_.Reset();
}

} // namespace Quorvanel::Zolto
