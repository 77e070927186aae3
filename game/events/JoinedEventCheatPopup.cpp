/*
 * Builds and drives a popup in which testers pick an event, type a year and add the resulting id
 * to the joined history. The template builder creates the widgets and stores weak references to
 * them in the popup's fields. Start fills the widgets and subscribes the buttons; Validate hands
 * the id to EventsManager, and the displayed list is then read back from there.
 */
#include "game/events/JoinedEventCheatPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/qa/QA.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"
#include "game/events/EventsManager.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::UIFactory;

Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          float y) {
    auto* button = UIFactory::CreateButton(parent, name, label, UiTheme::Steel(), Engine::Color::White(), 36);
    UIFactory::PlaceCentered(button, {0, y}, {520, 90});
    return button;
}

Engine::SceneObject* AddBox(Engine::SceneObject* parent, const std::string& name, float y) {
    Engine::SceneObject* object = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(UIFactory::AddImage(object, Engine::Color::White()), {0, y}, {520, 70});
    return object;
}

} // namespace

void JoinedEventCheatPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<JoinedEventCheatPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, UiTheme::Veil());
        Engine::SceneObject* panel = UIFactory::CreateObject("Panel", root);
        // Rows are placed from the panel's centre: with a height of 1000 its edges lie at 500 and
        // -500, so the 90 high Close button at -410 ends at -455, still inside.
        UIFactory::PlaceCentered(UIFactory::AddImage(panel, UiTheme::Charcoal(), 24), {0, 0}, {640, 1000});
        Engine::SceneObject* choice = AddBox(panel, "Event", 380);
        auto* dropdown = choice->AddComponent<Engine::Dropdown>();
        dropdown->SetCaptionText(UIFactory::AddText(choice, "Label", "", 32.0f, Engine::Color::Black()));
        popup->dropDown = Engine::WeakRef<Engine::Dropdown>(dropdown);
        Engine::SceneObject* year = AddBox(panel, "Year", 290);
        auto* input = year->AddComponent<Engine::InputField>();
        input->SetTextComponent(UIFactory::AddText(year, "Text", "", 32.0f, Engine::Color::Black()));
        popup->yearInputField = Engine::WeakRef<Engine::InputField>(input);
        auto* joined = UIFactory::AddText(panel, "JoinedEvents", "", 30.0f, Engine::Color::White(),
                                          Engine::TextAnchor::UpperCenter);
        UIFactory::PlaceCentered(joined, {0, 20}, {560, 420});
        popup->joinedEventsText = Engine::WeakRef<Engine::Text>(joined);
        popup->validateButton =
            Engine::WeakRef<Engine::Button>(AddButton(panel, "ValidateButton", "Validate", -300));
        popup->closeButton = Engine::WeakRef<Engine::Button>(AddButton(panel, "CloseButton", "Close", -410));
        return Common::UITemplates::Finish(popup);
    });
}

void JoinedEventCheatPopup::Start() {
    // Checked before anything is filled or subscribed, so for a non-tester the buttons get no
    // handlers.
    if (!Common::QA::IsTester()) {
        Common::Log::Warning("The joined events tool is for testers only");
        Close();
        return;
    }
    if (auto* year = yearInputField.Get()) {
        year->characterLimit = YEAR_CHARACTER_LIMIT;
        year->contentType = Engine::InputField::ContentType::IntegerNumber;
        year->SetTextWithoutNotify(std::to_string(Common::DateTimeNowProvider::GetNow()().Year()));
    }
    if (auto* dropdown = dropDown.Get()) {
        // Cleared first so that the options are exactly the ids from GetEventIDs; Validate later
        // reads the chosen id back from the option's text.
        dropdown->ClearOptions();
        dropdown->AddOptions(EventsManager::GetEventIDs());
        dropdown->SetValueWithoutNotify(0);
        dropdown->RefreshShownValue();
    }
    RefreshJoinedEvents();
    if (auto* button = validateButton.Get())
        subscriptions_.push_back(button->OnClick().Subscribe([this] { Validate(); }));
    if (auto* button = closeButton.Get())
        subscriptions_.push_back(button->OnClick().Subscribe([this] { Close(); }));
}

void JoinedEventCheatPopup::OnDestroy() {
    // The click callbacks capture this popup, so they are released before the base class tears
    // down.
    subscriptions_.clear();
    BasePopup::OnDestroy();
}

void JoinedEventCheatPopup::Validate() {
    // Validate is public and can be called without Start, so it checks the tester status itself.
    if (!Common::QA::IsTester())
        return;
    const Engine::Dropdown* dropdown = dropDown.Get();
    // The range check also covers an empty list: with no options even value 0 is refused, since 0
    // >= 0.
    if (dropdown == nullptr || dropdown->Value() < 0 ||
        dropdown->Value() >= static_cast<int>(dropdown->Options().size())) {
        Common::Log::Warning("Dropdown does not have any selected value");
        return;
    }
    std::string id = dropdown->Options()[static_cast<std::size_t>(dropdown->Value())].text;
    const Engine::InputField* year = yearInputField.Get();
    // An id "spring" with "2024" typed becomes "spring_2024", the form in which editions are
    // named; an empty year field leaves the bare "spring".
    if (year != nullptr && !year->GetText().empty())
        id += "_" + year->GetText();
    EventsManager::ForceAddJoinedEvent(id);
    RefreshJoinedEvents();
}

// Rebuilds the whole text from the manager's history, so after an addition it shows what is really
// recorded there.
void JoinedEventCheatPopup::RefreshJoinedEvents() {
    Engine::Text* text = joinedEventsText.Get();
    if (text == nullptr)
        return;
    std::string joined;
    for (const auto& id : EventsManager::GetJoinedEventIDs())
        joined += (joined.empty() ? "" : "\n") + id;
    text->SetText(joined);
}

} // namespace Quorvanel::Zolto
