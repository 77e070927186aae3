/*
 * Builds the profile popup and turns its buttons into one result for the caller. The template
 * builder creates the objects and leaves weak references in the popup, which Start fills with user
 * data and connects to handlers. Continue and ChooseAvatar both end in SetResult, where the first
 * result wins and closes the popup. Names reach the server through SaveName alone, from a submit
 * in the field or from Continue.
 */
#include "game/home/ProfilePopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/UsersLoader.h"
#include "game/home/DisplayName.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

} // namespace

void ProfilePopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<ProfilePopup>(TEMPLATE_PATH, parent,
                                                                      Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        UIFactory::AddImage(root, UiTheme::Veil());
        auto* panel = UIFactory::CreateObject("Panel", root);
        // Positions below are centres within this 820 by 900 panel, so the rows must be kept apart
        // by hand: the title covers 280 to 400, the avatar 0 to 240, the name field -160 to -60
        // and the button -375 to -225.
        UIFactory::PlaceCentered(UIFactory::AddImage(panel, UiTheme::Deep(), 48), {0, 0}, {820, 900});
        auto* title = UIFactory::AddText(panel, "Title", "Your profile", 80, Color::White());
        title->fontStyle = Engine::FontStyle::Bold;
        UIFactory::PlaceCentered(title, {0, 340}, {700, 120});
        Common::LocalizedText::Bind(title, "Profile/Title", "Your profile");
        auto* avatarObject = UIFactory::CreateObject("AvatarButton", panel);
        UIFactory::PlaceCentered(avatarObject, {0, 120}, {240, 240});
        auto* avatar = UIFactory::AddImage(avatarObject, Color::White(), 120);
        popup->localUserAvatar = Engine::WeakRef<Engine::Image>(avatar);
        auto* avatarButton = avatarObject->AddComponent<Engine::Button>();
        // The picture doubles as the button's graphic, so the avatar that Start sets is itself
        // what the player taps.
        avatarButton->SetTargetGraphic(avatar);
        popup->avatarButton = Engine::WeakRef<Engine::Button>(avatarButton);
        auto* field = UIFactory::CreateObject("NameInput", panel);
        UIFactory::PlaceCentered(UIFactory::AddImage(field, Color::White(), 20), {0, -110}, {640, 100});
        auto* input = field->AddComponent<Engine::InputField>();
        input->SetTextComponent(UIFactory::AddText(field, "Text", "", 48, Color::Black()));
        // Copied once while building, whereas SaveName reads maxNameLength at each save; a popup
        // whose limit changes later needs this value changed too.
        input->characterLimit = static_cast<int>(popup->maxNameLength);
        popup->inputField = Engine::WeakRef<Engine::InputField>(input);
        auto* next =
            UIFactory::CreateButton(panel, "ContinueButton", "Continue", UiTheme::Gold(), UiTheme::Ink(), 60);
        UIFactory::PlaceCentered(next, {0, -300}, {600, 150});
        Common::LocalizedText::Bind(next->Owner().GetComponentInChildren<Engine::Text>(true),
                                    "Settings/Continue", "Continue");
        popup->continueButton = Engine::WeakRef<Engine::Button>(next);
        return Common::UITemplates::Finish(popup);
    });
}

bool ProfilePopup::HasBeenDisplayed() { return Common::SaveManager::GetBool(HAS_BEEN_DISPLAYED_KEY, false); }

Engine::Task<ProfilePopup::Result> ProfilePopup::OpenAndWaitResult() {
    // Recorded on opening, not on completion, so a popup dismissed at once still counts as
    // displayed.
    Common::SaveManager::SetBool(HAS_BEEN_DISPLAYED_KEY, true);
    // The closing task is left to run by itself, because the caller waits for the choice held in
    // completion_ instead.
    BasePopup::OpenAndWaitClose().Forget();
    return completion_.Task();
}

void ProfilePopup::Start() {
    const User user = ZoltoServer::GetLocalUser();
    if (auto* image = localUserAvatar.Get())
        image->sprite = UsersLoader::Instance().GetAvatar(user.avatarID.value_or(""));
    if (auto* input = inputField.Get()) {
        // Filled in without a notification, so showing the stored name does not look like the
        // player typing.
        input->SetTextWithoutNotify(user.displayName.value_or(""));
        submitSubscription_ = input->OnSubmit().Subscribe([this](const std::string& text) { Submit(text); });
        input->ActivateInputField();
    }
    if (auto* button = continueButton.Get())
        continueSubscription_ = button->OnClick().Subscribe([this] { Continue(); });
    if (auto* button = avatarButton.Get())
        avatarSubscription_ = button->OnClick().Subscribe([this] { ChooseAvatar(); });
}

void ProfilePopup::OnDestroy() {
    // Destroyed without a button press: the caller goes on as after Continue, the typed text unsaved.
    completion_.TrySetResult(Result::Continue);
    BasePopup::OnDestroy();
}

// Saves but sets no result, so the popup stays open and the name can still be edited.
void ProfilePopup::Submit(const std::string& text) { SaveName(text); }

void ProfilePopup::Continue() {
    Common::AnalyticsManager::TrackUIInteraction("continueButton");
    // Both handlers are dropped before saving, so a submit or another tap during closing cannot
    // save or finish a second time.
    submitSubscription_.Reset();
    continueSubscription_.Reset();
    if (auto* input = inputField.Get())
        SaveName(input->GetText());
    SetResult(Result::Continue);
}

// Text typed but not submitted is dropped here, while a name already saved by Submit stays.
void ProfilePopup::ChooseAvatar() {
    Common::AnalyticsManager::TrackUIInteraction("avatarButton");
    submitSubscription_.Reset();
    continueSubscription_.Reset();
    SetResult(Result::Avatar);
}

void ProfilePopup::SetResult(Result result) {
    // The result has to be set before Close, because OnDestroy sets Continue if it finds none and
    // an Avatar choice would be lost. A call that comes second stops here and does not close
    // again.
    if (!completion_.TrySetResult(result))
        return;
    avatarSubscription_.Reset();
    Close();
}

void ProfilePopup::SaveName(const std::string& typed) {
    // No value means that nothing usable was left after cleaning. An unchanged name also ends
    // here, which spares the server call when Continue follows a submit of the same text.
    const std::optional<std::string> name = CleanDisplayName(typed, maxNameLength);
    if (!name || *name == ZoltoServer::GetLocalUser().displayName.value_or(""))
        return;
    ZoltoServer::SetLocalUserName(*name);
}

} // namespace Quorvanel::Zolto
