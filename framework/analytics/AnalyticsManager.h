/*
 * Puts the reporting of player activity behind static methods, so callers need no instance and
 * share one set of state. The Track methods build an event name and an ordered parameter list for
 * LogEvent, with exceptions: currency amounts are added up first, TrackAdEvent sends nothing, and
 * TrackPurchase reports straight to the back office and the attribution service. The function
 * types let other layers supply global parameters, the top popup and configuration names without
 * this header depending on them. Contextual parameters are set and cleared under an object's
 * address. TrackRetention needs an estimator until a first-open date has been saved.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/timing/DateTime.h"

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Quorvanel::Common {

// One analytics parameter value. `float` is kept apart from `double`: the social network's value to
// sum is read only from a single-precision value. A null value goes out as the integer 0, a
// date-time as its text.
using AnalyticsValue = std::variant<bool, std::int64_t, float, double, std::string, DateTime, std::nullptr_t>;
// Entries keep the order they were first set in; setting a name again replaces its value in place.
using AnalyticsParameters = nlohmann::ordered_map<std::string, AnalyticsValue>;

// A value as the sinks and the overlay print it: booleans as "True"/"False", numbers as written,
// a date-time as "yyyy-MM-dd HH:mm:ss", null as the empty text.
std::string AnalyticsValueText(const AnalyticsValue& value);

// ToString turns these into text, and TrackAdError puts that text into its event name, so renaming
// one there changes what is reported. A new enumerator needs its own case in ToString, or it comes
// out as "Unknown".
enum class AdAction { Clicked = 0, Show = 1, FailedShow = 2, RewardReceived = 3, Request = 4, Loaded = 5 };
enum class AdType { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

// The one door through which every analytics event leaves: the name rule, global, contextual and
// event parameters merged (event over contextual over global), the current screen and popup, and
// three sinks in order (analytics service, social network, attribution). Testers reach no sink.
class AnalyticsManager {
public:
    // Names built from parts count as a whole: TrackForDebug prepends the six characters of
    // "debug_", which leaves 34 for the caller's part.
    static constexpr std::size_t MAX_EVENT_NAME_LENGTH = 40;
    // An event's own parameters are not the total, because global and contextual ones are merged
    // in. TrackAdError already brings nine of its own.
    static constexpr std::size_t MAX_EVENT_PARAMETERS_SOFT_LIMIT = 22;
    static constexpr std::size_t MAX_EVENT_PARAMETERS_HARD_LIMIT = 25;
    static constexpr const char* ANALYTICS_DISABLED_KEY = "analytics_disabled";
    static constexpr const char* DEBUG_ENABLE_KEY = "analytics_debug_enabled";
    static constexpr const char* FROM_NOW_ON_EVENT_SUFFIX = "_from_now_on";
    // Ends in the same text as FROM_NOW_ON_EVENT_SUFFIX but spells it out, so a change to the
    // suffix has to be made here too.
    static constexpr const char* CONFIGURATIONS_EVENT_NAME = "configurations_from_now_on";
    static constexpr const char* SCREEN_CLASS_PARAM = "screen_class";
    static constexpr const char* SCREEN_NAME_PARAM = "screen_name";
    static constexpr const char* POPUP_CLASS_PARAM = "popup_class";
    static constexpr const char* POPUP_NAME_PARAM = "popup_name";
    static constexpr const char* GAME_PLAYED_EVENT_NAME_TEMPLATE = "game_{count}_played";
    static constexpr const char* UI_INTERACTION_EVENT = "ui_interaction";
    static constexpr const char* ELEMENT_NAME_PARAM = "element_name";
    static constexpr const char* TUTORIAL_STEP_PARAM = "tutorial_step";
    static constexpr const char* PLAY_TIME_PARAM = "play_time";
    static constexpr const char* SOURCE_NAME = "source_name";
    static constexpr const char* PARAM_ID = "event_param_id";
    // The debounce time for the earned and spent currency sums. A longer time joins more amounts
    // into one event but keeps them longer in memory, where they have not been logged yet.
    static constexpr int RESOURCE_FLUSH_MILLISECONDS = 300;

    // The analytics service's standard events and parameters.
    struct Standard {
        static constexpr const char* TutorialBegin = "tutorial_begin";
        static constexpr const char* TutorialComplete = "tutorial_complete";
        static constexpr const char* LevelStart = "level_start";
        static constexpr const char* LevelEnd = "level_end";
        static constexpr const char* LevelUp = "level_up";
        static constexpr const char* ScreenView = "screen_view";
        static constexpr const char* SelectContent = "select_content";
        static constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
        static constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
        static constexpr const char* UnlockAchievement = "unlock_achievement";
        static constexpr const char* AdImpression = "ad_impression";
        static constexpr const char* LevelName = "level_name";
        static constexpr const char* Level = "level";
        // Sent as the integer 1 or 0, not as a boolean, which would be printed as "True" or
        // "False".
        static constexpr const char* Success = "success";
        // Carries a float for currency sums and a double for ad revenue, and the two are different
        // alternatives of AnalyticsValue.
        static constexpr const char* Value = "value";
        static constexpr const char* Currency = "currency";
        static constexpr const char* VirtualCurrencyName = "virtual_currency_name";
        static constexpr const char* Content = "content";
        static constexpr const char* ContentType = "content_type";
        static constexpr const char* ItemId = "item_id";
        static constexpr const char* AdPlatform = "ad_platform";
        static constexpr const char* AdSource = "ad_source";
        static constexpr const char* AdUnitName = "ad_unit_name";
        static constexpr const char* AdFormat = "ad_format";
    };

    using GlobalParametersFunction = std::function<std::optional<AnalyticsParameters>()>;
    // The popup on top of the UI root as (class, name), when there is one; installed by the UI layer.
    using TopPopupFunction = std::function<std::optional<std::pair<std::string, std::string>>()>;
    // Remote-config key to the name of the downloadable configuration last parsed for it.
    using ConfigurationNamesFunction = std::function<std::map<std::string, std::string>()>;
    using DaysSinceFirstOpenEstimator = std::function<int()>;

    // What the purchase code knows of a completed store purchase.
    struct PurchasedProduct {
        // Compared exactly with "remove_ads" to choose the reported item type; every other id, the
        // empty one included, counts as a currency pack.
        std::string id;
        std::string isoCurrencyCode;
        // In units of isoCurrencyCode. Both purchase reports carry it rounded to a whole number,
        // so 4.99 is sent as 5.
        double localizedPrice = 0;
        // The title and the description go to the back office and not to the attribution service.
        std::string localizedTitle;
        std::string localizedDescription;
        // Sent with the receipt to both receivers, which lets the two reports of one purchase be
        // matched.
        std::string transactionId;
        std::string receipt;
    };

    // ---- pipeline -------------------------------------------------------------------------------
    static Engine::Task<void> Initialize(GlobalParametersFunction getGlobalParameters);
    static bool EventSubmissionIsActive();
    static void SetEventSubmissionIsActive(bool active);
    // Hands out the private event through its EventSource type, so callers see just that
    // interface. The reference stays valid for the whole run because the event is a static member.
    static Engine::EventSource<>& EventSubmissionIsActiveUpdated() { return eventSubmissionIsActiveUpdated_; }
    static bool DebugIsActive();
    static void SetDebugIsActive(bool active);

    // The context is an untyped address, so it can serve as an identity but not be read through.
    // Clear with the same pointer that was used here: under multiple inheritance, converting
    // through another base class can give a different address for the same object.
    static void SetContextualParameters(const void* objectContext, AnalyticsParameters contextualParameters);
    static void SetContextualParameters(AnalyticsParameters contextualParameters);
    static void ClearContextualParameters(const void* objectContext);
    static void ClearContextualParameters();

    // Leaving the parameters out passes an empty optional, which differs from passing an empty
    // list, though neither brings any parameters of the event's own.
    static void LogEvent(const std::string& eventName,
                         const std::optional<AnalyticsParameters>& parameters = std::nullopt);
    static bool CheckNameSyntax(const std::string& name);
    static bool IsValidEventName(const std::string& name); // the rule without the error line

    static void SetInventoryItemValue(const std::string& itemName, const std::string& itemValue);
    static void SetGameSettingValue(const std::string& settingName, const std::string& settingValue);
    static void SetGamesCompletedPerGameMode(const std::map<std::string, int>& countsByGameMode);
    static void SetRequestedRewardedAdsAmount(int count);
    static std::string LevelNameParam() { return Standard::LevelName; }

    static void SetTopPopupFunction(TopPopupFunction function);
    static void SetConfigurationNamesFunction(ConfigurationNamesFunction function);

    // ---- trackers -------------------------------------------------------------------------------
    static void TrackDesignEvent(const std::string& eventName,
                                 const AnalyticsParameters& extraParameters = {});
    // An extra parameter called "element_name" replaces the elementName argument, since extras are
    // merged last.
    static void TrackUIInteraction(const std::string& elementName,
                                   const std::optional<AnalyticsParameters>& extraParameters = std::nullopt);
    // With two strings this overload is chosen and the first one is the context, not the element.
    // Swapping them compiles and reports the wrong element.
    static void TrackUIInteraction(const std::string& elementContextName, const std::string& elementName);
    static void TrackContentSelectEvent(const std::string& contentType, const std::string& itemId);
    static void TrackTutorialStartEvent();
    static void TrackTutorialStepStartEvent(int step);
    static void TrackTutorialStepCompleteEvent(int step);
    // The same with a step's name ("1_0_intro").
    static void TrackTutorialStepStartEvent(const std::string& step);
    static void TrackTutorialStepCompleteEvent(const std::string& step);
    static void TrackTutorialCompleteEvent();
    static void TrackLevelStartEvent(const std::string& levelName, const AnalyticsParameters& extra = {});
    // The play time goes out exactly as given, so callers have to agree on one unit across the
    // suspended, complete, quit and failed events.
    static void TrackLevelSuspendedEvent(const std::string& levelName, double playTime,
                                         const AnalyticsParameters& extra = {});
    static void TrackLevelResumeEvent(const std::string& levelName, const AnalyticsParameters& extra = {});
    static void TrackLevelCompleteEvent(const std::string& levelName, double playTime,
                                        const AnalyticsParameters& extra = {});
    static void TrackLevelQuitEvent(const std::string& levelName, double playTime,
                                    const AnalyticsParameters& extra = {});
    static void TrackLevelFailedEvent(const std::string& levelName, double playTime,
                                      const AnalyticsParameters& extra = {});
    static void TrackLevelUpEvent(int level);
    static void TrackUnlock(const std::string& unlockableID, const std::string& sourceName);
    static void TrackEventJoinEvent(std::int64_t eventId);
    static void TrackEventEndEvent(std::int64_t eventId);
    // Without a screen name the class is sent as the name too, so both parameters are present in
    // either case. Outside batch mode this also updates LastScreenClass.
    static void TrackScreenView(const std::string& screenClass,
                                const std::optional<std::string>& screenName = std::nullopt);
    static void TrackPopupOpen(const std::string& popupClass,
                               const std::optional<std::string>& popupName = std::nullopt);
    static void TrackConsentedToTracking();
    // Prefixes the name with "debug_" and also writes it to the log, so these events stay apart
    // from the regular ones.
    static void TrackForDebug(const std::string& eventName,
                              const std::optional<AnalyticsParameters>& parameters = std::nullopt);
    static void TrackNotifAuthorizationRequestStart(int id, const std::string& placement);
    static void TrackNotifAuthorizationRequestEnd(int id, const std::string& placement,
                                                  const std::string& result);
    static void TrackNotifAuthorizationChangeTo(bool hasAuthorization, const std::string& source);
    // Counts above 100 are dropped. Each count makes its own event name, so the cap also bounds
    // how many names can arise.
    static void TrackGamePlayedEvent(int endedGameCount);
    static void TrackLocalNotifOpen(const std::string& notificationId, const std::string& scheduledDateTime);
    static void TrackLocalNotifReceive(const std::string& notificationId,
                                       const std::string& scheduledDateTime);
    // Does not log at once. Calls in a row with the same currency, type and name are added up, and
    // a different one of the three sends the earlier sum first. Sourcing and sinking keep separate
    // sums, so gains and costs do not cancel out.
    static void TrackResourceSourcingEvent(const std::string& currency, float amount,
                                           const std::string& sourceType, const std::string& sourceName);
    static void TrackResourceSinkingEvent(const std::string& currency, float amount,
                                          const std::string& sinkType, const std::string& sinkName);
    // Can be called on each start, since days already reported are remembered in the save. Throws
    // Engine::Exception when no first-open date is saved and the estimator is empty; with a saved
    // date the estimator is not called.
    static void TrackRetention(const DaysSinceFirstOpenEstimator& estimator);
    // Reports a FailedShow action, and just the first one until the trackers are reset. Other
    // actions are ignored without a log line.
    static void TrackAdError(AdAction action, AdType adType, const std::string& sdkName,
                             const std::string& placement, const std::string& errorCode,
                             const std::string& errorMessage, int mediatedNetworkErrorCode,
                             const std::string& mediatedNetworkErrorMessage,
                             const std::string& loadFailureInfo, const std::string& waterfallInfo);
    static void TrackAdRevenue(const std::string& platform, const std::string& source,
                               const std::string& unitName, const std::string& format, double revenue,
                               const std::string& currency, const std::string& placement);
    // Sends no event for any action. For FailedShow it logs a warning that points to TrackAdError.
    static void TrackAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                             const std::string& placement);
    // Does not go through LogEvent, so the name rule and the merged parameters play no part here.
    // Exceptions derived from std::exception that arise while sending are logged instead of
    // reaching the purchase code.
    static void TrackPurchase(const PurchasedProduct& product);

    // Empty until the first TrackScreenView outside batch mode. The reference is to the live
    // string, so copy it if the value must survive the next screen change.
    static const std::string& LastScreenClass();

    static void ResetForTests();

private:
    // Declared inline so that this header can define it and all files including it still share one
    // event.
    static inline Engine::Event<> eventSubmissionIsActiveUpdated_;
};

// Both overloads return string literals: not null, valid for the whole run and not to be freed.
const char* ToString(AdAction action);
const char* ToString(AdType type);

} // namespace Quorvanel::Common
