/*
 * Shows the highest-level congratulation and records in the save data that it was shown. Show
 * creates the popup from the template and waits on OpenAndWaitClose, which writes the flag that
 * HasBeenDisplayed reads. Start fills in the level and connects the button, whose tap closes the
 * popup and so lets the waiting Show finish.
 */
#include "game/rewards/CongratsLevelPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/rewards/CelebrationStyle.h"

namespace Quorvanel::Zolto {

void CongratsLevelPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<CongratsLevelPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        CelebrationStyle::AddBackdrop(root);
        Engine::SceneObject* panel = CelebrationStyle::AddPanel(root, "Panel", {0, 0}, {900, 980});
        Common::LocalizedText::Localize(
            CelebrationStyle::AddLabel(panel, "Title", "Congratulations!", 92, CelebrationStyle::Gold(),
                                       {0, 340}, {840, 140}, true),
            "CongratsLevel/Title");
        // Left empty here because the text needs the highest level, which Start asks for on the
        // live popup.
        popup->description = Engine::WeakRef<Engine::Text>(CelebrationStyle::AddLabel(
            panel, "Description", "", 54, Engine::Color::White(), {0, 60}, {800, 340}));
        popup->playTournamentsButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            CelebrationStyle::AddGoldButton(panel, "PlayTournamentsButton", "Play tournaments", {0, -320},
                                            {640, 170}),
            "CongratsLevel/PlayTournaments"));
        return Common::UITemplates::Finish(popup);
    });
}

// A save without the key counts as not yet displayed.
bool CongratsLevelPopup::HasBeenDisplayed() { return Common::SaveManager::GetBool(SAVE_KEY, false); }

// Doesn't check HasBeenDisplayed itself; a caller that wants the popup only once has to ask first.
Engine::Task<void> CongratsLevelPopup::Show() {
    auto* popup = Common::UIManager::AddPopup<CongratsLevelPopup>(TEMPLATE_PATH);
    co_await popup->OpenAndWaitClose();
}

Engine::Task<bool> CongratsLevelPopup::OpenAndWaitClose() {
    // Written before opening, so the popup counts as displayed even if the game ends while it is
    // open. Being in the override, it covers opening without Show too.
    Common::SaveManager::SetBool(SAVE_KEY, true);
    return BasePopup::OpenAndWaitClose();
}

void CongratsLevelPopup::Start() {
    BasePopup::Start();
    if (auto* button = playTournamentsButton.Get())
        playSubscription_ = button->OnClick().Subscribe([this] { OnPlayTournaments(); });
    if (auto* text = description.Get()) {
        // {level} is replaced by name: with a highest level of 50 the first line reads "You
        // reached level 50, the highest level."
        Common::LocalizedText::Bind(
            text, "CongratsLevel/Description",
            "You reached level {level}, the highest level.\nThe tournament awaits the best players!",
            {{"level", std::to_string(Common::PlayerProgressionManager::Instance().LevelMax())}});
    }
}

void CongratsLevelPopup::OnPlayTournaments() {
    Common::AnalyticsManager::TrackUIInteraction("playTournamentsButton");
    // Dropped before closing, so another tap while the popup closes is neither tracked nor closes
    // it again.
    playSubscription_.Reset();
    Close();
}

void CongratsLevelPopup::OnDestroy() {
    playSubscription_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
