#include "game/debug/DebugPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/ActiveIfCheat.h"
#include "framework/crypto/DisableCheatButton.h"
#include "framework/progression/InputPopup.h"
#include "framework/ui/UITemplates.h"
#include "game/app/CheatNotifPopup.h"
#include "game/debug/CheatConsumablesPopup.h"
#include "game/debug/InfiniteFreeRollsDebugToggleHandler.h"
#include "game/debug/OpenCheatPopupButtonHandler.h"
#include "game/debug/ResetFreeDicesCheatButtonHandler.h"
#include "game/debug/RestartGameButtonHandler.h"
#include "game/debug/SetConsumableCheatButtonHandle.h"
#include "game/events/EventAddPointsButtonHandler.h"
#include "game/events/EventGetInformationButtonHandler.h"
#include "game/events/ForceMarkEventAsPreviouslyJoinedButtonHandler.h"
#include "game/leagues/LeagueSetBonusAvailableButtonHandler.h"
#include "game/leagues/LeagueSetBonusExpiredButtonHandler.h"
#include "game/presentation/UiTheme.h"
#include "game/tournament/Force5SRemainingForTournamentButtonHandler.h"
#include "game/tournament/TournamentForceBotPlayingNowButtonHandler.h"
#include "game/tournament/TournamentForceNextStepButtonHandler.h"

#include <string>

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color PANEL(0.08f, 0.12f, 0.2f, 1);
const Color WALLET(0.25f, 0.45f, 0.7f, 1);
const Color MATCH(0.35f, 0.5f, 0.3f, 1);
const Color TOURNAMENT(0.55f, 0.35f, 0.15f, 1);
const Color EVENT(0.5f, 0.25f, 0.5f, 1);
const Color LEAGUE(0.2f, 0.45f, 0.45f, 1);
const Color PANEL_ACCENT(0.6f, 0.2f, 0.2f, 1);

// The tools sit in two columns, filled row by row from the top.
class ToolGrid {
public:
    explicit ToolGrid(SceneObject* panel) : panel_(panel) {}

    template <class Tool>
    Tool* Add(const std::string& name, const std::string& label, Color color) {
        return AddButton(name, label, color).template AddComponent<Tool>();
    }

    SceneObject& AddButton(const std::string& name, const std::string& label, Color color) {
        auto* button = UIFactory::CreateButton(panel_, name, label, color, Color::White(), 36);
        UIFactory::PlaceCentered(button, NextCentre(), {440, 110});
        return button->Owner();
    }

    SceneObject* AddToggle(const std::string& name, const std::string& label) {
        SceneObject* object = UIFactory::CreateObject(name, panel_);
        UIFactory::PlaceCentered(UIFactory::AddImage(object, UiTheme::Mist(), 16), NextCentre(), {440, 110});
        UIFactory::AddText(object, "Label", label, 34, Color::Black());
        SceneObject* check =
            UIFactory::CreateBox(object, "Check", {-185, 0}, {44, 44}, UiTheme::Success(), 8);
        object->AddComponent<Engine::Toggle>()->SetCheckGraphic(check->GetComponent<Engine::Image>());
        return object;
    }

private:
    glm::vec2 NextCentre() {
        const float x = (index_ % 2 == 0) ? -230.0f : 230.0f;
        const float y = 600.0f - static_cast<float>(index_ / 2) * 135.0f;
        ++index_;
        return {x, y};
    }

    SceneObject* panel_;
    int index_ = 0;
};

std::vector<DebugPopup::ExtraTool>& ExtraTools() {
    static std::vector<DebugPopup::ExtraTool> tools;
    return tools;
}

void AddTools(SceneObject* panel) {
    ToolGrid grid(panel);
    grid.Add<OpenCheatPopupButtonHandler>("ConsumablesButton", "Consumables", WALLET)->templatePath =
        CheatConsumablesPopup::TEMPLATE_PATH;
    grid.Add<SetConsumableCheatButtonHandle>("SetCoinsButton", "Set coins", WALLET)->consumableType =
        Consumable::Coin;
    grid.Add<SetConsumableCheatButtonHandle>("SetExtraRollsButton", "Set extra rolls", WALLET)
        ->consumableType = Consumable::ExtraRoll;
    grid.AddToggle("InfiniteExtraRollsToggle", "Infinite extra rolls")
        ->AddComponent<InfiniteFreeRollsDebugToggleHandler>();
    grid.Add<ResetFreeDicesCheatButtonHandler>("ResetShopExtraRollsButton", "Reset shop rolls", WALLET);
    grid.Add<OpenCheatNotifPopupButtonHandler>("NotificationsButton", "Notifications", MATCH);
    grid.Add<RestartGameButtonHandler>("RestartGameButton", "Restart match", MATCH)->gameMode =
        GameMode::Normal;
    grid.Add<RestartGameButtonHandler>("RestartTournamentGameButton", "Restart tournament match", MATCH)
        ->gameMode = GameMode::Tournament;
    grid.Add<RestartGameButtonHandler>("RestartSoloGameButton", "Restart solo match", MATCH)->gameMode =
        GameMode::Solo;
    grid.Add<Force5SRemainingForTournamentButtonHandler>("Tournament5sButton", "Tournament: 5 s left",
                                                         TOURNAMENT);
    grid.Add<TournamentForceBotPlayingNowButtonHandler>("TournamentBotsButton", "Tournament: bots play",
                                                        TOURNAMENT);
    grid.Add<TournamentForceNextStepButtonHandler>("TournamentNextStepButton", "Tournament: next step",
                                                   TOURNAMENT);
    grid.Add<EventAddPointsButtonHandler>("EventPointsButton", "Event: add points", EVENT);
    grid.Add<EventGetInformationButtonHandler>("EventInformationButton", "Event: information", EVENT);
    grid.Add<ForceMarkEventAsPreviouslyJoinedButtonHandler>("EventJoinedButton", "Event: mark joined", EVENT);
    grid.Add<LeagueSetBonusAvailableButtonHandler>("LeagueBonusAvailableButton", "League: bonus ready",
                                                   LEAGUE);
    grid.Add<LeagueSetBonusExpiredButtonHandler>("LeagueBonusExpiredButton", "League: bonus expired", LEAGUE);
    // Shown while the cheat mode is on; the mode is switched on by the hidden taps on the home's logo.
    grid.Add<Common::DisableCheatButton>("CheatModeOffButton", "Cheat mode off", PANEL_ACCENT)
        ->Owner()
        .AddComponent<Common::ActiveIfCheat>();
    for (const auto& tool : ExtraTools())
        tool.install(grid.AddButton(tool.name, tool.label, tool.color));
}

} // namespace

void DebugPopup::AddExtraTool(ExtraTool tool) {
    auto& tools = ExtraTools();
    std::erase_if(tools, [&](const ExtraTool& other) { return other.name == tool.name; });
    tools.push_back(std::move(tool));
}

void DebugPopup::RegisterTemplates() {
    CheatConsumablesPopup::RegisterTemplates();
    CheatNotifPopup::RegisterTemplate();
    Common::InputPopup::RegisterTemplate();
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<DebugPopup>(TEMPLATE_PATH, parent,
                                                                    Common::UIElementAnimations::Popup());
        SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, UiTheme::Veil());
        SceneObject* panel = UIFactory::CreateObject("Panel", root);
        UIFactory::PlaceCentered(UIFactory::AddImage(panel, PANEL, 32), {0, 0}, {1000, 1640});
        auto* title = UIFactory::AddText(panel, "Title", "Debug", 64, Color::White());
        UIFactory::PlaceCentered(title, {0, 740}, {600, 100});
        auto* close =
            UIFactory::CreateButton(panel, "CloseButton", "X", UiTheme::Crimson(), Color::White(), 48);
        UIFactory::PlaceCentered(close, {420, 740}, {100, 100});
        popup->closeButtons.emplace_back(close);
        AddTools(panel);
        return Common::UITemplates::Finish(popup);
    });
}

void DebugPopup::Start() {
    for (const auto& ref : closeButtons)
        if (auto* button = ref.Get())
            closeSubscriptions_.push_back(button->OnClick().Subscribe([this] { Close(); }));
}

} // namespace Quorvanel::Zolto
