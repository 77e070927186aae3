/*
 * Badge building and badge counting are separate steps: AddTo creates the object with a
 * placeholder "!", and Start later replaces the text or hides the whole badge. The count is not
 * refreshed after that.
 */
#include "game/home/screen/HomeScreenButtonNotif.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "game/collection/CollectionBadges.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/TournamentBadgeRules.h"

#include <string>

namespace Quorvanel::Zolto {

namespace {

// Another kind of screen, or a game screen that has no controller yet, counts as not being in a
// tournament.
bool TournamentGameScreenIsOpen() {
    auto* screen = dynamic_cast<GameScreen*>(Common::UIManager::CurrentScreen());
    GameController* controller = screen != nullptr ? screen->Controller() : nullptr;
    return controller != nullptr && controller->GetGameMode() == GameMode::Tournament;
}

} // namespace

int HomeScreenButtonNotif::Count() {
    int count = 0;
    if (!TournamentGameScreenIsOpen() && TournamentBadgeRules::TournamentBadgeIsDue())
        ++count;
    // The collection adds one however many red dots it reports, because the total counts features,
    // so it ranges from 0 to 2.
    int redDots = 0;
    if (Common::Slot<CollectionBadges>::Get().MustBeDisplayed(redDots))
        ++count;
    return count;
}

void HomeScreenButtonNotif::Start() {
    const int count = Count();
    if (count == 0) {
        Owner().SetActive(false);
        return;
    }
    if (auto* label = text.Get())
        label->SetText(count == 1 ? "!" : std::to_string(count));
}

HomeScreenButtonNotif* HomeScreenButtonNotif::AddTo(Engine::Button& button) {
    Engine::SceneObject* badge = Engine::UIFactory::CreateObject("HomeNotif", &button.Owner());
    auto* rect = badge->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetSizeDelta({64, 64});
    rect->SetAnchoredPosition({-8, -8});
    // A radius of 32 on a 64-unit square gives a disc. It takes no raycasts, so taps on it still
    // reach the button.
    Engine::UIFactory::AddImage(badge, UiTheme::Danger(), 32)->raycastTarget = false;
    auto* notif = badge->AddComponent<HomeScreenButtonNotif>();
    // Linked after AddComponent, so Start has to run later than this line; with no label it would
    // leave the "!" even for 2.
    notif->text = Engine::WeakRef<Engine::Text>(
        Engine::UIFactory::CreateLabel(badge, "Text", "!", 38, Engine::Color::White(), {0, 0}, {64, 64},
                                       Engine::TextAnchor::MiddleCenter, true));
    return notif;
}

} // namespace Quorvanel::Zolto
