/*
 * Helpers for the collection's scrolling screens: one builds a recycling list, one joins cells to
 * toggle groups, and one picks the theme to scroll to. They keep no state; what they work on comes
 * from their arguments, the unlockables manager or the collection's theme models.
 */
#include "game/collection/views/CollectionScrollTools.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/VerticalScrollView.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/CollectionAvatar_DesignUpdate.h"
#include "game/collection/views/CollectionDiceSkin_DesignUpdate.h"

namespace Quorvanel::Zolto {

Engine::RecyclingList* CollectionScrollTools::AddList(Engine::SceneObject* parent, const std::string& name) {
    auto* view = Engine::UIFactory::CreateStretched(name, parent);
    auto* scroll = Common::VerticalScrollView::MakeScrollable(view);
    auto* list = view->AddComponent<Engine::RecyclingList>();
    list->spacing = 24;
    // The list and the scroll rect live on the same object, and the list has to be told which
    // scroll rect moves it.
    list->SetScrollRect(scroll);
    return list;
}

void CollectionScrollTools::JoinGroups(Engine::SceneObject& root, Engine::ToggleGroup* avatars,
                                       Engine::ToggleGroup* diceSkins) {
    // Passing true includes inactive objects, so cells in a group that is hidden now, such as a
    // card's dynamic slots, are joined as well.
    for (auto* cell : root.GetComponentsInChildren<CollectionAvatar_DesignUpdate>(true))
        if (auto* toggle = cell->toggle.Get())
            toggle->SetGroup(avatars);
    for (auto* cell : root.GetComponentsInChildren<CollectionDiceSkin_DesignUpdate>(true))
        if (auto* toggle = cell->toggle.Get())
            toggle->SetGroup(diceSkins);
}

// An empty name stands for the item unlocked last. The result is null when nothing has been
// unlocked or when no theme contains the item, so callers must check it.
std::shared_ptr<CollectionThemeModel> CollectionScrollTools::ThemeToFocus(const std::string& itemName) {
    std::string target = itemName;
    if (target.empty()) {
        // the most recently unlocked item
        const auto& unlocked = Common::UnlockablesManager::UnlockedInOrder();
        if (unlocked.empty())
            return nullptr;
        target = unlocked.back();
    }
    std::shared_ptr<CollectionThemeModel> theme;
    if (!CollectionUtils::TryFindThemeModelWithCollectionItemName(target, theme))
        return nullptr;
    return theme;
}

} // namespace Quorvanel::Zolto
