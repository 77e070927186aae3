#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/InitializationState.h"
#include "game/app/LocalNotifSave.h"
#include "game/app/LocalNotifScheduledDateTime.h"
#include "game/app/NotifAuthorizationRequestDisplayRules.h"
#include "game/app/NotifData.h"
#include "platform/notifications/LocalNotificationService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Common {
class MissionController;
}

namespace Quorvanel::Zolto {

class LocalNotifConfigBase;

// The one live local-notification manager, on its own object "NotifsManager": it registers the
// channels, schedules the notifications of the settings when the app pauses or quits, counts on the
// return which ones came due or were opened (save key "notifStates"), and asks for the permission to
// post at the placements the game names. Main thread only.
class NotifsManager : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "NotifsManager";
    static constexpr const char* NOTIF_STATES_SAVE_KEY = "notifStates";
    // ID -> the data text scheduled for it at the last pause: an opened notification is honoured only
    // when its data is exactly that text.
    static constexpr const char* NOTIF_SCHEDULED_DATAS_SAVE_KEY = "notifScheduledDatas";
    static constexpr const char* NOTIF_ENABLED_IN_APP_SETTINGS_KEY = "notifAreEnabled";
    static constexpr const char* HAS_AUTHORIZATION_PREFERENCE_KEY = "notifHasAuthorization";
    static constexpr const char* AUTHORIZATION_REQUEST_ATTEMPT_KEY = "notifAuthReqAttempAmount";
    static constexpr const char* AUTHORIZATION_REQUEST_DISPLAY_RULES_REMOTE_KEY =
        "notificationAuthorizationRequestDisplayRules";
    static constexpr const char* NOTIF_ASKED_PLACEMENT_SAVE_KEY = "notifAskedPlacements";
    static constexpr const char* USER_LIFE_ON_AUHTORIZATION_REQUEST_KEY = "userLifeOnLastNotifAuthRequest";
    static constexpr const char* MISSION_NOTIF_REQUEST_PLACEMENT = "MissionsNeedToBeRecharged";
    static constexpr const char* DEFAULT_CHANNEL = "General";
    // The debug notification of the cheat popup, honoured only in cheat mode.
    static constexpr const char* TEST_NOTIF_ID = "Test";

    // Replaces a live instance (with a warning) by a new one on a new object.
    static NotifsManager* CreateInstance();
    static bool TryGetInstance(NotifsManager*& instance);

    // Completes when the channels are registered and the return has been counted.
    Engine::Task<void> Initialize();
    Common::InitializationState GetInitializationState() const { return state_; }

    // The data of the notification through which the app was last opened, as it read.
    const std::optional<NotifData>& LastOpenedNotifData() const { return lastOpenedNotifData_; }
    // The opened notification whose data is the text scheduled for its ID (or the debug one in cheat
    // mode), handed out once per opening.
    bool TryTakeOpenedNotifToHonour(NotifData& data);
    // The start-up's use of it: hands the opened notification's redirection to `redirect` (which
    // starts it and returns; without one it is only logged), then grants its rewards once and shows them.
    using Redirector = std::function<void(RedirectionConfig)>;
    static Engine::Task<void> HonourOpenedNotification(Redirector redirect = {});
    // The two halves of HonourOpenedNotification, for a caller that chooses its first screen from the
    // notification: the notification to honour, once per opening (false without an initialized
    // manager or an opened notification), then its redirection and rewards.
    static bool TryTakeNotificationToHonour(NotifData& data);
    static Engine::Task<void> Honour(NotifData data, Redirector redirect);

    bool HasAuthorization() const;
    static bool NotificationsAreEnabledInAppSettings();
    static void SetNotificationsAreEnabledInAppSettings(bool enabled);
    bool NotificationsAreEnabledAndAuthorized() const;
    static bool TryGetSavedHasAuthorization(bool& value);
    static void TrackHasAutorizationChangeIfNecessary(bool hasAuthorization, const std::string& source);
    void UpdateAnalyticsGameSetting() const;

    void OnAppEnter();
    // Throws what a pass met, after clearing its running mark.
    void ScheduleNotifications();
    void OnAppExit() { ScheduleNotifications(); }
    bool TryGetValidNotif(const LocalNotifScheduledDateTime& slot,
                          const std::vector<LocalNotifConfigBase*>& used,
                          Platform::LocalNotification& notification, LocalNotifConfigBase*& config);
    const LocalNotifSaves& States() const { return notifIDsToSaves_; }
    const std::set<std::string>& PreviousDisplayedIDs() const { return previousDisplayedIDs_; }

    // True when something was asked at this placement: the explanation popup answered, or the system
    // request started.
    Engine::Task<bool> RequestAuthorizationIfNeededAndRulesApply(std::string placement);
    static int AuthorizationRequestAttemptAmount();
    static void SetAuthorizationRequestAttemptAmount(int amount);
    const NotifAuthorizationRequestDisplayRules& AuthorizationDisplayRules();
    static std::set<std::string> GetAlreadyDonePlacements();
    static void MarkPlacementAsDone(const std::string& placement);
    Engine::Task<void> RequestPermissionRoutine(int requestId, std::string placement);
    const std::vector<std::weak_ptr<Common::MissionController>>& ListenedMissionControllers() const {
        return listenedMissionControllers_;
    }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    Common::UserLifeCycleTarget CurrentRequestTarget(const NotifAuthorizationRequestDisplayRules& rules);
    void ReadOpenedNotification(const std::optional<Platform::LocalNotification>& opened);
    void CountReturn(const Common::DateTime& now);
    void ScheduleOnePass();
    void RunSchedulingPassFromCallback();
    void StartMissionWatch();
    void WatchVisibleMissions();
    void StopMissionWatch();
    void OnMissionUpdated(Common::MissionController* controller);
    Engine::Task<void> RequestAfterMissionClaim();

    Common::InitializationState state_ = Common::InitializationState::None;
    LocalNotifSaves notifIDsToSaves_;
    std::set<std::string> previousDisplayedIDs_;
    std::optional<NotifData> lastOpenedNotifData_;
    std::optional<NotifData> openedNotifToHonour_;
    std::string openedIDToCount_;
    std::vector<Platform::NotificationChannel> androidChannels_;
    std::optional<NotifAuthorizationRequestDisplayRules> cachedAuthorizationDisplayRules_;
    bool isScheduling_ = false;
    bool missionRequestRunning_ = false;
    std::vector<std::weak_ptr<Common::MissionController>> listenedMissionControllers_;
    std::vector<Engine::Subscription> missionSubscriptions_;
    Engine::Subscription visibleMissionsSubscription_;
    Engine::Subscription saveResetSubscription_;
};

} // namespace Quorvanel::Zolto
