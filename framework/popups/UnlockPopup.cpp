/*
 * Opens the popup in a chosen mode, wires its buttons and turns the player's choice into the
 * result the caller awaits. OpenAndWaitClose picks the visible buttons and returns the task; a
 * click or the destruction completes it later. The first completion wins, which lets OnDestroy
 * report a close unconditionally.
 */
#include "framework/popups/UnlockPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

namespace {

// Removes each "(Clone)" and then the outer whitespace, so " Shop (Clone)(Clone)" gives "Shop". A
// name with nothing else in it gives an empty string.
std::string TemplateName(std::string name) {
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = name.find_last_not_of(" \t\r\n");
    return name.substr(first, last - first + 1);
}

void SetShown(Engine::WeakRef<Engine::Button>& button, bool shown) {
    if (auto* b = button.Get())
        b->Owner().SetActive(shown);
}

} // namespace

const char* ToString(UnlockPopup::Mode mode) {
    switch (mode) {
        case UnlockPopup::Mode::OnlyViewButton:
            return "OnlyViewButton";
        case UnlockPopup::Mode::OnlyCloseButton:
            return "OnlyCloseButton";
        case UnlockPopup::Mode::ViewAndCloseButtons:
            return "ViewAndCloseButtons";
    }
    return "Unknown";
}

std::string UnlockPopup::HasBeenDisplaySaveKey() const { return TemplateName(Owner().Name()); }

bool UnlockPopup::HasBeenDisplayed(std::string_view id) { return SaveManager::GetBool(id, false); }
void UnlockPopup::SetHasBeenDisplayed(std::string_view id, bool value) { SaveManager::SetBool(id, value); }

Engine::Task<bool> UnlockPopup::OpenAndWaitClose() {
    throw Engine::NotImplementedException("UnlockPopup needs a mode: call OpenAndWaitClose(Mode)");
}

Engine::Task<UnlockPopup::Result> UnlockPopup::OpenAndWaitClose(Mode mode) {
    const std::string name = HasBeenDisplaySaveKey();
    // Without a view button, a mode that relies on it would leave the player with no way to view,
    // or with no button at all.
    if (!viewButton.Get() && mode != Mode::OnlyCloseButton) {
        const std::string message =
            std::string("The mode ") + ToString(mode) +
            " was asked but the view button is missing from the template of " + name +
            ": the popup falls back to the mode OnlyCloseButton. Action: add the view button to the "
            "template and serialise it";
        // Losing one of two buttons is only a warning; losing the sole one asked for is logged as
        // an exception. Both go on with the close button.
        if (mode == Mode::ViewAndCloseButtons)
            Log::Warning(message);
        else
            Log::Exception(Engine::Exception(message));
        mode = Mode::OnlyCloseButton;
    }
    // Built after the fallback, so it carries the mode really used, such as "OnlyCloseButtonShop".
    popupName_ = std::string(ToString(mode)) + name;
    SetShown(viewButton, mode != Mode::OnlyCloseButton);
    SetShown(closeButton, mode != Mode::OnlyViewButton);
    // Opened by the popup's own next late pass, which skips the late report of the close made by AddPopup
    // (opened at once, that report would destroy the popup).
    BasePopup::OpenAndWaitClose().Forget();
    // Recorded as soon as the opening is asked for, without waiting for a click.
    SetHasBeenDisplayed(name, true);
    return taskCompletionSource_.Task();
}

void UnlockPopup::Start() {
    if (auto* button = viewButton.Get())
        viewSubscription_ = button->OnClick().Subscribe([this] { OnView(); });
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] { OnLater(); });
    bound_ = true;
}

// Does nothing before Start or on a second call, so a click followed by OnDestroy is harmless.
void UnlockPopup::Unbind() {
    if (!bound_)
        return;
    bound_ = false;
    viewSubscription_.Reset();
    closeSubscription_.Reset();
}

void UnlockPopup::OnView() {
    AnalyticsManager::TrackUIInteraction("viewButton");
    Unbind();
    // Set before Close, so the Result::Close that OnDestroy tries to set cannot replace the
    // choice.
    taskCompletionSource_.TrySetResult(Result::View);
    Close();
}

void UnlockPopup::OnLater() {
    AnalyticsManager::TrackUIInteraction("laterButton");
    Unbind();
    taskCompletionSource_.TrySetResult(Result::Close);
    Close();
}

void UnlockPopup::OnDestroy() {
    Unbind();
    // Gone without a click (its screen closed): the caller learns it as a close.
    taskCompletionSource_.TrySetResult(Result::Close);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Common
