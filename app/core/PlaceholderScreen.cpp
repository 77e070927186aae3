/*
 * Builds a simple start screen in code and runs it. RegisterTemplate makes sure the mission
 * templates exist, then registers a builder that lays out the title, message, missions and Play
 * button and stores the button in the screen. Start later connects that button to Play, which
 * moves on to the game screen, so the builder has to fill playButton before Start runs.
 */
#include "app/core/PlaceholderScreen.h"

#include "engine/resources/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsListPopup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/ZoltoServer.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/matchengine/GameScreen.h"
#include "game/missions/CompactMissionsContainer.h"

namespace Quorvanel::Zolto {

namespace {

// The player's missions between the title and the Play button, one compact row each.
void AddMissions(Engine::SceneObject* screen) {
    auto* missions = Engine::UIFactory::CreateObject("Missions", screen);
    // The anchors are fractions of the parent: this band from 0.32 to 0.70 sits under the message,
    // which ends at 0.74, and above the Play button, centred on 0.24.
    missions->GetComponent<Engine::RectTransform>()->SetAnchors({0.08f, 0.32f}, {0.92f, 0.70f});
    auto* layout = missions->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    layout->spacing = 12;
    // The layout only places the rows, 12 apart from the top; with control and expansion off it
    // does not resize them.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    missions->AddComponent<CompactMissionsContainer>();
}

} // namespace

void PlaceholderScreen::RegisterTemplate() {
    // Each check looks for one template that stands for its whole group, so calling this method
    // again, or after another feature registered the group, does not register it twice.
    if (!Engine::Resources::HasTemplate(CompactMissionsContainer::MISSION_VIEW_TEMPLATE))
        CompactMissionsContainer::RegisterTemplates();
    if (!Engine::Resources::HasTemplate(SignInMissionView::TEMPLATE_PATH))
        SignInMissionView::RegisterTemplate();
    // The missions' progress toasts show during a match.
    if (!Engine::Resources::HasTemplate(Common::MissionNotificationView::TEMPLATE_NAME))
        Common::MissionsListPopup::RegisterTemplates();
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* screen = Common::UITemplates::BeginElement<PlaceholderScreen>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Screen());
        Engine::SceneObject* object = &screen->Owner();
        Engine::Text* title =
            Engine::UIFactory::AddText(object, "Title", "Zolto", 150, Engine::Color::White());
        title->fontStyle = Engine::FontStyle::Bold;
        title->Owner().GetComponent<Engine::RectTransform>()->SetAnchors({0, 0.8f}, {1, 0.92f});
        Engine::Text* note =
            Engine::UIFactory::AddText(object, "Message", "Five dice, thirteen boxes, one winner.", 48,
                                       Engine::Color::FromBytes(220, 240, 230));
        note->Owner().GetComponent<Engine::RectTransform>()->SetAnchors({0.1f, 0.74f}, {0.9f, 0.8f});
        AddMissions(object);
        Engine::Button* play = Engine::UIFactory::CreateButton(object, "PlayButton", "Play",
                                                               Engine::Color(1.0f, 0.76f, 0.16f, 1),
                                                               Engine::Color(0.2f, 0.1f, 0, 1), 80);
        auto* rect = play->Owner().GetComponent<Engine::RectTransform>();
        // Both anchors are the same point, so the button does not stretch with the screen and the
        // size delta below gives its full size, 620 by 190.
        rect->SetAnchors({0.5f, 0.24f}, {0.5f, 0.24f});
        rect->SetSizeDelta({620, 190});
        if (auto* label = play->Owner().GetComponentInChildren<Engine::Text>(true))
            label->fontStyle = Engine::FontStyle::Bold;
        screen->playButton = Engine::WeakRef<Engine::Button>(play);
        return Common::UITemplates::Finish(screen);
    });
}

void PlaceholderScreen::Start() {
    BaseScreen::Start();
    // The handler captures this screen, so the subscription is kept in a member and lasts no
    // longer than the screen. Without a button nothing is connected.
    if (auto* button = playButton.Get())
        playSubscription_ = button->OnClick().Subscribe([this] { Play(); });
}

void PlaceholderScreen::OnOpened() {
    BaseScreen::OnOpened();
    ZoltoServer::MarkAllPendingGamesAsSendable();
    CloudSaveManager::SyncToCloud();
}

void PlaceholderScreen::Play() {
    // The flag is never set back, so one screen instance asks for the game screen once. A second
    // tap while that screen loads would otherwise track the interaction and ask again.
    if (playing_)
        return;
    playing_ = true;
    Common::AnalyticsManager::TrackUIInteraction("playButton");
    Common::UIManager::SetScreen<GameScreen>(GameScreen::TEMPLATE_PATH).Forget();
}

} // namespace Quorvanel::Zolto
