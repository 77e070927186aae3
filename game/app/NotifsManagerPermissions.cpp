// The permission requests of NotifsManager and the mission watch that asks when missions run out.
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/TaskUtils.h"
#include "engine/core/TextExcerpt.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/missions/MissionController.h"
#include "framework/missions/MissionsManager.h"
#include "framework/tools/ApplicationPlayToken.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/app/AskForNotifPopup.h"
#include "game/app/NotifsManager.h"
#include "platform/Preferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// The wait comes before any display rule is checked, so the rules judge the state as it is two
// seconds after the claim.
constexpr double MISSION_REQUEST_DELAY_SECONDS = 2.0;
// The limit is inclusive: three missions still on going let the request through, four hold it
// back.
constexpr int MAX_ON_GOING_MISSIONS_BEFORE_REQUEST = 3;

Platform::Preferences& Preferences() { return Platform::Preferences::Shared(); }

} // namespace

// Counts popup refusals and started permission requests alike. A missing key reads as 0, which
// marks the first request and selects the system permission path in RequestPermissionRoutine.
int NotifsManager::AuthorizationRequestAttemptAmount() {
    return Preferences().GetInt(AUTHORIZATION_REQUEST_ATTEMPT_KEY, 0);
}

void NotifsManager::SetAuthorizationRequestAttemptAmount(int amount) {
    Preferences().SetInt(AUTHORIZATION_REQUEST_ATTEMPT_KEY, amount);
    Preferences().Save();
}

// Parses the remote text once and then answers from the cache. The reference points into that
// cache, so a caller that needs the rules after the cache changes must copy them.
const NotifAuthorizationRequestDisplayRules& NotifsManager::AuthorizationDisplayRules() {
    if (cachedAuthorizationDisplayRules_)
        return *cachedAuthorizationDisplayRules_;
    try {
        auto json = Engine::ParseExternalJson(
            Common::RemoteConfigManager::GetString(AUTHORIZATION_REQUEST_DISPLAY_RULES_REMOTE_KEY));
        ScreenDisplayRules(json, AUTHORIZATION_REQUEST_DISPLAY_RULES_REMOTE_KEY);
        cachedAuthorizationDisplayRules_ = json.get<NotifAuthorizationRequestDisplayRules>();
    } catch (...) {
        Common::Log::Exception(Engine::Exception(
            fmt::format(
                "Fail to get remote config from \"{0}\" (falling back to default). Action: check format in "
                "remote config",
                AUTHORIZATION_REQUEST_DISPLAY_RULES_REMOTE_KEY),
            std::current_exception()));
        // The default is cached like a good value, so a malformed config is logged once and not
        // parsed again while the cache holds.
        cachedAuthorizationDisplayRules_ = NotifAuthorizationRequestDisplayRules{};
    }
    return *cachedAuthorizationDisplayRules_;
}

// Unreadable text counts as no placement done, so every placement may be asked again. The next
// MarkPlacementAsDone then replaces that text with a list holding just its own placement.
std::set<std::string> NotifsManager::GetAlreadyDonePlacements() {
    const std::string text = Preferences().GetString(NOTIF_ASKED_PLACEMENT_SAVE_KEY);
    if (text.empty())
        return {};
    try {
        const auto json = Engine::ParseExternalJson(text);
        const auto placements = json.get<std::vector<std::string>>();
        return std::set<std::string>(placements.begin(), placements.end());
    } catch (...) {
        Common::Log::Error("Failed to deserialize " + Engine::Excerpt(text) + " to string[]");
    }
    return {};
}

void NotifsManager::MarkPlacementAsDone(const std::string& placement) {
    // The whole list is read, extended and written back. The set keeps a placement marked twice as
    // one entry.
    auto placements = GetAlreadyDonePlacements();
    placements.insert(placement);
    try {
        Preferences().SetString(NOTIF_ASKED_PLACEMENT_SAVE_KEY, nlohmann::json(placements).dump());
        Preferences().Save();
    } catch (...) {
        Common::Log::Error(
            fmt::format("Fail to serialize string[] to save it on \"{0}\"", NOTIF_ASKED_PLACEMENT_SAVE_KEY));
    }
}

// Computes the user progress needed before the next request. The first request uses the basic
// rules; later ones add the retry rules to the progress saved at the previous request, so the user
// has to advance again from there.
Common::UserLifeCycleTarget NotifsManager::CurrentRequestTarget(
    const NotifAuthorizationRequestDisplayRules& rules) {
    const std::string text = Preferences().GetString(USER_LIFE_ON_AUHTORIZATION_REQUEST_KEY);
    if (text.empty())
        return rules.BasicDisplayRules;
    Common::UserLifeCycle previous;
    try {
        previous = Engine::ParseExternalJson(text).get<Common::UserLifeCycle>();
    } catch (...) {
        Common::Log::Exception(
            Engine::Exception("Failed to deserialize " + Engine::Excerpt(text) + " to UserLifeCycle",
                              std::current_exception()));
        return rules.BasicDisplayRules;
    }
    Common::UserLifeCycleTarget target =
        Common::UserLifeCycleTarget(previous) + rules.RetryRulesFromLastDeny.ToTarget();
    // Games ended in this session start again from zero at each launch: their threshold stays the basic one.
    target.globalEndedGameCountInSession = rules.BasicDisplayRules.globalEndedGameCountInSession;
    // The value from the sum is replaced even when the basic rules give no counts per game type:
    // an empty set of counts then stands in for it.
    target.gameTypesToEndedGameInSessionCounts =
        rules.BasicDisplayRules.gameTypesToEndedGameInSessionCounts.value_or(Common::GameTypeCounts{});
    return target;
}

// Runs the checks in order and stops at the first that fails. False means that nothing was asked;
// true means that the popup was answered or a permission request was started, not that permission
// was granted.
Engine::Task<bool> NotifsManager::RequestAuthorizationIfNeededAndRulesApply(std::string placement) {
    if (HasAuthorization())
        co_return false;
    const NotifAuthorizationRequestDisplayRules rules = AuthorizationDisplayRules();
    if (rules.PlacementBlacklist && rules.PlacementBlacklist->contains(placement)) {
        Common::Log::Info("Placement \"" + placement + "\" has been blacklisted");
        co_return false;
    }
    // With a maximum of 2, stored counts 0 and 1 pass and 2 stops here.
    if (AuthorizationRequestAttemptAmount() >= rules.MaxRequestAttempt) {
        Common::Log::Info(fmt::format("Max request attempts reached ({0})", rules.MaxRequestAttempt));
        co_return false;
    }
    if (GetAlreadyDonePlacements().contains(placement)) {
        Common::Log::Info("Placement \"" + placement + "\" already done");
        co_return false;
    }
    const Common::UserLifeCycleTarget target = CurrentRequestTarget(rules);
    const Common::UserLifeCycle current = Common::CurrentUserLifeCycleManager::GetCurrent();
    if (!(current >= target)) {
        Common::Log::Info(fmt::format("Targeted UserLifeCycle not reached ({0})", target.ToString()));
        co_return false;
    }
    // The progress is saved before anything is shown, so it becomes the base of the next target
    // even if the user declines. If writing fails, the request still goes on and the next target
    // is computed from the older record.
    try {
        Preferences().SetString(USER_LIFE_ON_AUHTORIZATION_REQUEST_KEY, nlohmann::json(current).dump());
        Preferences().Save();
    } catch (...) {
        Common::Log::Error("Fail to serialize instance of UserLifeCycle");
    }
    // The popup is skipped just when both hold: no attempt so far and no text for this placement.
    // From the second attempt on it is used even without such text.
    if (AuthorizationRequestAttemptAmount() <= 0 &&
        !AskForNotifPopup::HasLocalizationForPlacement(placement)) {
        MarkPlacementAsDone(placement);
        Common::Log::Info("First request attemp, \"" + placement +
                          "\" use natif permission request directly (without AskForNotifPopup)");
    } else {
        Common::Log::Info("Use AskForNotifPopup for \"" + placement + "\"");
        // The manager may be destroyed while the popup is open, so its life is checked again
        // before the permission request is started.
        Engine::WeakRef<NotifsManager> self(this);
        auto* popup = Common::UIManager::AddPopup<AskForNotifPopup>(AskForNotifPopup::TEMPLATE_PATH);
        const bool yes = co_await popup->OpenAndWaitClose(placement);
        // The placement is marked whatever the answer, so a refusal also keeps it from being asked
        // again. This and the refusal count work on the preferences, not on fields of the manager.
        MarkPlacementAsDone(placement);
        // A refusal in the popup uses up one attempt without involving the system permission.
        // Start and end are both tracked here because RequestPermissionRoutine, which tracks the
        // other cases, is not reached.
        if (!yes) {
            const int attempts = AuthorizationRequestAttemptAmount();
            Common::AnalyticsManager::TrackNotifAuthorizationRequestStart(attempts, placement);
            Common::AnalyticsManager::TrackNotifAuthorizationRequestEnd(attempts, placement,
                                                                        "False_FromAskForNotifPopup");
            SetAuthorizationRequestAttemptAmount(attempts + 1);
            co_return true;
        }
        if (!self)
            co_return true;
    }
    // The id is the count before the increase: a stored 0 gives request 0 and stores 1, and the
    // next request gets id 1 and goes to the notification settings. Reading after the increase
    // would make id 0 impossible.
    const int requestId = AuthorizationRequestAttemptAmount();
    SetAuthorizationRequestAttemptAmount(requestId + 1);
    // The routine runs on by itself, so the caller gets true before the user has answered the
    // system request.
    RequestPermissionRoutine(requestId, placement).Forget();
    co_return true;
}

// Request 0 asks the system for permission and waits for the status; any later id opens the
// notification settings instead. The id also goes into the analytics, so it has to be the one
// taken before the count was raised.
Engine::Task<void> NotifsManager::RequestPermissionRoutine(int requestId, std::string placement) {
    const auto token = AliveToken();
    co_await Engine::NextFrame(token);
    auto& service = Platform::LocalNotificationService::Current();
    if (requestId == 0) {
        Common::AnalyticsManager::TrackNotifAuthorizationRequestStart(0, placement);
        const Platform::NotificationPermission status = co_await service.RequestPermission();
        // RequestPermission is given no token, so this wait with the manager's token stands
        // between the user's answer and the next use of the manager.
        co_await Engine::NextFrame(token);
        UpdateAnalyticsGameSetting();
        TrackHasAutorizationChangeIfNecessary(HasAuthorization(),
                                              fmt::format("Request {0} {1}", requestId, placement));
        Common::AnalyticsManager::TrackNotifAuthorizationRequestEnd(0, placement, Platform::ToString(status));
        co_return;
    }
    // The suffix is added before both events so that their placement names match. The stored list
    // of done placements keeps the plain name, since this is the routine's own copy.
    placement += "_FromNotifSettings";
    Common::AnalyticsManager::TrackNotifAuthorizationRequestStart(requestId, placement);
    Common::Log::Info(
        fmt::format("Request {0} {1}: opening the notification settings", requestId, placement));
    service.OpenNotificationSettings();
    UpdateAnalyticsGameSetting();
    TrackHasAutorizationChangeIfNecessary(HasAuthorization(),
                                          fmt::format("Request {0} {1}", requestId, placement));
    Common::AnalyticsManager::TrackNotifAuthorizationRequestEnd(requestId, placement,
                                                                HasAuthorization() ? "True" : "False");
}

void NotifsManager::StartMissionWatch() {
    if (HasAuthorization() || GetAlreadyDonePlacements().contains(MISSION_NOTIF_REQUEST_PLACEMENT)) {
        Common::Log::Info(std::string("\"") + MISSION_NOTIF_REQUEST_PLACEMENT +
                          "\" already done, skipping mission event listening");
        return;
    }
    // Missions already visible are taken up at once; the subscription below covers later changes
    // of the list.
    WatchVisibleMissions();
    visibleMissionsSubscription_ =
        Common::MissionsManager::OnVisibleMissionsUpdated().Subscribe([this] { WatchVisibleMissions(); });
}

void NotifsManager::WatchVisibleMissions() {
    // Watched controllers stay watched: the claim that changes the visible missions is being raised to
    // this manager right now, and a connection ended during a raise is not called.
    for (const auto& controller : Common::MissionsManager::Instance().VisibleMissionControllers()) {
        // An expired weak pointer locks to null and so does not match a live controller. Without
        // this test, each update of the visible missions would subscribe again and one claim would
        // be handled several times.
        const bool watched =
            std::any_of(listenedMissionControllers_.begin(), listenedMissionControllers_.end(),
                        [&](const auto& listened) { return listened.lock() == controller; });
        if (watched)
            continue;
        listenedMissionControllers_.push_back(controller);
        missionSubscriptions_.push_back(controller->Updated().Subscribe(
            [this](Common::MissionController* updated) { OnMissionUpdated(updated); }));
    }
}

// Both lists are emptied together: a controller left in the first would be skipped by
// WatchVisibleMissions although its subscription is gone. The subscription to the visible missions
// is not touched here, so their next update starts the watching anew.
void NotifsManager::StopMissionWatch() {
    missionSubscriptions_.clear();
    listenedMissionControllers_.clear();
}

// The running flag covers the delay and the open popup, so a second claim in that time starts no
// second request.
void NotifsManager::OnMissionUpdated(Common::MissionController* controller) {
    if (controller == nullptr || controller->Status() != Common::MissionStatus::Claimed ||
        missionRequestRunning_)
        return;
    int onGoing = 0;
    // Event missions are left out of the count. Three other missions on going plus two event
    // missions give 3, which passes; a fourth non-event mission gives 4 and no request is made.
    for (const auto& visible : Common::MissionsManager::Instance().VisibleMissionControllers())
        if (visible->Config().durationType != Common::DurationType::Event && visible->IsOnGoing())
            ++onGoing;
    if (onGoing > MAX_ON_GOING_MISSIONS_BEFORE_REQUEST || HasAuthorization() ||
        GetAlreadyDonePlacements().contains(MISSION_NOTIF_REQUEST_PLACEMENT))
        return;
    RequestAfterMissionClaim().Forget();
}

// Holds the running flag from before the delay until the request ends. The flag is released on
// success and on failure, but the watch is stopped just on success, so after an exception a later
// claim can try again.
Engine::Task<void> NotifsManager::RequestAfterMissionClaim() {
    missionRequestRunning_ = true;
    Engine::WeakRef<NotifsManager> self(this);
    try {
        // The linked source lets the delay end with either the application's play token or this
        // manager, whichever comes first.
        auto linked = Engine::CancellationTokenSource::CreateLinked(
            {Common::ApplicationPlayToken::Token(), AliveToken()});
        co_await Engine::Delay(MISSION_REQUEST_DELAY_SECONDS, linked.Token());
        if (!self)
            co_return;
        co_await RequestAuthorizationIfNeededAndRulesApply(MISSION_NOTIF_REQUEST_PLACEMENT);
    } catch (...) {
        // The manager may be gone when the exception arrives, so the flag is written only if it
        // still exists.
        if (self)
            missionRequestRunning_ = false;
        throw;
    }
    if (!self)
        co_return;
    missionRequestRunning_ = false;
    StopMissionWatch();
}

} // namespace Quorvanel::Zolto
