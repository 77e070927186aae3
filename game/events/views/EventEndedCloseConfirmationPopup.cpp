/*
 * Asks whether to leave the shop and delivers the answer as a task. OpenAndWaitAnswer fills in the
 * point amount and the event's design, opens the popup and returns the task of the popup's own
 * completion source. The buttons wired in Start settle that task through Finish. Destroying the
 * popup settles it too, so a waiting caller is not left hanging.
 */
#include "game/events/views/EventEndedCloseConfirmationPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/views/EventViewKit.h"

namespace Quorvanel::Zolto {

using Kit = EventViewKit;

void EventEndedCloseConfirmationPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<EventEndedCloseConfirmationPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* panel = Kit::PopupPanel(&popup->Owner(), {860, 760});
        Kit::Dress(*Common::LocalizedText::Localize(Kit::Label(panel, "Title", "Leave the shop?", 56,
                                                               Kit::Gold(), {0, 280}, {800, 90}, true),
                                                    "Events/LeaveShopTitle"),
                   EventColorType::CommonProgression_TopColor);
        Common::LocalizedText::Localize(
            Kit::Label(panel, "Description", "Your remaining event points will be lost:", 38,
                       Engine::Color::White(), {0, 150}, {780, 120}),
            "Events/LeaveShopText");
        // The "0" is only a starting text; OpenAndWaitAnswer replaces it with the amount held.
        popup->eventPointAmountText = Engine::WeakRef<Engine::Text>(
            Kit::Label(panel, "EventPointAmount", "0", 72, Kit::Gold(), {0, 20}, {600, 100}, true));
        popup->confirmButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "ConfirmButton", "Leave", Kit::Muted(), {-200, -250}, {340, 120}),
            "Events/Leave"));
        popup->cancelButton = Engine::WeakRef<Engine::Button>(Common::LocalizedText::Localize(
            Kit::Button(panel, "CancelButton", "Stay", Kit::Play(), {200, -250}, {340, 120}), "Events/Stay"));
        return Common::UITemplates::Finish(popup);
    });
}

Engine::Task<bool> EventEndedCloseConfirmationPopup::OpenAndWaitClose() {
    throw Engine::InvalidOperationException("Should use the other method with event ID as parameter");
}

Engine::Task<bool> EventEndedCloseConfirmationPopup::OpenAndWaitAnswer(const std::string& eventID) {
    // The amount is read once, on opening; nothing in this class refreshes it while the question
    // is up.
    if (auto* text = eventPointAmountText.Get())
        text->SetText(
            std::to_string(Common::ConsumablesManager<Consumable>::GetAmount(Consumable::EventPoint)));
    for (auto* design : GetComponentsInChildren<BaseUpdatableWithEventDesign>(true)) {
        design->SetEventID(eventID);
        design->UpdateDesign();
    }
    // The base task is dropped on purpose: the player's choice travels through
    // taskCompletionSource_, and that is the task the caller must await.
    BasePopup::OpenAndWaitClose().Forget();
    return taskCompletionSource_.Task();
}

// The subscriptions live in members so that Finish and OnDestroy can end them. A button whose
// reference is empty is skipped.
void EventEndedCloseConfirmationPopup::Start() {
    if (auto* button = confirmButton.Get())
        confirmClicked_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("EventEndedCloseConfirmationPopup_ConfirmButton");
            Finish(true);
        });
    if (auto* button = cancelButton.Get())
        cancelClicked_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("EventEndedCloseConfirmationPopup_CancelButton");
            Finish(false);
        });
}

// Both subscriptions go first, so a press on the other button can no longer answer. TrySetResult
// lets the first answer win, and Close runs only for that one.
void EventEndedCloseConfirmationPopup::Finish(bool confirmed) {
    confirmClicked_.Reset();
    cancelClicked_.Reset();
    if (taskCompletionSource_.TrySetResult(confirmed))
        Close();
}

void EventEndedCloseConfirmationPopup::OnDestroy() {
    confirmClicked_.Reset();
    cancelClicked_.Reset();
    // This has no effect once Finish has answered: after a press on Leave the result stays true
    // through destruction. Only a popup destroyed without an answer yields false here.
    taskCompletionSource_.TrySetResult(false);
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
