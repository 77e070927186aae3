/*
 * Builds the debug popup and declares the tools that this library puts on it. Tools() describes
 * each button or toggle with its group, handler and conditions. RegisterTemplates() stores a
 * builder that draws the panel and has AddTools() lay out what Common::TesterTools::All() holds
 * when the builder runs. Shows() and a tool's own available() pick the entries, AddControl() makes
 * the control, and install runs on it afterwards, so a handler finds its button or toggle already
 * there.
 */
#include "game/debug/DebugPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/ActiveIfCheat.h"
#include "framework/crypto/CheatButton.h"
#include "framework/crypto/DisableCheatButton.h"
#include "framework/progression/InputPopup.h"
#include "framework/qa/QA.h"
#include "framework/ui/UITemplates.h"
#include "framework/ui/VerticalScrollView.h"
#include "game/app/CheatNotifPopup.h"
#include "game/app/Consumable.h"
#include "game/app/UserDatas.h"
#include "game/debug/CheatConsumablesPopup.h"
#include "game/debug/InfiniteFreeRollsDebugToggleHandler.h"
#include "game/debug/OpenCheatPopupButtonHandler.h"
#include "game/debug/ResetFreeDicesCheatButtonHandler.h"
#include "game/debug/ResetSaveTesterButtonHandler.h"
#include "game/debug/RestartGameButtonHandler.h"
#include "game/debug/SetConsumableCheatButtonHandle.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Common::TesterTool;
using Engine::Color;
using Engine::SceneObject;
using Engine::UIFactory;

const Color PANEL(0.08f, 0.12f, 0.2f, 1);
// One colour per group, in the order the groups first appear.
const std::array<Color, 8> GROUP_COLORS{UiTheme::Steel(),
                                        Color(0.35f, 0.5f, 0.3f, 1),
                                        UiTheme::Copper(),
                                        UiTheme::Plum(),
                                        Color(0.2f, 0.45f, 0.45f, 1),
                                        UiTheme::Indigo(),
                                        UiTheme::Bronze(),
                                        UiTheme::Slate()};

constexpr glm::vec2 PANEL_SIZE{1000, 1640};
constexpr glm::vec2 LIST_SIZE{960, 1470};
constexpr glm::vec2 TOOL_SIZE{450, 96};
// The two columns are centred at -235 and 235. With controls 450 wide that leaves a gap of 20
// between them and a total width of 920, inside the list's 960.
constexpr float COLUMN_X = 235;
// Distance between the centres of two rows: a control 96 high leaves 16 free before the next one.
constexpr float ROW_PITCH = 112;
constexpr float HEADER_HEIGHT = 70;
constexpr float LIST_PADDING = 16;

// Places an object of the list's content by its centre, measured from the content's top edge.
void PlaceFromTop(SceneObject* object, glm::vec2 centre, glm::vec2 size) {
    // Both anchors sit on the content's top centre, so a position does not shift when the
    // content's height is set after the layout. The y is negated because callers count downwards:
    // a centre of {0, 51} lands 51 below the top edge.
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({centre.x, -centre.y});
}

// Makes the toggle or button of a tool and places it. The group colour is used by buttons only; a
// toggle has the same light background in every group.
SceneObject* AddControl(SceneObject* content, const TesterTool& tool, Color color, glm::vec2 centre) {
    if (tool.control == TesterTool::Control::Toggle) {
        SceneObject* object = UIFactory::CreateObject(tool.name, content);
        UIFactory::AddImage(object, UiTheme::Mist(), 16);
        auto* label = UIFactory::AddText(object, "Label", tool.label, 34, Color::Black());
        label->Owner().GetComponent<Engine::RectTransform>()->SetOffsetMin({60, 0});
        // an empty box when off, filled when on
        SceneObject* box =
            UIFactory::CreateBox(object, "CheckBox", {-185, 0}, {48, 48}, UiTheme::Slate(), 10);
        // The box and its check take no raycasts, so a tap on them falls to the toggle's own
        // object behind.
        box->GetComponent<Engine::Image>()->raycastTarget = false;
        SceneObject* check = UIFactory::CreateBox(box, "Check", {0, 0}, {32, 32}, UiTheme::Success(), 6);
        check->GetComponent<Engine::Image>()->raycastTarget = false;
        object->AddComponent<Engine::Toggle>()->SetCheckGraphic(check->GetComponent<Engine::Image>());
        PlaceFromTop(object, centre, TOOL_SIZE);
        return object;
    }
    auto* button = UIFactory::CreateButton(content, tool.name, tool.label, color, Color::White(), 34);
    PlaceFromTop(&button->Owner(), centre, TOOL_SIZE);
    return &button->Owner();
}

// The declared tools that show now, under a header per group (the groups in the order they first appear,
// each tool in its declared order), two to a row; answers the list's height.
float AddTools(SceneObject* content) {
    // A vector searched by name, not a map, because a map would sort the groups instead of keeping
    // the order in which they first appear.
    std::vector<std::pair<std::string, std::vector<const TesterTool*>>> groups;
    for (const TesterTool& tool : Common::TesterTools::All()) {
        // A tool without an available() function has no further condition. A tool skipped here
        // creates no group, so a header never stands above an empty list.
        if (!DebugPopup::Shows(tool.shows) || (tool.available && !tool.available()))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&tool](const auto& known) { return known.first == tool.group; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {tool.group, {}});
        group->second.push_back(&tool);
    }
    // Running distance from the content's top edge to the next free place, growing downwards.
    float top = LIST_PADDING;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& [name, tools] = groups[g];
        SceneObject* header = UIFactory::CreateObject("Group " + name, content);
        UIFactory::AddText(header, "Title", name, 38, UiTheme::GoldPale(), Engine::TextAnchor::MiddleLeft)
            ->fontStyle = Engine::FontStyle::Bold;
        // The header is 2 * 235 + 450 = 920 wide, so its left edge lines up with the left
        // column's.
        PlaceFromTop(header, {0, top + HEADER_HEIGHT / 2}, {2 * COLUMN_X + TOOL_SIZE.x, HEADER_HEIGHT});
        top += HEADER_HEIGHT;
        // Colours repeat after the last one: with eight colours the ninth group takes the first
        // again.
        const Color color = GROUP_COLORS[g % GROUP_COLORS.size()];
        for (std::size_t i = 0; i < tools.size(); ++i) {
            const TesterTool& tool = *tools[i];
            // Even indexes go left and odd ones right, and i / 2 is the row. For i = 3 that is the
            // right column of row 1, centred (1 + 0.5) * 112 = 168 below the group's first row
            // edge.
            const glm::vec2 centre{i % 2 == 0 ? -COLUMN_X : COLUMN_X,
                                   top + (static_cast<float>(i / 2) + 0.5f) * ROW_PITCH};
            SceneObject* control = AddControl(content, tool, color, centre);
            // Run after AddControl, since handlers look up the Button or Toggle on their own
            // object when they start.
            if (tool.install)
                tool.install(*control);
            // a tool that needs the cheat mode goes away with it
            if (tool.shows == TesterTool::Shows::InCheatMode)
                control->AddComponent<Common::ActiveIfCheat>();
        }
        // Rounds up so that an odd last tool still gets a full row: 3 tools take (3 + 1) / 2 = 2
        // rows, 224 high. A single such group makes the list 16 + 70 + 224 + 16 = 326 high.
        top += static_cast<float>((tools.size() + 1) / 2) * ROW_PITCH;
    }
    return top + LIST_PADDING;
}

// Declares a restart button for one mode. The mode is captured by value in both lambdas, as they
// run long after this function has returned.
TesterTool Restart(const char* name, const char* label, GameMode mode) {
    TesterTool restart = TesterTool::Of<RestartGameButtonHandler>(
        name, label, "Match", [mode](RestartGameButtonHandler& tool) { tool.gameMode = mode; });
    // Asked each time the list is laid out, so the button is left out when the mode has no saved
    // match. The save itself is read only to learn whether it exists.
    restart.available = [mode] {
        GameSave save;
        return UserDatas::TryGetGameSave(mode, save);
    };
    return restart;
}

// Declares a wallet button that asks for the new amount of one consumable; the setup lambda hands
// the consumable to the handler.
TesterTool SetAmount(const char* name, const char* label, Consumable consumable) {
    return TesterTool::Of<SetConsumableCheatButtonHandle>(
        name, label, "Wallet",
        [consumable](SetConsumableCheatButtonHandle& tool) { tool.consumableType = consumable; });
}

} // namespace

// The tester status comes first and is required for both kinds of tool: the cheat mode alone shows
// nothing. A tool for the cheat mode needs both.
bool DebugPopup::Shows(TesterTool::Shows shows) {
    if (!Common::QA::IsTester())
        return false;
    return shows == TesterTool::Shows::ToTesters || Common::CheatButton::CheatIsActive();
}

std::vector<TesterTool> DebugPopup::Tools() {
    TesterTool infiniteRolls = TesterTool::Of<InfiniteFreeRollsDebugToggleHandler>(
        "InfiniteExtraRollsToggle", "Infinite extra rolls", "Wallet");
    // Makes AddControl build an Engine::Toggle; with a plain button the handler would find no
    // toggle and leave its Start at once.
    infiniteRolls.control = TesterTool::Control::Toggle;
    // the mode is switched on by the hidden taps on the home's logo
    TesterTool cheatModeOff =
        TesterTool::Of<Common::DisableCheatButton>("CheatModeOffButton", "Cheat mode off", "Cheat mode");
    // Checked twice: Shows() leaves the tool out while the mode is off, and AddTools adds
    // ActiveIfCheat for a mode that ends while the popup is open.
    cheatModeOff.shows = TesterTool::Shows::InCheatMode;
    return {
        TesterTool::Of<OpenCheatPopupButtonHandler>("ConsumablesButton", "Consumables", "Wallet",
                                                    [](OpenCheatPopupButtonHandler& tool) {
                                                        tool.templatePath =
                                                            CheatConsumablesPopup::TEMPLATE_PATH;
                                                    }),
        SetAmount("SetCoinsButton", "Set coins", Consumable::Coin),
        SetAmount("SetExtraRollsButton", "Set extra rolls", Consumable::ExtraRoll),
        std::move(infiniteRolls),
        TesterTool::Of<ResetFreeDicesCheatButtonHandler>("ResetShopExtraRollsButton", "Reset shop rolls",
                                                         "Wallet"),
        Restart("RestartGameButton", "Restart match", GameMode::Normal),
        Restart("RestartTournamentGameButton", "Restart tournament match", GameMode::Tournament),
        Restart("RestartSoloGameButton", "Restart solo match", GameMode::Solo),
        TesterTool::Of<ResetSaveTesterButtonHandler>("ResetSaveButton", "Reset save and quit", "Save"),
        TesterTool::Of<OpenCheatNotifPopupButtonHandler>("NotificationsButton", "Notifications",
                                                         "Notifications"),
        std::move(cheatModeOff),
    };
}

// The popups opened by the tools are registered along with this one, because the handlers open
// them by template path.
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
        UIFactory::PlaceCentered(UIFactory::AddImage(panel, PANEL, 32), {0, 0}, PANEL_SIZE);
        auto* title = UIFactory::AddText(panel, "Title", "Debug", 64, Color::White());
        UIFactory::PlaceCentered(title, {0, 740}, {600, 100});
        auto* close =
            UIFactory::CreateButton(panel, "CloseButton", "X", UiTheme::Crimson(), Color::White(), 48);
        UIFactory::PlaceCentered(close, {420, 740}, {100, 100});
        // Start() subscribes to the buttons in this list, so a close button that is not added here
        // would do nothing.
        popup->closeButtons.emplace_back(close);
        SceneObject* list = UIFactory::CreateObject("Tools", panel);
        // The list reaches from 685 down to -785 around the panel's centre. It so begins 5 below
        // the title and close button, whose lower edge is at 690, and ends inside the panel's half
        // height of 820.
        UIFactory::PlaceCentered(list, {0, -50}, LIST_SIZE);
        Engine::ScrollRect* scroll = Common::VerticalScrollView::MakeScrollable(list);
        // The height is known only once the tools are laid out, and it sets how far the list can
        // scroll.
        const float height = AddTools(&scroll->Content()->Owner());
        scroll->Content()->SetSizeDelta({0, height});
        popup->toolsList = Engine::WeakRef<Engine::ScrollRect>(scroll);
        return Common::UITemplates::Finish(popup);
    });
}

// Subscribes each close button that still exists; the subscriptions are kept in a member so that
// they last as long as the popup.
void DebugPopup::Start() {
    for (const auto& ref : closeButtons)
        if (auto* button = ref.Get())
            closeSubscriptions_.push_back(button->OnClick().Subscribe([this] { Close(); }));
}

} // namespace Quorvanel::Zolto
