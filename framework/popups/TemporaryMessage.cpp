/*
 * Shows a text banner and closes it after a wait that runs on unscaled time. Each timed showing
 * owns a cancellation source, and its detached coroutine holds the token and a weak reference to
 * the banner. Opening or destroying the message cancels the wait in progress, so an old timer
 * cannot close newer text.
 */
#include "framework/popups/TemporaryMessage.h"

#include "engine/core/TaskUtils.h"
#include "engine/core/TimeKind.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

namespace {

Engine::Task<void> CloseAfter(Engine::WeakRef<TemporaryMessage> message, double seconds,
                              Engine::CancellationToken token) {
    co_await Engine::Delay(seconds, token, Engine::TimeKind::Unscaled);
    // Cancelled means a newer message or the destruction has taken over, so this wait must leave
    // the banner alone.
    if (token.IsCancellationRequested())
        co_return;
    // The banner may have been destroyed during the wait, hence the weak reference.
    if (auto* element = message.Get())
        element->Close();
}

Engine::Task<void> RunTest(Engine::WeakRef<TemporaryMessage> message) {
    co_await Engine::Delay(0.3, Engine::TimeKind::Unscaled);
    if (auto* element = message.Get())
        element->OpenWaitAndClose("This is a test", 7);
}

} // namespace

void TemporaryMessage::CancelWait() {
    if (!waitCancellationTokenSource_)
        return;
    waitCancellationTokenSource_->Cancel();
    waitCancellationTokenSource_.reset();
}

void TemporaryMessage::Open(const std::string& message) {
    CancelWait();
    if (auto* text = messageText.Get())
        text->SetText(message);
    AnimatedUIElement::Open();
}

void TemporaryMessage::OpenWaitAndClose(const std::string& message, float seconds) {
    Open(message);
    // Open cancels whatever source is held, so the new one has to be created after it.
    waitCancellationTokenSource_.emplace();
    // The cast truncates towards zero: 7.9 waits 7 seconds, and 0.5 waits none.
    const double wholeSeconds = static_cast<double>(static_cast<int>(seconds));
    CloseAfter(Engine::WeakRef<TemporaryMessage>(this), wholeSeconds, waitCancellationTokenSource_->Token())
        .Forget();
}

void TemporaryMessage::Test() { RunTest(Engine::WeakRef<TemporaryMessage>(this)).Forget(); }

void TemporaryMessage::OnDestroy() { CancelWait(); }

TemporaryMessage* TemporaryMessage::BuildBanner(Engine::SceneObject* parent, Engine::Color background) {
    auto* message =
        UITemplates::BeginElement<TemporaryMessage>("Message", parent, UIElementAnimations::Popup());
    auto* rect = message->Owner().GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({900, 220});
    // Neither the banner nor its text takes raycasts, so they don't block input to what lies
    // beneath.
    Engine::UIFactory::AddImage(&message->Owner(), background, 40)->raycastTarget = false;
    Engine::Text* text =
        Engine::UIFactory::CreateLabel(&message->Owner(), "Text", "", 40, Engine::Color::White(), {0, 0},
                                       {840, 200}, Engine::TextAnchor::MiddleCenter, true);
    text->raycastTarget = false;
    message->messageText = Engine::WeakRef<Engine::Text>(text);
    UITemplates::Finish(message);
    return message;
}

} // namespace Quorvanel::Common
