/*
 * Builds a tester panel, wires its buttons and carries out what they ask. Scheduling reads the
 * controls at press time, builds the notification data and passes it to the platform service, then
 * may quit the app. The permission path logs the status and either asks the system or opens its
 * settings; the other route first awaits the explanation popup and joins this path on a yes. The
 * controls are held by weak references, so the handlers check them before reading. Subscriptions
 * live in one list, emptied on close and again on destruction.
 */
#include "game/app/CheatNotifPopup.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/qa/QA.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/timing/TimeSpan.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/AskForNotifPopup.h"
#include "game/app/NotifData.h"
#include "game/app/NotifsManager.h"
#include "game/presentation/UiTheme.h"
#include "platform/notifications/LocalNotificationService.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          float y) {
    auto* button =
        Engine::UIFactory::CreateButton(parent, name, label, UiTheme::Steel(), Engine::Color::White(), 36);
    Engine::UIFactory::PlaceCentered(button, {0, y}, {640, 90});
    return button;
}

Engine::InputField* AddField(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                             float y) {
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(object, Engine::Color::White()), {0, y},
                                     {640, 70});
    auto* input = object->AddComponent<Engine::InputField>();
    input->SetTextComponent(Engine::UIFactory::AddText(object, "Text", "", 32.0f, Engine::Color::Black()));
    // The start text is set without notifying, as it is not an edit by the tester.
    input->SetTextWithoutNotify(text);
    return input;
}

Engine::Toggle* AddToggle(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          bool on, float y) {
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(object, UiTheme::Mist()), {0, y}, {640, 70});
    Engine::UIFactory::AddText(object, "Label", label, 30.0f, Engine::Color::Black());
    // An empty box when off, a green tick box when on.
    Engine::UIFactory::CreateBox(object, "CheckFrame", {-275, 0}, {50, 50}, UiTheme::Slate(), 10);
    // Centred on the same point as the frame: 36 inside 50 leaves a border 7 wide on each side.
    Engine::SceneObject* check =
        Engine::UIFactory::CreateBox(object, "Check", {-275, 0}, {36, 36}, UiTheme::Success(), 8);
    auto* toggle = object->AddComponent<Engine::Toggle>();
    toggle->SetCheckGraphic(check->GetComponent<Engine::Image>());
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

// GetNow hands back a callable, so the second pair of brackets is what reads the time.
Common::DateTime Now() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace

void CheatNotifPopup::RegisterTemplate() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        auto* popup = Common::UITemplates::BeginElement<CheatNotifPopup>(
            TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
        Engine::SceneObject* root = &popup->Owner();
        Engine::UIFactory::AddImage(root, UiTheme::Veil());
        auto* panel = Engine::UIFactory::CreateObject("Panel", root);
        // The panel is 1200 high, so rows must lie between y -600 and 600. Fields and toggles are
        // 70 high and 90 apart, buttons 90 high and 110 apart, which leaves gaps of 20 within each
        // group. The close button sits apart at -480, its lower edge at -525.
        Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(panel, UiTheme::Charcoal(), 24), {0, 0},
                                         {760, 1200});
        popup->timeSpanText =
            Engine::WeakRef<Engine::InputField>(AddField(panel, "TimeSpan", "00:00:05", 500));
        popup->categoryText =
            Engine::WeakRef<Engine::InputField>(AddField(panel, "Category", "General", 410));
        // On by default, so unless the tester turns it off, scheduling also quits the app.
        popup->closeAppOnScheduleToggle = Engine::WeakRef<Engine::Toggle>(
            AddToggle(panel, "CloseAppOnSchedule", "Close the app", true, 320));
        popup->syncBeforeRequestToggle = Engine::WeakRef<Engine::Toggle>(
            AddToggle(panel, "SyncBeforeRequest", "Wait one frame", false, 230));
        popup->notifWithRedirection = Engine::WeakRef<Engine::Button>(
            AddButton(panel, "NotifWithRedirection", "Notif with redirection", 110));
        popup->notifWithReward =
            Engine::WeakRef<Engine::Button>(AddButton(panel, "NotifWithReward", "Notif with reward", 0));
        popup->authorizationRequestButton = Engine::WeakRef<Engine::Button>(
            AddButton(panel, "AuthorizationRequest", "Authorization request", -110));
        popup->authorizationRequestWithAskForPopupButton = Engine::WeakRef<Engine::Button>(
            AddButton(panel, "AuthorizationRequestWithAskForPopup", "Request with explanation", -220));
        popup->closeButton = Engine::WeakRef<Engine::Button>(AddButton(panel, "CloseButton", "Close", -480));
        return Common::UITemplates::Finish(popup);
    });
}

// Asks QA anew on each call and stores nothing, so a changed tester status counts from the next
// action.
bool CheatNotifPopup::AllowedHere() {
    if (Common::QA::IsTester())
        return true;
    Common::Log::Warning("The notification cheat tools are for testers only");
    return false;
}

void CheatNotifPopup::Start() {
    // Returning before any binding leaves the buttons without these handlers while the popup
    // closes.
    if (!AllowedHere()) {
        Close();
        return;
    }
    // Skips a button that no longer exists and keeps each subscription in the list, so Unsubscribe
    // can drop it.
    auto bind = [this](const Engine::WeakRef<Engine::Button>& button, std::function<void()> action) {
        if (auto* live = button.Get())
            subscriptions_.push_back(live->OnClick().Subscribe(std::move(action)));
    };
    bind(notifWithRedirection, [this] { ScheduleTestNotification(false); });
    bind(notifWithReward, [this] { ScheduleTestNotification(true); });
    bind(authorizationRequestButton, [this] { RequestAuthorization().Forget(); });
    bind(authorizationRequestWithAskForPopupButton,
         [this] { RequestAuthorizationWithAskForPopup().Forget(); });
    bind(closeButton, [this] {
        Unsubscribe();
        Close();
    });
}

void CheatNotifPopup::ScheduleTestNotification(bool withReward) {
    if (!AllowedHere())
        return;
    // A toggle that is gone counts as off, so the app stays open.
    const bool closeApp = closeAppOnScheduleToggle.Get() != nullptr && closeAppOnScheduleToggle->IsOn();
    NotifsManager* manager = nullptr;
    // Without its manager, the quit does not cancel what is scheduled here. The manager goes at once:
    // a deferred destruction would still let it run its quit pass, which cancels every notification.
    if (closeApp && NotifsManager::TryGetInstance(manager))
        Engine::SceneObject::DestroyImmediate(&manager->Owner());
    const std::string spanText = timeSpanText.Get() != nullptr ? timeSpanText->GetText() : "";
    if (!Common::TimeSpan::TryParse(spanText)) {
        Common::Log::Error("Failed to parse TimeSpan from " + spanText);
        return;
    }
    const Common::DateTime now = Now();
    // Date and time roll over together: 23:59:58 plus 5 seconds is 00:00:03 on the next day, and
    // the calendar fields passed to Schedule carry the new day.
    const Common::DateTime fireTime = now.AddSeconds(TEST_NOTIF_DELAY_SECONDS);
    Common::Log::Info(fmt::format("Now {0}, scheduledTime: {1}", now.ToString(), fireTime.ToString()));
    NotifData data{NotifsManager::TEST_NOTIF_ID, std::nullopt, std::nullopt};
    std::string label = "TestRedirection";
    // Exactly one of the two optional parts is filled: rewards for the reward test, a redirection
    // otherwise. The label follows the same choice.
    if (withReward) {
        label = "TestReward";
        data.Rewards = std::vector<std::string>{"1000_COIN"};
    } else {
        data.Redirection = RedirectionConfig{"Screen_GameScreen", 0, std::nullopt};
    }
    // The default channel applies only when the field itself is gone; otherwise its text is passed
    // on unchanged.
    const std::string channel =
        categoryText.Get() != nullptr ? categoryText->GetText() : NotifsManager::DEFAULT_CHANNEL;
    Platform::LocalNotificationService::Current().Schedule(
        Platform::LocalNotification{label, label, data.ToJson()}, channel,
        Platform::LocalDateTime{fireTime.Year(), fireTime.Month(), fireTime.Day(), fireTime.Hour(),
                                fireTime.Minute(), fireTime.Second()});
    // Quitting comes last, after the notification has been handed to the service.
    if (closeApp)
        Engine::Application::Instance().Quit();
}

Engine::Task<void> CheatNotifPopup::RequestAuthorization() {
    if (!AllowedHere())
        co_return;
    // Waits before the status is read, so that what is logged and decided on is current when the
    // request is made.
    if (syncBeforeRequestToggle.Get() != nullptr && syncBeforeRequestToggle->IsOn())
        co_await Engine::NextFrame(AliveToken());
    auto& service = Platform::LocalNotificationService::Current();
    const auto before = service.PermissionStatus();
    Common::Log::Info(fmt::format("Status on request begining: {0}", Platform::ToString(before)));
    // Only RequestPending leads to the system request; every other status opens the settings
    // instead.
    if (before == Platform::NotificationPermission::RequestPending) {
        const auto after = co_await service.RequestPermission();
        Common::Log::Info(fmt::format("Status on end: {0}", Platform::ToString(after)));
    } else {
        Common::Log::Info("Open directly settings because of that");
        service.OpenNotificationSettings();
    }
}

Engine::Task<void> CheatNotifPopup::RequestAuthorizationWithAskForPopup() {
    if (!AllowedHere())
        co_return;
    auto* popup = Common::UIManager::AddPopup<AskForNotifPopup>(AskForNotifPopup::TEMPLATE_PATH);
    // The answer can take as long as the tester likes, and this popup may be destroyed meanwhile.
    // RequestAuthorization is a member, so it runs only if the object still exists.
    Engine::WeakRef<CheatNotifPopup> self(this);
    const bool yes = co_await popup->OpenAndWaitClose(ASK_FOR_POPUP_PLACEMENT);
    if (yes && self)
        co_await RequestAuthorization();
}

// May run twice, from the close button and then from OnDestroy; the second pass finds an empty
// list.
void CheatNotifPopup::Unsubscribe() { subscriptions_.clear(); }

void CheatNotifPopup::OnDestroy() {
    // The handlers capture this popup, so they are dropped before the base class handles the
    // destruction.
    Unsubscribe();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
