/*
 * Turns typed calls into event names with parameter lists and passes them to LogEvent. Level
 * events share LevelParameters and With, which put the fixed values first and let the caller's
 * extras override them. Currency amounts take a longer path: AddToSum collects them in
 * TrackerState, and Flush logs the total when the key changes or the debounce fires. The last
 * screen and the single ad failure report live in that same in-memory state, while retention
 * progress is kept through SaveManager. TrackPurchase stands apart and sends its own reports to
 * the back office and the attribution service.
 */
#include "engine/core/Application.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/Request.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"
#include "framework/tools/Log.h"
#include "framework/tools/MethodTools.h"
#include "platform/AppInfo.h"
#include "platform/analytics/AttributionService.h"
#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Common {

namespace {

constexpr const char* FIRST_OPEN_DATE_KEY = "analytics:first_open_date";
// A prefix: the day number is appended, so each day has its own flag in the save. Changing the
// text makes every past day count as unreported.
constexpr const char* DAY_SINCE_FIRST_OPEN_KEY = "analytics:days_since_first_open_v2:";
// The last day reported, inclusive.
constexpr int RETENTION_DAYS = 29;
constexpr int MAX_GAME_PLAYED_COUNT = 100;

// A currency sum being built: its key (currency, type, name) and the amount so far.
struct PendingSum {
    // Tells an open sum from none, which the amount cannot do: a sum that adds up to 0 is still
    // logged.
    bool pending = false;
    std::string currency;
    std::string type;
    std::string name;
    // Stays a float up to LogEvent so that it is stored as the float alternative, the one the
    // social network's sum is read from. A double here would change that.
    float amount = 0;
};

struct TrackerState {
    std::string lastScreenClass;
    // Set by the first failed show and cleared by ResetAnalyticsTrackers. It is not saved, so a
    // new run can report one again.
    bool alreadyTrackedFailedAdShow = false;
    PendingSum sourcing;
    PendingSum sinking;
    // Empty until the first amount arrives, then kept so that later amounts restart the same
    // debounce.
    std::function<void()> flushSourcingDebounced;
    std::function<void()> flushSinkingDebounced;
};

// The static is built on first use, so trackers can be called during the start-up of other static
// objects without finding it unconstructed.
TrackerState& State() {
    static TrackerState state;
    return state;
}

// Checked by the level-up, screen-view and currency trackers, which then do nothing. The other
// trackers run in batch mode too.
bool IsBatchMode() { return Engine::Application::Instance().IsBatchMode(); }

// On a clash the extra value wins but keeps the place of the original entry; new names are added
// at the end. The first list is taken by value, so the caller's own list is not changed.
AnalyticsParameters With(AnalyticsParameters own, const AnalyticsParameters& extra) {
    for (const auto& [name, value] : extra)
        own[name] = value;
    return own;
}

void Flush(PendingSum& sum, const char* eventName, const char* typeParameter, const char* nameParameter) {
    // A debounced flush may come after the sum has already been sent or reset, and must not log an
    // empty event then.
    if (!sum.pending)
        return;
    // The sum is copied out and cleared before logging, so a currency event tracked from within
    // LogEvent starts a new sum and the old amount cannot be sent twice.
    PendingSum taken = sum;
    sum = PendingSum{};
    AnalyticsManager::LogEvent(
        eventName, AnalyticsParameters{{AnalyticsManager::Standard::VirtualCurrencyName, taken.currency},
                                       {AnalyticsManager::Standard::Value, taken.amount},
                                       {typeParameter, taken.type},
                                       {nameParameter, taken.name}});
}

// Takes no arguments, so that it can be passed as a plain function pointer and look up the current
// sum when it runs.
void FlushSourcing() {
    Flush(State().sourcing, AnalyticsManager::Standard::EarnVirtualCurrency, "source_type", "source_name");
}
void FlushSinking() {
    Flush(State().sinking, AnalyticsManager::Standard::SpendVirtualCurrency, "sink_type", "sink_name");
}

// Adding 10 and then 5 with the same currency, type and name gives one event of 15. If 7 then
// arrives under another name, the 15 is logged at once and a new sum starts at 7. The flushNow
// function has to flush the very sum passed in, or the old key would stay in place and take the
// new amount.
void AddToSum(PendingSum& sum, const std::string& currency, float amount, const std::string& type,
              const std::string& name, void (*flushNow)(), std::function<void()>& debounced) {
    if (sum.pending && (sum.currency != currency || sum.type != type || sum.name != name))
        flushNow();
    // Also true right after the flush above, since Flush leaves the sum empty; the new key is
    // stored before the amount is added.
    if (!sum.pending)
        sum = PendingSum{true, currency, type, name, 0};
    sum.amount += amount;
    // Made once per direction. A new debounced function for each amount would have its own timer,
    // and none of them would hold back the others.
    if (!debounced)
        debounced = MethodTools::Debounce(flushNow, AnalyticsManager::RESOURCE_FLUSH_MILLISECONDS);
    debounced();
}

// Success and play time are optional so that "not given" differs from 0: a failed level sends
// success 0, while a started level sends no success at all.
AnalyticsParameters LevelParameters(const std::string& levelName, std::optional<std::int64_t> success,
                                    std::optional<double> playTime) {
    AnalyticsParameters parameters{{AnalyticsManager::Standard::LevelName, levelName}};
    if (success)
        parameters[AnalyticsManager::Standard::Success] = *success;
    if (playTime)
        parameters[AnalyticsManager::PLAY_TIME_PARAM] = *playTime;
    return parameters;
}

// "yyyy-MM-dd HH:mm:ss" in universal time.
std::string UtcText(const DateTime& local) {
    // Converts first, then pads each part with zeros. A local 01:07:09 two hours ahead of
    // universal time becomes 23:07:09 on the day before.
    DateTime utc = local.ToUniversalTime();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                       utc.Minute(), utc.Second());
}

} // namespace

namespace Detail {
// Drops open sums without logging them, forgets the last screen and allows one ad failure report
// again. It assigns into the existing object, so references into the state stay valid.
void ResetAnalyticsTrackers() { State() = TrackerState{}; }
} // namespace Detail

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    // Reached for a number cast to the enum that matches no enumerator. Without a default label,
    // compilers can warn when a new enumerator has no case.
    return "Unknown";
}

const char* ToString(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Banner:
            return "Banner";
    }
    return "Unknown";
}

const std::string& AnalyticsManager::LastScreenClass() { return State().lastScreenClass; }

void AnalyticsManager::TrackDesignEvent(const std::string& eventName,
                                        const AnalyticsParameters& extraParameters) {
    LogEvent(eventName, extraParameters);
}

void AnalyticsManager::TrackUIInteraction(const std::string& elementName,
                                          const std::optional<AnalyticsParameters>& extraParameters) {
    LogEvent(UI_INTERACTION_EVENT,
             With({{ELEMENT_NAME_PARAM, elementName}}, extraParameters.value_or(AnalyticsParameters{})));
}

void AnalyticsManager::TrackUIInteraction(const std::string& elementContextName,
                                          const std::string& elementName) {
    LogEvent(UI_INTERACTION_EVENT,
             AnalyticsParameters{{"element_context", elementContextName}, {ELEMENT_NAME_PARAM, elementName}});
}

void AnalyticsManager::TrackContentSelectEvent(const std::string& contentType, const std::string& itemId) {
    LogEvent(Standard::SelectContent,
             AnalyticsParameters{{Standard::ContentType, contentType}, {Standard::ItemId, itemId}});
}

void AnalyticsManager::TrackTutorialStartEvent() { LogEvent(Standard::TutorialBegin); }
void AnalyticsManager::TrackTutorialStepStartEvent(int step) {
    // The explicit 64-bit integer picks that alternative of AnalyticsValue; a plain int could also
    // convert to bool, float or double.
    LogEvent("tutorial_step_start", AnalyticsParameters{{TUTORIAL_STEP_PARAM, std::int64_t{step}}});
}
void AnalyticsManager::TrackTutorialStepCompleteEvent(int step) {
    LogEvent("tutorial_step_complete", AnalyticsParameters{{TUTORIAL_STEP_PARAM, std::int64_t{step}}});
}
// Same event and parameter names as the numbered overload, but the value is text, so
// "tutorial_step" can arrive as either kind.
void AnalyticsManager::TrackTutorialStepStartEvent(const std::string& step) {
    LogEvent("tutorial_step_start", AnalyticsParameters{{TUTORIAL_STEP_PARAM, step}});
}
void AnalyticsManager::TrackTutorialStepCompleteEvent(const std::string& step) {
    LogEvent("tutorial_step_complete", AnalyticsParameters{{TUTORIAL_STEP_PARAM, step}});
}
void AnalyticsManager::TrackTutorialCompleteEvent() {
    LogEvent(Standard::TutorialComplete, AnalyticsParameters{{Standard::Success, std::int64_t{1}}});
}

void AnalyticsManager::TrackLevelStartEvent(const std::string& levelName, const AnalyticsParameters& extra) {
    // Neither success nor play time is known at the start, so the level name is the one fixed
    // parameter.
    LogEvent(Standard::LevelStart, With(LevelParameters(levelName, std::nullopt, std::nullopt), extra));
}
void AnalyticsManager::TrackLevelSuspendedEvent(const std::string& levelName, double playTime,
                                                const AnalyticsParameters& extra) {
    LogEvent("level_suspended", With(LevelParameters(levelName, std::nullopt, playTime), extra));
}
void AnalyticsManager::TrackLevelResumeEvent(const std::string& levelName, const AnalyticsParameters& extra) {
    LogEvent("level_resume", With(LevelParameters(levelName, std::nullopt, std::nullopt), extra));
}
void AnalyticsManager::TrackLevelCompleteEvent(const std::string& levelName, double playTime,
                                               const AnalyticsParameters& extra) {
    LogEvent(Standard::LevelEnd, With(LevelParameters(levelName, 1, playTime), extra));
}
void AnalyticsManager::TrackLevelQuitEvent(const std::string& levelName, double playTime,
                                           const AnalyticsParameters& extra) {
    LogEvent("level_quit", With(LevelParameters(levelName, 1, playTime), extra));
}
void AnalyticsManager::TrackLevelFailedEvent(const std::string& levelName, double playTime,
                                             const AnalyticsParameters& extra) {
    LogEvent("level_failed", With(LevelParameters(levelName, 0, playTime), extra));
}

void AnalyticsManager::TrackLevelUpEvent(int level) {
    if (IsBatchMode())
        return;
    LogEvent(Standard::LevelUp, AnalyticsParameters{{Standard::Level, std::int64_t{level}}});
}

void AnalyticsManager::TrackUnlock(const std::string& unlockableID, const std::string& sourceName) {
    LogEvent("unlock", AnalyticsParameters{{"unlockable_id", unlockableID}, {SOURCE_NAME, sourceName}});
}

void AnalyticsManager::TrackEventJoinEvent(std::int64_t eventId) {
    LogEvent("eventJoin", AnalyticsParameters{{PARAM_ID, eventId}});
}
void AnalyticsManager::TrackEventEndEvent(std::int64_t eventId) {
    LogEvent("eventEnd", AnalyticsParameters{{PARAM_ID, eventId}});
}

void AnalyticsManager::TrackScreenView(const std::string& screenClass,
                                       const std::optional<std::string>& screenName) {
    // Returns before the screen is stored, so in batch mode LastScreenClass keeps its earlier
    // value.
    if (IsBatchMode())
        return;
    // Stored before logging, so whatever asks for LastScreenClass while this event is being logged
    // already gets the new screen.
    State().lastScreenClass = screenClass;
    LogEvent(Standard::ScreenView,
             AnalyticsParameters{{SCREEN_CLASS_PARAM, screenClass},
                                 {SCREEN_NAME_PARAM, screenName.value_or(screenClass)}});
}

// Leaves the last screen class alone: opening a popup does not count as a screen change.
void AnalyticsManager::TrackPopupOpen(const std::string& popupClass,
                                      const std::optional<std::string>& popupName) {
    LogEvent("popup_open", AnalyticsParameters{{POPUP_CLASS_PARAM, popupClass},
                                               {POPUP_NAME_PARAM, popupName.value_or(popupClass)}});
}

void AnalyticsManager::TrackConsentedToTracking() { LogEvent("tracking_consented"); }

void AnalyticsManager::TrackForDebug(const std::string& eventName,
                                     const std::optional<AnalyticsParameters>& parameters) {
    LogEvent("debug_" + eventName, parameters);
    Log::Info("Analytics debug event: " + eventName);
}

void AnalyticsManager::TrackNotifAuthorizationRequestStart(int id, const std::string& placement) {
    LogEvent("notifAuthorizationRequestStart",
             AnalyticsParameters{{PARAM_ID, std::int64_t{id}}, {ELEMENT_NAME_PARAM, placement}});
}

void AnalyticsManager::TrackNotifAuthorizationRequestEnd(int id, const std::string& placement,
                                                         const std::string& result) {
    LogEvent("notifAuthorizationRequestEnd",
             AnalyticsParameters{
                 {"result", result}, {PARAM_ID, std::int64_t{id}}, {ELEMENT_NAME_PARAM, placement}});
}

void AnalyticsManager::TrackNotifAuthorizationChangeTo(bool hasAuthorization, const std::string& source) {
    // The std::string around the first literal is needed, because two character pointers cannot be
    // added. The results are "notif_authorization_to_enable" and "notif_authorization_to_disable".
    LogEvent(std::string("notif_authorization_to_") + (hasAuthorization ? "enable" : "disable"),
             AnalyticsParameters{{ELEMENT_NAME_PARAM, source}});
}

void AnalyticsManager::TrackGamePlayedEvent(int endedGameCount) {
    // A count of 100 still sends "game_100_played", while 101 sends nothing.
    if (endedGameCount > MAX_GAME_PLAYED_COUNT)
        return;
    LogEvent("game_" + std::to_string(endedGameCount) + "_played");
}

void AnalyticsManager::TrackLocalNotifOpen(const std::string& notificationId,
                                           const std::string& scheduledDateTime) {
    LogEvent("notification_open_local",
             AnalyticsParameters{{"message_name", notificationId}, {ELEMENT_NAME_PARAM, scheduledDateTime}});
}

void AnalyticsManager::TrackLocalNotifReceive(const std::string& notificationId,
                                              const std::string& scheduledDateTime) {
    LogEvent("notification_receive_local",
             AnalyticsParameters{{"message_name", notificationId}, {ELEMENT_NAME_PARAM, scheduledDateTime}});
}

void AnalyticsManager::TrackResourceSourcingEvent(const std::string& currency, float amount,
                                                  const std::string& sourceType,
                                                  const std::string& sourceName) {
    if (IsBatchMode())
        return;
    AddToSum(State().sourcing, currency, amount, sourceType, sourceName, &FlushSourcing,
             State().flushSourcingDebounced);
}

void AnalyticsManager::TrackResourceSinkingEvent(const std::string& currency, float amount,
                                                 const std::string& sinkType, const std::string& sinkName) {
    if (IsBatchMode())
        return;
    AddToSum(State().sinking, currency, amount, sinkType, sinkName, &FlushSinking,
             State().flushSinkingDebounced);
}

void AnalyticsManager::TrackRetention(const DaysSinceFirstOpenEstimator& estimator) {
    DateTime firstOpen;
    // The saved date is used when there is one, so the estimate is made once and later calls count
    // from the same moment.
    if (!SaveManager::TryGetObject(FIRST_OPEN_DATE_KEY, firstOpen)) {
        if (!estimator) {
            throw Engine::Exception(
                "First open date not found and no estimator provided. Action: check that TrackRetention is "
                "called early with an estimator.");
        }
        // An estimate of 5 sets the first open five days back, and this same call then reports
        // days 1 to 5 at once. An estimate of 0 means the first open is now and reports nothing
        // yet.
        firstOpen = DateTime::Now().AddDays(-estimator());
        SaveManager::SetObject(FIRST_OPEN_DATE_KEY, firstOpen);
    }
    // Read after the date has been set, so a date estimated just above lies its full number of
    // days back, and the last of those days is included.
    const DateTime now = DateTime::Now();
    for (int day = 1; day <= RETENTION_DAYS; ++day) {
        // Days are counted in full from the moment of the first open, not by calendar date. Opened
        // three and a half days ago, days 1 to 3 pass and day 4 ends the loop; later days lie
        // further ahead, so stopping is enough.
        if (firstOpen.AddDays(day) > now)
            break;
        const std::string key = DAY_SINCE_FIRST_OPEN_KEY + std::to_string(day);
        // Skips rather than stops, so a day missed because the game was not started is caught up
        // on the next call.
        if (SaveManager::GetBool(key, false))
            continue;
        // The flag is set before the event is logged, so a day is not reported again if logging
        // throws. The price is that such a day is lost.
        SaveManager::SetBool(key, true);
        LogEvent("day_" + std::to_string(day) + "_since_first_open",
                 AnalyticsParameters{{"first_open_date_utc", UtcText(firstOpen)}});
    }
}

void AnalyticsManager::TrackAdError(AdAction action, AdType adType, const std::string& sdkName,
                                    const std::string& placement, const std::string& errorCode,
                                    const std::string& errorMessage, int mediatedNetworkErrorCode,
                                    const std::string& mediatedNetworkErrorMessage,
                                    const std::string& loadFailureInfo, const std::string& waterfallInfo) {
    // The action is tested first, so an ignored action does not use up the single report.
    if (action != AdAction::FailedShow || State().alreadyTrackedFailedAdShow)
        return;
    State().alreadyTrackedFailedAdShow = true;
    // The name becomes "ad_FailedShow", as no other action gets this far. The ad type is wrapped
    // in a std::string because a bare character pointer may turn into the bool alternative under
    // older variant rules.
    LogEvent(std::string("ad_") + ToString(action),
             AnalyticsParameters{{"ad_type", std::string(ToString(adType))},
                                 {"ad_sdk_name", sdkName},
                                 {"ad_placement", placement},
                                 {"error_code", errorCode},
                                 {"error_message", errorMessage},
                                 {"mediated_network_error_code", std::int64_t{mediatedNetworkErrorCode}},
                                 {"mediated_network_error_message", mediatedNetworkErrorMessage},
                                 {"ad_load_failure_info", loadFailureInfo},
                                 {"ad_waterfall", waterfallInfo}});
}

void AnalyticsManager::TrackAdRevenue(const std::string& platform, const std::string& source,
                                      const std::string& unitName, const std::string& format, double revenue,
                                      const std::string& currency, const std::string& placement) {
    // The revenue is sent twice, under the standard "value" and under "ad_revenue", both as a
    // double and without rounding.
    LogEvent(Standard::AdImpression, AnalyticsParameters{{Standard::AdPlatform, platform},
                                                         {Standard::AdSource, source},
                                                         {Standard::AdUnitName, unitName},
                                                         {Standard::AdFormat, format},
                                                         {Standard::Value, revenue},
                                                         {Standard::Currency, currency},
                                                         {"ad_placement", placement},
                                                         {"ad_revenue", revenue}});
}

void AnalyticsManager::TrackAdEvent(AdAction action, AdType, const std::string&, const std::string&) {
    if (action == AdAction::FailedShow)
        Log::Warning("Noop - Use TrackAdError instead");
}

void AnalyticsManager::TrackPurchase(const PurchasedProduct& product) {
    // With the default rounding mode 4.99 becomes 5, 2.5 becomes 2 and 3.5 becomes 4. Both reports
    // use this one number, so they agree.
    const auto price = static_cast<std::int64_t>(std::nearbyint(product.localizedPrice)); // ties to even
    const std::string itemType = product.id == "remove_ads" ? "remove_ads" : "currency_pack";
    const std::string backOffice = Platform::NetworkSettings::GetString("backOfficeUrl");
    // With no address configured the back office report is skipped, but the attribution report
    // below still follows.
    if (!backOffice.empty()) {
        Form form{{"gameId", Platform::AppInfo::ProductName()},
                  {"localizedTitle", product.localizedTitle},
                  {"localizedDescription", product.localizedDescription},
                  {"itemType", itemType},
                  {"itemId", product.id},
                  {"transactionId", product.transactionId},
                  {"currency", product.isoCurrencyCode},
                  {"price", std::to_string(price)},
                  {"receipt", product.receipt}};
        // The request is not awaited, so the purchase flow does not wait for an answer. This catch
        // covers what is thrown while building and starting the request.
        try {
            Request::Post(
                backOffice + "/purchases?identifier=" + Platform::UrlEscape(Platform::AppInfo::Identifier()),
                form)
                .Forget();
        } catch (const std::exception& e) {
            Log::Info(std::string("Purchase report not sent: ") + e.what());
        }
    }
    auto& attribution = Platform::AttributionService::Instance();
    // Checked after the back office post, so stopping attribution does not hold that report back.
    if (attribution.IsStopped())
        return;
    // The purchase is already complete at this point, so a failing report is logged and goes no
    // further. All values are passed as text, the price included.
    try {
        attribution.LogEvent("af_purchase", {{"af_revenue", std::to_string(price)},
                                             {"af_currency", product.isoCurrencyCode},
                                             {"af_quantity", "1"},
                                             {"af_content_id", product.id},
                                             {"af_order_id", product.transactionId},
                                             {"af_receipt_id", product.receipt}});
    } catch (const std::exception&) {
        Log::Info("Failed to send event af_purchase to the attribution service");
    }
}

} // namespace Quorvanel::Common
