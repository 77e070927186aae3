/*
 * Moves a life-cycle record between memory and text fields. Opening stores the record and writes
 * it into the fields; each submit reads all the fields back and shows the result again; validating
 * reads them a last time, completes the task and closes. The record in `userLifeCycle` is the
 * shared state, and text that can't be parsed leaves its old value in place. Field references may
 * be unset, and the helpers then skip them.
 */
#include "framework/views/UserLifeCycleCheatPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

#include <fmt/format.h>

#include <charconv>

namespace Quorvanel::Common {
namespace {

// The whole text must be one integer that fits an int: "12" gives 12 and "-3" gives -3, while "",
// " 12", "12a" and an overflowing number give nothing. The check on `end` is what rejects "12a",
// because from_chars alone would accept its leading 12.
std::optional<int> ParseInteger(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void ReadCounter(const Engine::WeakRef<Engine::InputField>& field, int& counter) {
    if (!field)
        return;
    if (const auto value = ParseInteger(field->GetText()))
        counter = *value;
}

// Text that does not parse keeps the old date. A parsed date takes over the kind of the date it
// replaces, so typing a new value does not change the kind.
void ReadDate(const Engine::WeakRef<Engine::InputField>& field, DateTime& date) {
    if (!field)
        return;
    if (const auto value = DateTime::TryParse(field->GetText()))
        date = DateTime::SpecifyKind(*value, date.Kind());
}

// Writes the typed count under the game type selected in the dropdown. A table that is not set
// stays unset, and an option with an empty name is not written.
void ReadEntry(const Engine::WeakRef<Engine::Dropdown>& dropdown,
               const Engine::WeakRef<Engine::InputField>& field, std::optional<GameTypeCounts>& table) {
    if (!dropdown || !field || dropdown->Options().empty() || !table)
        return;
    const auto value = ParseInteger(field->GetText());
    if (!value)
        return;
    // Keeps the index inside the options: with three options, a value of 5 reads the last one,
    // index 2. The check for empty options above is needed, as clamp requires its upper bound not
    // to be below 0.
    const int index = std::clamp(dropdown->Value(), 0, static_cast<int>(dropdown->Options().size()) - 1);
    const std::string& gameType = dropdown->Options()[static_cast<size_t>(index)].text;
    if (!gameType.empty())
        (*table)[gameType] = *value;
}

// Rebuilds the options from the table's keys and shows the count of the selected one, keeping the
// selection by position and not by name.
void ShowTable(const Engine::WeakRef<Engine::Dropdown>& dropdown,
               const Engine::WeakRef<Engine::InputField>& field, const std::optional<GameTypeCounts>& table) {
    if (!dropdown || !field)
        return;
    // Read before the options are cleared, so that the refill can restore the tester's choice.
    const int selected = dropdown->Value();
    std::vector<std::string> gameTypes;
    if (table) {
        for (const auto& [gameType, count] : *table)
            gameTypes.push_back(gameType);
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(gameTypes);
    // With no table or an empty one there is no entry to select, so the field shows 0 and the
    // clamp below does not get a negative upper bound.
    if (gameTypes.empty()) {
        field->SetTextWithoutNotify("0");
        return;
    }
    const int index = std::clamp(selected, 0, static_cast<int>(gameTypes.size()) - 1);
    // The dropdown and the field are set without notifying, so that a refresh is not taken for an
    // edit.
    dropdown->SetValueWithoutNotify(index);
    field->SetTextWithoutNotify(std::to_string(table->at(gameTypes[static_cast<size_t>(index)])));
}

Engine::InputField* AddField(Engine::SceneObject* parent, const std::string& name, float y) {
    Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta({400, 60});
    rect->SetAnchoredPosition({0, y});
    Engine::UIFactory::AddImage(object, Engine::Color::White());
    auto* input = object->AddComponent<Engine::InputField>();
    input->SetTextComponent(Engine::UIFactory::AddText(object, "Text", "", 30.0f, Engine::Color::Black()));
    return input;
}

Engine::Dropdown* AddDropdown(Engine::SceneObject* parent, const std::string& name, float y) {
    Engine::SceneObject* object = Engine::UIFactory::CreateObject(name, parent);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta({400, 60});
    rect->SetAnchoredPosition({0, y});
    Engine::UIFactory::AddImage(object, Engine::Color::White());
    auto* dropdown = object->AddComponent<Engine::Dropdown>();
    dropdown->SetCaptionText(Engine::UIFactory::AddText(object, "Label", "", 30.0f, Engine::Color::Black()));
    return dropdown;
}

} // namespace

// Collects the fields that are set, so Start can subscribe to them without checking each again.
std::vector<Engine::InputField*> UserLifeCycleCheatPopup::Fields() const {
    std::vector<Engine::InputField*> fields;
    for (const auto* field : {&appLaunchCountText, &playedDayCountText, &firstPlayedDateTimeText,
                              &lastPlayedDateTimeText, &endedGameCountsText, &endedGameInSessionCountsText}) {
        if (*field)
            fields.push_back(field->Get());
    }
    return fields;
}

void UserLifeCycleCheatPopup::Start() {
    if (validateButton)
        validateClick_ = validateButton->OnClick().Subscribe([this] { ValidateButton_OnClick(); });
    // Counters take integers only, while the dates below need the standard type because their text
    // also holds separators.
    for (const auto* field :
         {&appLaunchCountText, &playedDayCountText, &endedGameCountsText, &endedGameInSessionCountsText}) {
        if (*field)
            (*field)->contentType = Engine::InputField::ContentType::IntegerNumber;
    }
    for (const auto* field : {&firstPlayedDateTimeText, &lastPlayedDateTimeText}) {
        if (*field)
            (*field)->contentType = Engine::InputField::ContentType::Standard;
    }
    for (Engine::InputField* field : Fields()) {
        submits_.push_back(field->OnSubmit().Subscribe([this](std::string text) { Input_OnSubmit(text); }));
    }
}

// Called from the validate handler; it ends the button's subscription and those of the fields
// together.
void UserLifeCycleCheatPopup::RemoveAllListeners() {
    validateClick_.Reset();
    submits_.clear();
}

// The record must be stored before UpdateView, which reads it from the member. The returned task
// is the one ValidateButton_OnClick completes, not the base popup's.
Engine::Task<UserLifeCycle> UserLifeCycleCheatPopup::OpenAndWaitClose(UserLifeCycle lifeCycle) {
    userLifeCycle = std::move(lifeCycle);
    UpdateView();
    // The qualified name is needed: an unqualified call without arguments would reach the override
    // below, which only returns a failed task.
    BasePopup::OpenAndWaitClose().Forget();
    return completionSource.Task();
}

Engine::Task<bool> UserLifeCycleCheatPopup::OpenAndWaitClose() {
    return Engine::Task<bool>::FromException(std::make_exception_ptr(Engine::NotImplementedException()));
}

void UserLifeCycleCheatPopup::UpdateView() {
    if (appLaunchCountText)
        appLaunchCountText->SetTextWithoutNotify(std::to_string(userLifeCycle.appLaunchCount));
    if (playedDayCountText)
        playedDayCountText->SetTextWithoutNotify(std::to_string(userLifeCycle.playedDayCount));
    if (firstPlayedDateTimeText)
        firstPlayedDateTimeText->SetTextWithoutNotify(userLifeCycle.firstPlayedDateTime.ToString());
    if (lastPlayedDateTimeText)
        lastPlayedDateTimeText->SetTextWithoutNotify(userLifeCycle.lastPlayedDateTime.ToString());
    ShowTable(gameTypesDropBoxForEndedGameCounts, endedGameCountsText,
              userLifeCycle.gameTypesToEndedGameCounts);
    ShowTable(gameTypesDropBoxForEndedGameInSessionCounts, endedGameInSessionCountsText,
              userLifeCycle.gameTypesToEndedGameInSessionCounts);
}

// Each value is read on its own, so one bad field does not stop the others from being taken over.
void UserLifeCycleCheatPopup::ExtractFromFields() {
    ReadCounter(appLaunchCountText, userLifeCycle.appLaunchCount);
    ReadCounter(playedDayCountText, userLifeCycle.playedDayCount);
    ReadDate(firstPlayedDateTimeText, userLifeCycle.firstPlayedDateTime);
    ReadDate(lastPlayedDateTimeText, userLifeCycle.lastPlayedDateTime);
    ReadEntry(gameTypesDropBoxForEndedGameCounts, endedGameCountsText,
              userLifeCycle.gameTypesToEndedGameCounts);
    ReadEntry(gameTypesDropBoxForEndedGameInSessionCounts, endedGameInSessionCountsText,
              userLifeCycle.gameTypesToEndedGameInSessionCounts);
}

// Showing the record again replaces rejected text with the stored value: after "abc" is submitted
// for a counter of 5, the field shows 5 again.
void UserLifeCycleCheatPopup::Input_OnSubmit(const std::string& /*text*/) {
    ExtractFromFields();
    UpdateView();
}

// The listeners go first, so a further click or submit can't change the record once it is handed
// over. The fields are read before the result is set, which includes text typed but not submitted.
void UserLifeCycleCheatPopup::ValidateButton_OnClick() {
    RemoveAllListeners();
    ExtractFromFields();
    completionSource.TrySetResult(userLifeCycle);
    Close();
}

void UserLifeCycleCheatPopup::RegisterTemplate() {
    // Elements are stacked 80 units apart from y 360 down to -200; at a height of 60 this leaves
    // gaps of 20. The references are assigned before Finish, and Start later relies on them to
    // subscribe.
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = UITemplates::BeginElement<UserLifeCycleCheatPopup>(TEMPLATE_PATH, parent,
                                                                         UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, Engine::Color(0, 0, 0, 0.6f));
        popup->appLaunchCountText = AddField(root, "AppLaunchCount", 360);
        popup->playedDayCountText = AddField(root, "PlayedDayCount", 280);
        popup->firstPlayedDateTimeText = AddField(root, "FirstPlayedDateTime", 200);
        popup->lastPlayedDateTimeText = AddField(root, "LastPlayedDateTime", 120);
        popup->gameTypesDropBoxForEndedGameCounts = AddDropdown(root, "EndedGameTypes", 40);
        popup->endedGameCountsText = AddField(root, "EndedGameCount", -40);
        popup->gameTypesDropBoxForEndedGameInSessionCounts =
            AddDropdown(root, "EndedInSessionGameTypes", -120);
        popup->endedGameInSessionCountsText = AddField(root, "EndedInSessionGameCount", -200);
        auto* validate = Engine::UIFactory::CreateButton(root, "Validate", "Validate", Engine::Color::Green(),
                                                         Engine::Color::Black());
        validate->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -320});
        popup->validateButton = validate;
        return UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Common
