/*
 * Shows a popup that runs one provider's sign-in and then tells the player how it ended. Opening
 * it resets the view to its loading state, starts the flow in the background and returns the wait
 * for closing. When the flow answers, RunFlow passes the result to ShowOutcome, which swaps the
 * loading container for the message. The sign-in and the popup have separate lifetimes, so RunFlow
 * holds the popup only weakly.
 */
#include "game/cloud/ThirdPartyLoginInProgressPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"
#include "game/cloud/AppleSignInFlow.h"
#include "game/cloud/CloudTemplateTools.h"
#include "game/cloud/FBSignInFlow.h"
#include "game/cloud/GoogleSignInFlow.h"

namespace Quorvanel::Zolto {

namespace {

using namespace CloudTemplateTools;

} // namespace

// This is no coroutine, so the exception is raised at the call itself and not when the returned
// task is awaited.
Engine::Task<bool> ThirdPartyLoginInProgressPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException("Use OpenAndWaitClose(ThirdPartLoginProvider) instead");
}

Engine::Task<bool> ThirdPartyLoginInProgressPopup::OpenAndWaitClose(ThirdPartLoginProvider provider) {
    // Kept for ShowOutcome, which needs the provider's name after the flow has ended.
    provider_ = provider;
    if (auto* text = title.Get())
        text->SetText(ProviderName(provider));
    // A popup opened again would otherwise still show the last message. The template leaves both
    // containers active, so the first opening relies on this as well.
    if (auto* container = messageContainer.Get())
        container->SetActive(false);
    if (auto* container = loadingContainer.Get())
        container->SetActive(true);
    // The popup is opened before the flow starts, so a flow that answers at once changes a popup
    // that is already open. The returned task is the base popup's own; the sign-in result goes
    // only into the message.
    auto wait = BasePopup::OpenAndWaitClose();
    RunFlow(Engine::WeakRef<ThirdPartyLoginInProgressPopup>(this), provider).Forget();
    return wait;
}

// Gives a shared pointer because a flow calls shared_from_this when it starts. None has no flow
// and gives null.
std::shared_ptr<SignInFlow> ThirdPartyLoginInProgressPopup::CreateFlow(ThirdPartLoginProvider provider) {
    switch (provider) {
        case ThirdPartLoginProvider::Facebook:
            return std::make_shared<FBSignInFlow>();
        case ThirdPartLoginProvider::Google:
            return std::make_shared<GoogleSignInFlow>();
        case ThirdPartLoginProvider::Apple:
            return std::make_shared<AppleSignInFlow>();
        default:
            return nullptr;
    }
}

std::string ThirdPartyLoginInProgressPopup::OutcomeMessage(ThirdPartLoginProvider provider, bool signedIn) {
    const std::string name = ProviderName(provider);
    return signedIn ? "Successfully signed in with " + name
                    : "Failed to sign in with " + name + ". Please try again later";
}

// Static with a weak reference, so closing or destroying the popup neither stops the sign-in nor
// leaves the coroutine with a dangling pointer.
Engine::Task<void> ThirdPartyLoginInProgressPopup::RunFlow(
    Engine::WeakRef<ThirdPartyLoginInProgressPopup> popup, ThirdPartLoginProvider provider) {
    bool signedIn = false;
    try {
        // Without a flow signedIn stays false, so None ends in "Failed to sign in with None.
        // Please try again later". An exception leads to the same failure text for its provider.
        if (auto flow = CreateFlow(provider))
            signedIn = co_await flow->StartAndWaitCompletion();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // If the popup is gone by now the result is dropped without a message; the flow itself has
    // still run to its end.
    if (auto* alive = popup.Get())
        alive->ShowOutcome(signedIn);
}

void ThirdPartyLoginInProgressPopup::ShowOutcome(bool signedIn) {
    // The text is set before its container is shown, so the message does not appear empty or with
    // an older outcome.
    if (auto* text = message.Get())
        text->SetText(OutcomeMessage(provider_, signedIn));
    if (auto* container = loadingContainer.Get())
        container->SetActive(false);
    if (auto* container = messageContainer.Get())
        container->SetActive(true);
}

void ThirdPartyLoginInProgressPopup::Awake() {
    // This override replaces the base method, so the base set-up has to be called explicitly.
    BasePopup::Awake();
    // The button works from the start and does not wait for the outcome, so the player can leave
    // while the sign-in is still running.
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { Close(); });
}

void ThirdPartyLoginInProgressPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<ThirdPartyLoginInProgressPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        auto* card = AddCard(&popup->Owner(), {860, 700});
        // The title and the message are created empty: opening writes the provider's name and
        // ShowOutcome writes the result.
        auto* heading = AddLabel(card, "Title", "", 72, {0, 250}, {780, 100});
        heading->fontStyle = Engine::FontStyle::Bold;
        popup->title = Engine::WeakRef<Engine::Text>(heading);
        auto* loading = Engine::UIFactory::CreateObject("LoadingContainer", card);
        Engine::UIFactory::PlaceCentered(loading, {0, 40}, {780, 220});
        AddLabel(loading, "Text", "Signing in...", 52, {0, 0}, {760, 120}, NEUTRAL);
        popup->loadingContainer = Engine::WeakRef<Engine::SceneObject>(loading);
        auto* messageBox = Engine::UIFactory::CreateObject("MessageContainer", card);
        Engine::UIFactory::PlaceCentered(messageBox, {0, 40}, {780, 220});
        popup->message =
            Engine::WeakRef<Engine::Text>(AddLabel(messageBox, "Message", "", 48, {0, 0}, {760, 200}));
        popup->messageContainer = Engine::WeakRef<Engine::SceneObject>(messageBox);
        popup->closeButton = Engine::WeakRef<Engine::Button>(AddButton(
            card, "CloseButton", "Close", NEUTRAL, Engine::Color::Black(), {0, -240}, {400, 120}, 48));
        // The references are all set by this point, so the finished popup has the widgets that
        // Awake and the opening look for.
        return Common::UITemplates::Finish(popup);
    });
}

} // namespace Quorvanel::Zolto
