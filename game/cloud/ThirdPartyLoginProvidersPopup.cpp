/*
 * Builds the sign-in choice popup and turns a button click into a single answer. The template
 * builder creates the card and stores the button references, Awake attaches one handler per
 * button, and Choose completes the task handed out by OpenAndWaitChoice. Handlers and answer share
 * `subscriptions_` and `choice_`: the first click drops every handler, and OnDestroy supplies None
 * if no click came first.
 */
#include "game/cloud/ThirdPartyLoginProvidersPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/cloud/CloudSaveManager.h"
#include "game/cloud/CloudTemplateTools.h"

namespace Quorvanel::Zolto {

namespace {

using namespace CloudTemplateTools;

} // namespace

// The base class's own wait is started and let go, because callers wait for `choice_` instead,
// which Choose or OnDestroy completes.
Engine::Task<ThirdPartLoginProvider> ThirdPartyLoginProvidersPopup::OpenAndWaitChoice() {
    BasePopup::OpenAndWaitClose().Forget();
    return choice_.Task();
}

// Works on the references the template builder filled in, so they must be set before this runs. An
// unset one is skipped and gets no handler.
void ThirdPartyLoginProvidersPopup::Awake() {
    BasePopup::Awake();
    const auto listen = [this](const Engine::WeakRef<Engine::Button>& ref, ThirdPartLoginProvider provider) {
        if (auto* button = ref.Get())
            subscriptions_.push_back(button->OnClick().Subscribe([this, provider] { Choose(provider); }));
    };
    listen(appleButton, ThirdPartLoginProvider::Apple);
    listen(googleButton, ThirdPartLoginProvider::Google);
    listen(facebookButton, ThirdPartLoginProvider::Facebook);
    listen(closeButton, ThirdPartLoginProvider::None);
    listen(crossButton, ThirdPartLoginProvider::None);
    if (auto* description = rewardsDescription.Get())
        description->SetActive(CloudSaveManager::CanBeRewardedForSignIn());
    // Read once here: a sign-in that completes while the popup is open does not change the
    // buttons. The two closing buttons are left out, so a signed-in player can still leave.
    const bool signedIn = CloudSaveManager::IsSignedIn();
    for (const auto* ref : {&appleButton, &googleButton, &facebookButton})
        if (auto* button = ref->Get())
            button->SetInteractable(!signedIn);
}

// The handlers go first, so a second click during the closing animation cannot choose again.
// `provider` is taken by value and so does not depend on the handler whose subscription is being
// cleared.
void ThirdPartyLoginProvidersPopup::Choose(ThirdPartLoginProvider provider) {
    StopListening();
    choice_.TrySetResult(provider);
    Close();
}

void ThirdPartyLoginProvidersPopup::StopListening() { subscriptions_.clear(); }

void ThirdPartyLoginProvidersPopup::OnDestroy() {
    // The buttons are children of the popup and die with it; their handlers go first.
    StopListening();
    // Has an effect only when no button answered; it keeps a caller from waiting forever on a
    // popup that was removed some other way.
    choice_.TrySetResult(ThirdPartLoginProvider::None);
    BasePopup::OnDestroy();
}

void ThirdPartyLoginProvidersPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<ThirdPartyLoginProvidersPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        auto* card = AddCard(&popup->Owner(), {900, 1180});
        AddLabel(card, "Title", "Sign in", 72, {0, 480}, {700, 100})->fontStyle = Engine::FontStyle::Bold;
        popup->crossButton = Engine::WeakRef<Engine::Button>(
            AddButton(card, "CrossButton", "X", NEUTRAL, Engine::Color::Black(), {370, 500}, {100, 100}, 52));
        AddLabel(card, "Message", "Keep your progress on all your devices.", 40, {0, 370}, {820, 60},
                 NEUTRAL);
        // The text is a child of this panel, so switching the panel off in Awake hides both.
        auto* rewards = Engine::UIFactory::CreateObject("RewardsDescription", card);
        Engine::UIFactory::AddImage(rewards, PANEL, 24);
        Engine::UIFactory::PlaceCentered(rewards, {0, 250}, {760, 110});
        AddLabel(rewards, "Text", "First sign-in: +10 extra rolls", 44, {0, 0}, {720, 80}, ACCENT);
        popup->rewardsDescription = Engine::WeakRef<Engine::SceneObject>(rewards);
        // The three provider buttons are 130 high and 160 apart, which leaves 30 between them. A
        // fourth at -390 would reach down to -455 and overlap the "Not now" button, whose top is
        // at -385.
        popup->appleButton = Engine::WeakRef<Engine::Button>(
            AddButton(card, "AppleButton", "Sign in with Apple", Engine::Color::Black(),
                      Engine::Color::White(), {0, 90}, {700, 130}, 48));
        popup->googleButton = Engine::WeakRef<Engine::Button>(
            AddButton(card, "GoogleButton", "Sign in with Google", Engine::Color::White(),
                      Engine::Color::Black(), {0, -70}, {700, 130}, 48));
        popup->facebookButton = Engine::WeakRef<Engine::Button>(
            AddButton(card, "FacebookButton", "Sign in with Facebook", Engine::Color::FromBytes(24, 119, 242),
                      Engine::Color::White(), {0, -230}, {700, 130}, 48));
        popup->closeButton = Engine::WeakRef<Engine::Button>(AddButton(
            card, "CloseButton", "Not now", NEUTRAL, Engine::Color::Black(), {0, -440}, {400, 110}, 44));
        return Common::UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Zolto
