/*
 * Asks the player whether to keep the device's progress or the account's, and delivers the answer
 * through choice_. The registered template builds the card and stores weak references to its
 * parts; OpenAndWaitClose fills both panels and returns the pending task. The two save buttons
 * only move the selection, and Confirm settles it. Destroying the popup settles it as None if
 * nothing was confirmed, so the caller's wait ends either way.
 */
#include "game/cloud/CloudSaveConflictPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/ProgressBar.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/cloud/CloudTemplateTools.h"
#include "game/cloud/SaveKeysForChecksum.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

namespace {

using namespace CloudTemplateTools;
using Choice = CloudSaveConflictResolutionChoice;

constexpr float UNSELECTED_SCALE = 0.9f;

using Wallet = Common::ConsumablesManager<Consumable>;

void Fill(SaveInfos* panel, int coins, int extraRolls, int xp) {
    if (panel)
        panel->SetValues(coins, extraRolls, xp);
}

// Only the chosen panel has full size, so with no choice made both are drawn at 0.9.
void Scale(SaveInfos* panel, bool chosen) {
    if (!panel)
        return;
    const float scale = chosen ? 1.0f : UNSELECTED_SCALE;
    panel->Owner().Transform().SetLocalScale({scale, scale, scale});
}

// Builds one save's column and hands its labels, level indicator and banner to the SaveInfos
// component, which fills them later. The texts set here are placeholders until then.
SaveInfos* BuildPanel(Engine::SceneObject* card, const std::string& name, const std::string& caption,
                      float x) {
    auto* object = Engine::UIFactory::CreateObject(name, card);
    Engine::UIFactory::AddImage(object, PANEL, 28);
    // The two columns sit at x -220 and 220 with a width of 400, so they span -420 to -20 and 20
    // to 420: a gap of 40 inside the 960 wide card.
    Engine::UIFactory::PlaceCentered(object, {x, 40}, {400, 620});
    auto* panel = object->AddComponent<SaveInfos>();
    AddLabel(object, "Caption", caption, 46, {0, 250}, {380, 70}, ACCENT)->fontStyle =
        Engine::FontStyle::Bold;
    AddLabel(object, "CoinsLabel", "Coins", 40, {0, 160}, {380, 50}, NEUTRAL);
    panel->coinsAmount =
        Engine::WeakRef<Engine::Text>(AddLabel(object, "Coins", "0", 64, {0, 100}, {380, 70}));
    AddLabel(object, "DiceLabel", "Extra rolls", 40, {0, 20}, {380, 50}, NEUTRAL);
    panel->diceAmount = Engine::WeakRef<Engine::Text>(AddLabel(object, "Dice", "0", 64, {0, -40}, {380, 70}));
    auto* level = Engine::UIFactory::CreateObject("Level", object);
    Engine::UIFactory::PlaceCentered(level, {0, -160}, {360, 120});
    auto* indicator = level->AddComponent<Common::PlayerProgressionIndicator>();
    AddLabel(level, "LevelCaption", "Level", 40, {-100, 30}, {160, 50}, NEUTRAL);
    indicator->levelLabel = AddLabel(level, "LevelLabel", "1", 56, {60, 30}, {140, 60});
    auto* bar = Engine::UIFactory::CreateObject("Bar", level);
    Engine::UIFactory::PlaceCentered(bar, {0, -30}, {320, 24});
    Engine::UIFactory::AddImage(bar, Engine::Color::FromBytes(255, 255, 255, 50), 12);
    indicator->progressBar = bar->AddComponent<Common::ProgressBar>();
    auto* fill = Engine::UIFactory::CreateStretched("Fill", bar);
    indicator->progressBar->bar = Engine::UIFactory::AddImage(fill, ACCENT, 12);
    indicator->xpLabel = AddLabel(level, "XpLabel", "", 32, {0, -70}, {320, 40}, NEUTRAL);
    panel->progressionIndicator = Engine::WeakRef<Common::PlayerProgressionIndicator>(indicator);
    auto* banner = Engine::UIFactory::CreateObject("HigherProgressBanner", object);
    Engine::UIFactory::AddImage(banner, CONFIRM, 20);
    Engine::UIFactory::PlaceCentered(banner, {0, -275}, {320, 60});
    AddLabel(banner, "Text", "More progress", 36, {0, 0}, {300, 50});
    // Hidden at first, since which side is ahead is known only once both saves have been read.
    banner->SetActive(false);
    panel->higherProgressBanner = Engine::WeakRef<Engine::SceneObject>(banner);
    return panel;
}

} // namespace

// The call without a save has nothing to compare, so it throws and points to the overload that
// takes one.
Engine::Task<bool> CloudSaveConflictPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "not implemented. Action: use OpenAndWaitClose(ServerSave) instead");
}

Engine::Task<Choice> CloudSaveConflictPopup::OpenAndWaitClose(const ServerSave& remoteSave) {
    // A remote save that cannot be used, or one without consumables below, leaves nothing to
    // choose: the answer is Local at once and the popup is not opened.
    if (!remoteSave.IsUsable()) {
        Common::Log::Warning(std::string_view("Remote save is not usable"));
        return Engine::Task<Choice>::FromResult(Choice::Local);
    }
    if (!remoteSave.HasConsumables()) {
        Common::Log::Warning(std::string_view("Remote save consumables are null"));
        return Engine::Task<Choice>::FromResult(Choice::Local);
    }
    // The base task is not awaited, because the caller waits for the choice and not for the
    // closing.
    BasePopup::OpenAndWaitClose().Forget();
    const int remoteXp = remoteSave.ExperiencePoints();
    // What the device holds, as its wallet shows it (also the starting amounts of a fresh install).
    const int localXp = Common::SaveManager::GetInt(SaveKeysForChecksum::EXPERIENCE_POINTS_KEY, 0);
    Fill(remoteSaveInfos.Get(), remoteSave.ConsumableAmount(ToString(Consumable::Coin)),
         remoteSave.ConsumableAmount(ToString(Consumable::ExtraRoll)), remoteXp);
    Fill(localSaveInfos.Get(), Wallet::GetAmount(Consumable::Coin), Wallet::GetAmount(Consumable::ExtraRoll),
         localXp);
    // Both comparisons are strict, so at most one banner is requested: 500 points here against 300
    // in the cloud marks the device, and equal points mark neither.
    if (auto* panel = localSaveInfos.Get())
        panel->ShowHigherProgressBanner(remoteXp < localXp);
    if (auto* panel = remoteSaveInfos.Get())
        panel->ShowHigherProgressBanner(localXp < remoteXp);
    // Starts without a preselected side: confirming is disabled until the player picks one.
    SetSelectedSave(Choice::None);
    return choice_.Task();
}

// Adds the popup through the UI manager and returns the task of its choice, so callers need not
// hold the popup.
Engine::Task<Choice> CloudSaveConflictPopup::AddAndAsk(const ServerSave& remoteSave) {
    auto* popup = Common::UIManager::AddPopup<CloudSaveConflictPopup>(TEMPLATE_PATH);
    return popup->OpenAndWaitClose(remoteSave);
}

// Keeps buttons and panels in step with the selection. Choosing Remote disables its own button,
// leaves Local clickable for a change of mind, enables confirming and enlarges the cloud panel.
void CloudSaveConflictPopup::SetSelectedSave(Choice choice) {
    selectedSave_ = choice;
    if (auto* button = selectButton.Get())
        button->SetInteractable(choice != Choice::None);
    if (auto* button = localButton.Get())
        button->SetInteractable(choice != Choice::Local);
    if (auto* button = remoteButton.Get())
        button->SetInteractable(choice != Choice::Remote);
    Scale(localSaveInfos.Get(), choice == Choice::Local);
    Scale(remoteSaveInfos.Get(), choice == Choice::Remote);
}

void CloudSaveConflictPopup::Awake() {
    BasePopup::Awake();
    // The handlers capture this, so the subscriptions are kept as members and dropped in
    // OnDestroy. A button whose reference is not set when Awake runs gets no handler.
    if (auto* button = remoteButton.Get())
        remoteSubscription_ = button->OnClick().Subscribe([this] { SetSelectedSave(Choice::Remote); });
    if (auto* button = localButton.Get())
        localSubscription_ = button->OnClick().Subscribe([this] { SetSelectedSave(Choice::Local); });
    if (auto* button = selectButton.Get())
        selectSubscription_ = button->OnClick().Subscribe([this] { Confirm(); });
}

void CloudSaveConflictPopup::Confirm() {
    if (selectedSave_ == Choice::None)
        return;
    // Both side buttons are locked so that the selection cannot change while the popup closes.
    if (auto* button = localButton.Get())
        button->SetInteractable(false);
    if (auto* button = remoteButton.Get())
        button->SetInteractable(false);
    // The first result stands, so the None that OnDestroy tries to set later has no effect after a
    // confirmation.
    choice_.TrySetResult(selectedSave_);
    Close();
}

void CloudSaveConflictPopup::OnDestroy() {
    // The handlers go first, so no click can reach the popup during the rest of its teardown.
    StopListening();
    // A caller never waits for a popup that is gone: no confirmation means no choice.
    choice_.TrySetResult(Choice::None);
    BasePopup::OnDestroy();
}

void CloudSaveConflictPopup::StopListening() {
    remoteSubscription_.Reset();
    localSubscription_.Reset();
    selectSubscription_.Reset();
}

// Registering only stores the builder; the objects are created when the template is instantiated
// under a parent.
void CloudSaveConflictPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<CloudSaveConflictPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        auto* card = AddCard(&popup->Owner(), {960, 1200});
        AddLabel(card, "Title", "Choose your progress", 64, {0, 525}, {900, 90})->fontStyle =
            Engine::FontStyle::Bold;
        AddLabel(card, "Message", "This device and your account hold different progress.", 34, {0, 420},
                 {900, 90}, NEUTRAL);
        // The panel's x of -220 matches that of its button below, as 220 does for the cloud, so
        // each button stands under its own save.
        popup->localSaveInfos =
            Engine::WeakRef<SaveInfos>(BuildPanel(card, "LocalSave", "This device", -220));
        popup->remoteSaveInfos = Engine::WeakRef<SaveInfos>(BuildPanel(card, "RemoteSave", "Cloud", 220));
        popup->localButton =
            Engine::WeakRef<Engine::Button>(AddButton(card, "LocalButton", "Keep device", NEUTRAL,
                                                      Engine::Color::Black(), {-220, -350}, {380, 110}, 44));
        popup->remoteButton =
            Engine::WeakRef<Engine::Button>(AddButton(card, "RemoteButton", "Keep cloud", NEUTRAL,
                                                      Engine::Color::Black(), {220, -350}, {380, 110}, 44));
        popup->selectButton = Engine::WeakRef<Engine::Button>(AddButton(
            card, "SelectButton", "Confirm", CONFIRM, Engine::Color::White(), {0, -500}, {500, 120}, 52));
        // Comes after every reference is assigned, so the finished popup already knows its panels
        // and buttons.
        return Common::UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Zolto
