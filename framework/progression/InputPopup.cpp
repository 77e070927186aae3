/*
 * Asks the player for a line of text and delivers it through a task. OpenAndWaitClose fills the
 * widgets and returns that task, Start connects the widgets, and Answer or Cancel settles the task
 * before closing. Destruction cancels a task that is still pending. Any widget may be null, and
 * the steps that need it are then skipped.
 */
#include "framework/progression/InputPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {
namespace {

// An empty text keeps the label the template gave the button.
void SetLabel(Engine::Button* button, const std::string& text) {
    if (button == nullptr || text.empty())
        return;
    if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true)) {
        label->SetText(text);
    }
}

} // namespace

Engine::Task<bool> InputPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException(
        "The input popup needs its question: use the other OpenAndWaitClose.");
}

Engine::Task<std::string> InputPopup::OpenAndWaitClose(const std::string& title,
                                                       Engine::InputField::ContentType contentType,
                                                       const std::string& validateButtonText,
                                                       const std::string& defaultValue,
                                                       const std::string& placeholderText,
                                                       const std::string& cancelButtonText) {
    if (titleText != nullptr)
        titleText->SetText(title);
    if (inputField != nullptr) {
        inputField->contentType = contentType;
        // An empty placeholder or default value leaves what the field already holds.
        if (!placeholderText.empty()) {
            if (auto* placeholder = inputField->Placeholder()) {
                placeholder->SetText(placeholderText);
            } else {
                Log::Warning(
                    "You precise placeholder Text but text component has not been found on input "
                    "placeholder. Action: edit "
                    "prefab to specify a text as placeholder");
            }
        }
        // Filling in the default is not an edit by the player, so the field's listeners are not
        // notified.
        if (!defaultValue.empty())
            inputField->SetTextWithoutNotify(defaultValue);
    }
    SetLabel(validateButton, validateButtonText);
    SetLabel(cancelButton, cancelButtonText);
    // The base task's bool is dropped; the caller waits on the text instead.
    BasePopup::OpenAndWaitClose().Forget();
    return answer_.Task();
}

void InputPopup::Start() {
    BasePopup::Start();
    if (inputField != nullptr) {
        submitSubscription_ =
            inputField->OnSubmit().Subscribe([this](const std::string& text) { Answer(text); });
        // Gives the field focus at once, so the player can type without selecting it first.
        inputField->ActivateInputField();
    }
    if (validateButton != nullptr) {
        // The text is read at the click, not at the subscription. Without an input field the
        // answer is an empty string.
        validateSubscription_ = validateButton->OnClick().Subscribe(
            [this] { Answer(inputField != nullptr ? inputField->GetText() : ""); });
    }
    if (cancelButton != nullptr) {
        cancelSubscription_ = cancelButton->OnClick().Subscribe([this] { Cancel(); });
    }
}

void InputPopup::OnDestroy() {
    BasePopup::OnDestroy();
    StopListening();
    // Has no effect once Answer or Cancel has settled the task; otherwise it releases a caller
    // whose popup vanished without a choice.
    answer_.TrySetCanceled();
}

void InputPopup::StopListening() {
    submitSubscription_.Reset();
    validateSubscription_.Reset();
    cancelSubscription_.Reset();
}

// Listeners go first, so a submit and a click on Validate cannot both answer. The result is set
// before Close, because the destruction would otherwise cancel the task.
void InputPopup::Answer(const std::string& text) {
    StopListening();
    answer_.TrySetResult(text);
    Close();
}

// Ends the task as cancelled rather than with an empty text, so the caller can tell giving up from
// validating an empty field.
void InputPopup::Cancel() {
    StopListening();
    answer_.TrySetCanceled();
    Close();
}

void InputPopup::RegisterTemplate() {
    // The lambda builds a new popup under the given parent each time it runs, and captures
    // nothing.
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup =
            UITemplates::BeginElement<InputPopup>(TEMPLATE_PATH, parent, UIElementAnimations::Popup());
        auto* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, Engine::Color(0, 0, 0, 0.6f));
        // The title starts empty; OpenAndWaitClose writes it.
        popup->titleText = Engine::UIFactory::AddText(root, "Title", "", 48, Engine::Color::White(),
                                                      Engine::TextAnchor::UpperCenter);
        auto* input = Engine::UIFactory::CreateObject("Input", root);
        input->GetComponent<Engine::RectTransform>()->SetSizeDelta({600, 100});
        Engine::UIFactory::AddImage(input, Engine::Color::White());
        popup->inputField = input->AddComponent<Engine::InputField>();
        // The field draws its text and placeholder through these two child labels, so both must be
        // attached. OpenAndWaitClose reaches the second through Placeholder().
        popup->inputField->SetTextComponent(
            Engine::UIFactory::AddText(input, "Text", "", 40, Engine::Color::Black()));
        popup->inputField->SetPlaceholder(
            Engine::UIFactory::AddText(input, "Placeholder", "", 40, Engine::Color(0.5f, 0.5f, 0.5f, 1)));
        popup->validateButton = Engine::UIFactory::CreateButton(
            root, "Validate", "Validate", Engine::Color::Green(), Engine::Color::Black());
        popup->validateButton->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {150, -200});
        popup->cancelButton = Engine::UIFactory::CreateButton(root, "Cancel", "Cancel", Engine::Color::Red(),
                                                              Engine::Color::White());
        // Mirrors Validate at the same height: Cancel at x -150, Validate at 150.
        popup->cancelButton->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-150, -200});
        return UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Common
