/*
 * Builds a tester popup with one row per consumable and a switch for infinite consumables.
 * RegisterTemplates registers two templates, the row and the popup, and must run before either is
 * created. The popup template only lays out the frame and an empty rows container; Start connects
 * the controls and fills the container from the row template. The wallet holds the real state, and
 * the switch mirrors it.
 */
#include "game/debug/CheatConsumablesPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/qa/QA.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/debug/NConsumableInput.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;
using Wallet = Common::ConsumablesManager<Consumable>;

// The order here is the order of the rows from top to bottom. Start gives each row 240 units, so a
// fifth entry would land at y -600, below the container's lower edge at -500.
constexpr Consumable HIGHEST_FIRST[] = {Consumable::EventPoint, Consumable::ScoreRatingStar, Consumable::Coin,
                                        Consumable::ExtraRoll};

// Makes one step button in the lower half of a row. It sets neither consumable nor amount, so
// those have to be supplied before the button is of use.
AddAmountToConsumableButton* StepButton(Engine::SceneObject* row, const std::string& name,
                                        const std::string& label, float x) {
    auto* button = UIFactory::CreateButton(row, name, label, UiTheme::Steel(), Color::White(), 34);
    UIFactory::PlaceCentered(button, {x, -40}, {120, 70});
    return button->Owner().AddComponent<AddAmountToConsumableButton>();
}

// Builds an unbound row of 900 by 180: name, amount and input field in the upper half, the four
// step buttons below. The name and amount texts start empty, and the row learns its consumable
// only when Start calls SetConsumable.
Engine::SceneObject* BuildRow(Engine::SceneObject* parent) {
    auto* row = UIFactory::CreateObject("Row", parent);
    UIFactory::PlaceCentered(UIFactory::AddImage(row, Color(0.15f, 0.2f, 0.3f, 1), 16), {0, 0}, {900, 180});
    auto* input = row->AddComponent<NConsumableInput>();
    auto* name = UIFactory::AddText(row, "Name", "", 36, Color::White());
    UIFactory::PlaceCentered(name, {-250, 45}, {360, 60});
    input->nameText = Engine::WeakRef<Engine::Text>(name);
    auto* amount = UIFactory::CreateObject("Amount", row);
    UIFactory::PlaceCentered(amount, {100, 45}, {260, 60});
    auto* view = amount->AddComponent<ConsumableAmountView>();
    view->amountText =
        Engine::WeakRef<Engine::Text>(UIFactory::AddText(amount, "Text", "", 36, Color::White()));
    input->amountView = Engine::WeakRef<ConsumableAmountView>(view);
    auto* field = UIFactory::CreateObject("Input", row);
    UIFactory::PlaceCentered(UIFactory::AddImage(field, Color::White()), {340, 45}, {180, 60});
    auto* inputField = field->AddComponent<Engine::InputField>();
    inputField->SetTextComponent(UIFactory::AddText(field, "Text", "", 32, Color::Black()));
    input->input = Engine::WeakRef<Engine::InputField>(inputField);
    // Buttons are 120 wide and 150 apart, which leaves a gap of 30 within each pair. The less pair
    // sits left of the center and the more pair right of it, with the larger steps on the outside.
    input->ultraLessButton =
        Engine::WeakRef<AddAmountToConsumableButton>(StepButton(row, "UltraLessButton", "--", -300));
    input->lessButton =
        Engine::WeakRef<AddAmountToConsumableButton>(StepButton(row, "LessButton", "-", -150));
    input->moreButton = Engine::WeakRef<AddAmountToConsumableButton>(StepButton(row, "MoreButton", "+", 150));
    input->ultraMoreButton =
        Engine::WeakRef<AddAmountToConsumableButton>(StepButton(row, "UltraMoreButton", "++", 300));
    return row;
}

} // namespace

void CheatConsumablesPopup::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(ROW_TEMPLATE_PATH,
                                        [](Engine::SceneObject* parent) { return BuildRow(parent); });
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<CheatConsumablesPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, UiTheme::Veil());
        auto* panel = UIFactory::CreateObject("Panel", root);
        UIFactory::PlaceCentered(UIFactory::AddImage(panel, UiTheme::Night(), 32), {0, 0}, {960, 1200});
        auto* close =
            UIFactory::CreateButton(panel, "CloseButton", "X", UiTheme::Crimson(), Color::White(), 48);
        UIFactory::PlaceCentered(close, {400, 530}, {100, 100});
        popup->closeButton = Engine::WeakRef<Engine::Button>(close);
        auto* toggleObject = UIFactory::CreateObject("InfiniteToggle", panel);
        UIFactory::PlaceCentered(UIFactory::AddImage(toggleObject, UiTheme::Mist()), {-80, 530}, {640, 90});
        UIFactory::AddText(toggleObject, "Label", "Infinite consumables", 36, Color::Black());
        // An empty box when off, a green tick box when on.
        UIFactory::CreateBox(toggleObject, "CheckFrame", {-275, 0}, {56, 56}, UiTheme::Slate(), 10);
        // The tick is 40 wide inside a frame of 56 at the same center, so 8 units of the frame
        // stay visible on each side.
        Engine::SceneObject* check =
            UIFactory::CreateBox(toggleObject, "Check", {-275, 0}, {40, 40}, UiTheme::Success(), 8);
        auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
        // The toggle gets only the inner box as its check graphic, so the frame remains when the
        // switch is off.
        toggle->SetCheckGraphic(check->GetComponent<Engine::Image>());
        popup->infiniteToggle = Engine::WeakRef<Engine::Toggle>(toggle);
        auto* rows = UIFactory::CreateObject("Rows", panel);
        // Centered at -60 and 1000 high, the container reaches from -560 to 440 in the panel,
        // which keeps it under the switch, whose lower edge is at 485.
        UIFactory::PlaceCentered(rows, {0, -60}, {900, 1000});
        popup->rowsContainer = Engine::WeakRef<Engine::SceneObject>(rows);
        return Common::UITemplates::Finish(popup);
    });
}

void CheatConsumablesPopup::Start() {
    if (auto* toggle = infiniteToggle.Get()) {
        // Set without notifying, so showing the present state does not count as a tester's change.
        toggle->SetIsOnWithoutNotify(Wallet::InfiniteConsumables());
        toggleSubscription_ = toggle->OnValueChanged().Subscribe([toggle](bool on) {
            // The tool check runs at each change, not once at opening. When it refuses, the switch
            // has already flipped, so it is put back to the wallet's value, again without
            // notifying, or this handler would run once more.
            if (Common::QA::AllowsTesterTool("CheatConsumablesPopup"))
                Wallet::SetInfiniteConsumables(on);
            else
                toggle->SetIsOnWithoutNotify(Wallet::InfiniteConsumables());
        });
    }
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Close(); });
    Engine::SceneObject* container = rowsContainer.Get();
    if (container == nullptr)
        return;
    // Row centers fall at 360, 120, -120 and -360. With rows 180 high, that leaves 60 between
    // neighbors.
    float y = 360;
    for (const Consumable consumable : HIGHEST_FIRST) {
        // Throws when the row cannot be created, which ends Start with the earlier rows in place
        // and the rest not made.
        auto* row =
            Common::ResourcesTools::CreateInstanceFromPrefabOrThrow<NConsumableInput>(ROW_TEMPLATE_PATH);
        // The row is created without a parent, so it is attached before being placed, as its
        // position is meant relative to the container.
        row->Owner().SetParent(container, false);
        row->Owner().SetName(ToString(consumable));
        UIFactory::PlaceCentered(&row->Owner(), {0, y}, {900, 180});
        y -= 240;
        row->SetConsumable(consumable);
        // The plain buttons step by 1 and the outer ones by 10.
        row->SetAmountOnButton(1);
        row->SetUltraAmountOnButton(10);
    }
}

} // namespace Quorvanel::Zolto
