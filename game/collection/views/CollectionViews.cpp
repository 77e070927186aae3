/*
 * Connects the collection's screens to the rest of the game. RegisterAll registers the view and
 * popup templates, installs the page and two widgets on its home tab, and fills the slot through
 * which the red-dot count is asked for. It has to run before those screens are opened.
 * OpenThemePopupAndWait later picks the popup that fits the enabled design and returns its task.
 */
#include "game/collection/views/CollectionViews.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"
#include "game/collection/CollectionBadges.h"
#include "game/collection/model/CollectionUtils.h"
#include "game/collection/views/BaseCollectionElementNotifView.h"
#include "game/collection/views/CollectionPage.h"
#include "game/collection/views/CollectionPopup.h"
#include "game/collection/views/CollectionPopup_DesignUpdate.h"
#include "game/collection/views/CollectionView.h"
#include "game/collection/views/CollectionView_DesignUpdate.h"
#include "game/collection/views/ConfirmPurchasePopup.h"
#include "game/collection/views/DownBarDiceSkinAnimation.h"
#include "game/collection/views/PreviewCollectionElementPopup.h"
#include "game/collection/views/UpdateDiceSkinMaterial.h"
#include "game/home/screen/HomePageContents.h"
#include "game/matchengine/DieFaceGraphic.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The home button's badge counts the items of both kinds that carry a red dot.
class CollectionRedDots final : public CollectionBadges {
public:
    // The return value tells whether to show the badge and the reference receives the count. Both
    // come from CollectionNotifView, the class that also supplies the tab's badge, so the rule is
    // kept in one place.
    bool MustBeDisplayed(int& elementWithRedDotAmount) override {
        return CollectionNotifView::MustBeDisplayed(elementWithRedDotAmount);
    }
};

// The Dice tab shows a die in the player's own skin in place of its icon; it turns while the tab is on.
void AddDownBarDie(Engine::SceneObject* tab) {
    // A tab without an "Icon" child is left as it is.
    Engine::SceneObject* icon = tab->FindChild("Icon");
    if (icon == nullptr)
        return;
    // Only the image is disabled, not its object: the die is added as a child of the icon and
    // would be hidden along with it.
    if (auto* picture = icon->GetComponent<Engine::Image>())
        picture->SetEnabled(false);
    Engine::SceneObject* object = Engine::UIFactory::CreateStretched("DownBarDie", icon);
    auto* die = object->AddComponent<DieFaceGraphic>();
    // The die covers the icon, so it must not take the touches meant for the tab.
    die->raycastTarget = false;
    die->shadow = false;
    auto* animation = object->AddComponent<DownBarDiceSkinAnimation>();
    animation->diceSkinMeshRenderer = Engine::WeakRef<DieFaceGraphic>(die);
    // The animation follows the tab's own toggle, which tells it whether the tab is on.
    animation->parentToggle = Engine::WeakRef<Engine::Toggle>(tab->GetComponent<Engine::Toggle>());
}

} // namespace

void CollectionViews::RegisterAll() {
    CollectionView_DesignUpdate::RegisterTemplate();
    CollectionView::RegisterTemplate();
    CollectionPopup::RegisterTemplate();
    ConfirmPurchasePopup::RegisterTemplate();
    PreviewCollectionElementPopup::RegisterTemplate();
    CollectionPopup_DesignUpdate::RegisterTemplate();
    // The page is passed as a build function, so registering it here creates no objects yet.
    HomePageContents::Install(BaseHomeScreen::Page::Collection, &CollectionPage::Build);
    HomePageContents::InstallTabWidget(BaseHomeScreen::Page::Collection, CollectionNotifView::OBJECT_NAME,
                                       [](Engine::SceneObject* tab) { CollectionNotifView::AddTo(*tab); });
    HomePageContents::InstallTabWidget(BaseHomeScreen::Page::Collection, "DownBarDie", &AddDownBarDie);
    Common::Slot<CollectionBadges>::Fill(std::make_shared<CollectionRedDots>());
    UpdateDiceSkinMaterial::InstallOnMatchScreens();
}

// The newer popup takes the name itself, while the classic one needs the model. The loop therefore
// looks for an exact, case-sensitive match and opens the first one found.
Engine::Task<void> CollectionViews::OpenThemePopupAndWait(const std::string& themeName) {
    if (CollectionPage::DesignUpdateEnabled())
        return CollectionPopup_DesignUpdate::OpenAndWait(themeName);
    for (const auto& theme : CollectionUtils::ThemeModels())
        if (theme->name == themeName)
            return CollectionPopup::OpenAndWait(theme);
    Common::Log::Warning("No collection theme named " + themeName + ": the collection popup is not shown");
    // An unknown name is logged and passed on as a null theme, so the caller still gets a task to
    // await.
    return CollectionPopup::OpenAndWait(nullptr);
}

} // namespace Quorvanel::Zolto
