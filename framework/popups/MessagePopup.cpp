/*
 * Fills a one-button popup and runs its callback when the button is clicked. The shorter Init
 * forms forward to the longest one, which sets the texts that exist and stores the callback.
 */
#include "framework/popups/MessagePopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIState.h"

namespace Quorvanel::Common {

MessagePopup* MessagePopup::Init(const std::string& contentText) { return Init(contentText, "OK", {}); }

MessagePopup* MessagePopup::Init(const std::string& contentText, const std::string& label,
                                 std::function<void()> callback) {
    // The empty title is written too, so it replaces whatever title the template held.
    return Init("", contentText, label, std::move(callback));
}

MessagePopup* MessagePopup::Init(const std::string& titleText, const std::string& contentText,
                                 const std::string& label, std::function<void()> callback) {
    if (auto* text = title.Get())
        text->SetText(titleText);
    if (auto* text = content.Get())
        text->SetText(contentText);
    if (auto* text = buttonLabel.Get())
        text->SetText(label);
    callback_ = std::move(callback);
    return this;
}

void MessagePopup::Start() {
    if (auto* button = closeButton.Get()) {
        closeSubscription_ = button->OnClick().Subscribe([this] { OnClose(); });
        bound_ = true;
    }
}

void MessagePopup::OnClose() {
    AnalyticsManager::TrackUIInteraction("closeButton");
    // The callback runs while the popup is still open and bound, and the lines after it use this
    // object, so it must not destroy the popup.
    if (callback_)
        callback_();
    RemoveListeners();
    SetTargetedState(UITargetedState::Closed);
}

// Runs on closing and again on destruction; bound_ turns the second call into a no-op.
void MessagePopup::RemoveListeners() {
    if (!bound_)
        return;
    bound_ = false;
    closeSubscription_.Reset();
}

void MessagePopup::OnDestroy() {
    RemoveListeners();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Common
