/*
 * Plans notifications when the app leaves the foreground and settles the account when it comes
 * back. A pass gives each slot at most one config and saves two records: the states with their
 * scheduled dates, and the data text per ID. The next OnAppEnter cancels what is left, matches an
 * opened notification against those texts and turns the dates into displayed and opened counts,
 * which then weigh in the ranking of later passes. OnAppEnter and ScheduleNotifications do nothing
 * useful until Initialize has set the state to Initialized. An accepted notification waits in
 * memory until a caller takes it.
 */
#include "game/app/NotifsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/app/LocalNotifConfigBase.h"
#include "game/app/LocalNotifsSettings.h"
#include "platform/Preferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

using ScheduledDatas = std::map<std::string, std::string>;

// The reference does not own the manager, its scene object does. The registration is a function
// static, so it happens once, on first use.
Engine::WeakRef<NotifsManager>& Live() {
    static Engine::WeakRef<NotifsManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&NotifsManager::ResetForTests);
    return instance;
}

Platform::LocalNotificationService& Service() { return Platform::LocalNotificationService::Current(); }

Platform::LocalDateTime ToLocal(const Common::DateTime& dateTime) {
    return Platform::LocalDateTime{dateTime.Year(), dateTime.Month(),  dateTime.Day(),
                                   dateTime.Hour(), dateTime.Minute(), dateTime.Second()};
}

ScheduledDatas ReadScheduledDatas() {
    ScheduledDatas datas;
    Common::SaveManager::TryGetObject(NotifsManager::NOTIF_SCHEDULED_DATAS_SAVE_KEY, datas);
    return datas;
}

// The feature serves as the channel's id too, which TryGetValidNotif relies on when it looks up a
// config's Feature() among the channels.
Platform::NotificationChannel ChannelOf(const std::string& feature) {
    Platform::NotificationChannel channel;
    channel.id = feature;
    channel.name = feature;
    channel.description = "Channel relative to " + feature + " notifications";
    return channel;
}

std::string Describe(const std::vector<Platform::NotificationChannel>& channels) {
    std::string text;
    for (const auto& channel : channels) {
        text += (text.empty() ? "" : ", ") +
                fmt::format("{0} ({1}, {2}, {3}, {4})", channel.id, channel.enabled ? "True" : "False",
                            channel.importance, channel.canBypassDnd ? "True" : "False",
                            channel.canShowBadge ? "True" : "False");
    }
    return text;
}

} // namespace

NotifsManager* NotifsManager::CreateInstance() {
    if (NotifsManager* previous = Live().Get()) {
        Common::Log::Warning(
            "You're creating 2 instances of NotifsManager. Deleting previous to prevent conflict. Action: "
            "Use "
            "TryGetInstance instead of creating another instance.");
        Engine::SceneObject::Destroy(&previous->Owner());
        // Emptied before the new manager is stored. OnDestroy clears the reference only if it
        // still points to the manager being destroyed, so a late destruction of the old one cannot
        // erase its successor.
        Live() = Engine::WeakRef<NotifsManager>();
    }
    auto* host = Engine::SceneObject::Create(OBJECT_NAME);
    host->DontDestroyOnLoad();
    auto* manager = host->AddComponent<NotifsManager>();
    Live() = Engine::WeakRef<NotifsManager>(manager);
    return manager;
}

bool NotifsManager::TryGetInstance(NotifsManager*& instance) {
    instance = Live().Get();
    if (instance != nullptr && instance->IsDestroying())
        instance = nullptr;
    return instance != nullptr;
}

void NotifsManager::ResetForTests() { Live() = Engine::WeakRef<NotifsManager>(); }

Engine::Task<void> NotifsManager::Initialize() {
    if (state_ != Common::InitializationState::None) {
        Common::Log::Warning(
            "Trying to initialize twice, skipping this call. Action: Ensure Initialize is called only one "
            "time");
        co_return;
    }
    state_ = Common::InitializationState::IsInitializing;
    // The component can be destroyed while the settings load, so after the wait its members are
    // touched only if this reference still holds.
    Engine::WeakRef<NotifsManager> self(this);
    try {
        co_await LocalNotifsSettings::Instance().Initialize();
    } catch (...) {
        // Back to None so that a failed load can be tried again; the check at the top would
        // otherwise refuse the next call.
        if (self)
            state_ = Common::InitializationState::None;
        throw;
    }
    if (!self)
        co_return;
    // Configs can share a feature, and each feature is kept once in order of first appearance: A,
    // B, A registers two channels besides the default one.
    std::vector<std::string> features;
    for (const auto& config : LocalNotifsSettings::Instance().NotifConfigs()) {
        const std::string feature = config->Feature();
        if (std::find(features.begin(), features.end(), feature) == features.end())
            features.push_back(feature);
    }
    Platform::NotificationChannel defaultChannel = ChannelOf(DEFAULT_CHANNEL);
    Service().Initialize(defaultChannel);
    for (const auto& feature : features)
        Service().RegisterChannel(ChannelOf(feature));
    // Read back after the registration, so the list can hold the new channels with their enabled
    // state; a config whose channel is not in it gets no slot.
    androidChannels_ = Service().GetChannels();
    Common::Log::Info("Channels: " + Describe(androidChannels_));
    TrackHasAutorizationChangeIfNecessary(HasAuthorization(), "None");
    UpdateAnalyticsGameSetting();
    // A restored save store brings its own states: the copy in memory follows it.
    saveResetSubscription_ = Common::SaveManager::OnReset().Subscribe([this] {
        // Emptied first, so that a store without states does not leave the old ones behind.
        notifIDsToSaves_.clear();
        Common::SaveManager::TryGetObject(NOTIF_STATES_SAVE_KEY, notifIDsToSaves_);
    });
    // Must come before OnAppEnter, which returns at once in any other state and would leave the
    // return uncounted.
    state_ = Common::InitializationState::Initialized;
    OnAppEnter();
    StartMissionWatch();
}

bool NotifsManager::HasAuthorization() const {
    return Service().PermissionStatus() == Platform::NotificationPermission::Granted;
}

bool NotifsManager::NotificationsAreEnabledInAppSettings() {
    return Common::SaveManager::GetBool(NOTIF_ENABLED_IN_APP_SETTINGS_KEY, true);
}

void NotifsManager::SetNotificationsAreEnabledInAppSettings(bool enabled) {
    Common::SaveManager::SetBool(NOTIF_ENABLED_IN_APP_SETTINGS_KEY, enabled);
    NotifsManager* manager = nullptr;
    if (TryGetInstance(manager))
        manager->UpdateAnalyticsGameSetting();
}

bool NotifsManager::NotificationsAreEnabledAndAuthorized() const {
    return NotificationsAreEnabledInAppSettings() && HasAuthorization();
}

// The result tells a device with nothing saved from one with a saved refusal; value is false in
// both cases.
bool NotifsManager::TryGetSavedHasAuthorization(bool& value) {
    auto& preferences = Platform::Preferences::Shared();
    if (!preferences.HasKey(HAS_AUTHORIZATION_PREFERENCE_KEY)) {
        value = false;
        return false;
    }
    value = preferences.GetInt(HAS_AUTHORIZATION_PREFERENCE_KEY) == 1;
    return true;
}

void NotifsManager::TrackHasAutorizationChangeIfNecessary(bool hasAuthorization, const std::string& source) {
    bool saved = false;
    // With nothing saved, the first answer counts as a change, even a refusal. After that only a
    // flip passes: granted, granted, refused is tracked twice.
    if (TryGetSavedHasAuthorization(saved) && saved == hasAuthorization)
        return;
    auto& preferences = Platform::Preferences::Shared();
    preferences.SetInt(HAS_AUTHORIZATION_PREFERENCE_KEY, hasAuthorization ? 1 : 0);
    preferences.Save();
    Common::AnalyticsManager::TrackNotifAuthorizationChangeTo(hasAuthorization, source);
}

void NotifsManager::UpdateAnalyticsGameSetting() const {
    Common::AnalyticsManager::SetGameSettingValue("notifEnabledAuthorized",
                                                  HasAuthorization() ? "True" : "False");
}

void NotifsManager::OnAppEnter() {
    if (state_ != Common::InitializationState::Initialized)
        return;
    const Common::DateTime now = Common::DateTimeNowProvider::GetNow()();
    const auto opened = Service().TakeLastRespondedNotification();
    Service().CancelAllScheduled();
    Service().CancelAllDelivered();
    // Must run before CountReturn, which credits the open to the ID this call leaves in
    // openedIDToCount_.
    ReadOpenedNotification(opened);
    CountReturn(now);
    Common::Log::Info("States: " + Engine::Excerpt(Common::SaveManager::GetString(NOTIF_STATES_SAVE_KEY)));
}

void NotifsManager::ReadOpenedNotification(const std::optional<Platform::LocalNotification>& opened) {
    // Without this, the ID of an earlier return could be credited with a second open.
    openedIDToCount_.clear();
    // What was scheduled at the last pause is all cancelled now: nothing of it can be opened later.
    const ScheduledDatas scheduled = ReadScheduledDatas();
    // The local copy serves the comparison below. The saved one is emptied at once, so a scheduled
    // text can vouch for one return only.
    Common::SaveManager::SetObject(NOTIF_SCHEDULED_DATAS_SAVE_KEY, ScheduledDatas{});
    if (!opened) {
        Common::Log::Info("No last responded notification");
        return;
    }
    NotifData data;
    try {
        data = NotifData::Parse(opened->data);
    } catch (...) {
        Common::Log::Exception(
            Engine::Exception("Failed to get NotifData from openedNotification. Data: " + opened->data,
                              std::current_exception()));
        return;
    }
    // Kept even if the test below rejects the notification: this member reports what was read,
    // openedNotifToHonour_ what may be acted on.
    lastOpenedNotifData_ = data;
    const auto found = scheduled.find(data.ID);
    // The ID alone is not enough. The whole texts are compared, so a known ID with other rewards
    // in its data does not match.
    const bool wasScheduled = found != scheduled.end() && found->second == opened->data;
    const bool debugNotification =
        data.ID == TEST_NOTIF_ID && (Common::QA::IsTester() || Common::CheatButton::CheatIsActive());
    if (!wasScheduled && !debugNotification) {
        Common::Log::Warning("The opened notification " + data.ID +
                             " is not one the game scheduled; its rewards and redirection are ignored");
        openedNotifToHonour_.reset();
        return;
    }
    openedNotifToHonour_ = data;
    openedIDToCount_ = data.ID;
}

void NotifsManager::CountReturn(const Common::DateTime& now) {
    previousDisplayedIDs_.clear();
    LocalNotifSaves stored;
    if (!Common::SaveManager::TryGetObject(NOTIF_STATES_SAVE_KEY, stored)) {
        notifIDsToSaves_.clear();
        return;
    }
    notifIDsToSaves_ = std::move(stored);
    // Take a state with 2 displayed, 0 opened and a date of 10:00. A return at 12:00 gives 3 and
    // 0, or 3 and 1 if this notification was the one opened; an ordinary return at 09:00 leaves
    // both counts as they were.
    for (auto& [id, save] : notifIDsToSaves_) {
        if (!save.ScheduledDateTimeOnLastActivity)
            continue;
        const Common::DateTime scheduled = *save.ScheduledDateTimeOnLastActivity;
        if (scheduled < now) {
            ++save.DisplayedCount;
            // TryGetValidNotif skips these IDs, so a config that has just come due sits out until
            // a later return rebuilds the set.
            previousDisplayedIDs_.insert(id);
            Common::AnalyticsManager::TrackLocalNotifReceive(id, scheduled.ToIsoString());
        }
        if (!openedIDToCount_.empty() && id == openedIDToCount_) {
            ++save.OpenedCount;
            Common::AnalyticsManager::TrackLocalNotifOpen(id, scheduled.ToIsoString());
        }
        // Settles the date once, or the next return would count it again. A date still ahead goes
        // too, because OnAppEnter has cancelled its notification.
        save.ScheduledDateTimeOnLastActivity.reset();
    }
    Common::SaveManager::SetObject(NOTIF_STATES_SAVE_KEY, notifIDsToSaves_);
}

bool NotifsManager::TryTakeOpenedNotifToHonour(NotifData& data) {
    if (!openedNotifToHonour_)
        return false;
    data = *openedNotifToHonour_;
    // Cleared on handing out, so a second call cannot lead to the same rewards being granted
    // twice.
    openedNotifToHonour_.reset();
    return true;
}

bool NotifsManager::TryTakeNotificationToHonour(NotifData& data) {
    NotifsManager* manager = nullptr;
    return TryGetInstance(manager) &&
           manager->GetInitializationState() == Common::InitializationState::Initialized &&
           manager->TryTakeOpenedNotifToHonour(data);
}

Engine::Task<void> NotifsManager::HonourOpenedNotification(Redirector redirect) {
    NotifData data;
    if (TryTakeNotificationToHonour(data))
        co_await Honour(std::move(data), std::move(redirect));
}

// Both arguments are taken by value because the coroutine can suspend during the claim, and data
// is still needed afterwards for the error text.
Engine::Task<void> NotifsManager::Honour(NotifData data, Redirector redirect) {
    if (data.Redirection && redirect)
        redirect(*data.Redirection);
    else if (data.Redirection)
        Common::Log::Info("The opened notification " + data.ID + " redirects to " + data.Redirection->screen +
                          ", which this version does not open yet");
    if (!data.Rewards || data.Rewards->empty())
        co_return;
    auto& rewards = Common::RewardsManager::Instance();
    if (rewards.GetInitializationState() != Common::InitializationState::Initialized) {
        Common::Log::Error("The rewards of the opened notification " + data.ID +
                           " cannot be granted: the rewards are not initialized");
        co_return;
    }
    try {
        co_await rewards.ClaimThenDisplay(rewards.ParseRewards(*data.Rewards), "notif", "notif_" + data.ID,
                                          false, nullptr, false);
    } catch (...) {
        // The failure stops here, so the awaiting caller goes on. The notification was taken
        // before, and is not offered again.
        Common::Log::Exception(
            Engine::Exception("The rewards of the opened notification " + data.ID + " could not be granted",
                              std::current_exception()));
    }
}

void NotifsManager::ScheduleNotifications() {
    if (state_ != Common::InitializationState::Initialized) {
        Common::Log::Warning("Not Initialized, cannot schedule notifications");
        return;
    }
    if (!HasAuthorization()) {
        Common::Log::Warning("Has no authorization, cannot schedule notifications");
        return;
    }
    if (!LocalNotifsSettings::Instance().Enabled()) {
        Common::Log::Info("Local notification are disabled, cannot schedule notifications");
        return;
    }
    // A pass asked for while another is running, for example by something that pass calls, is
    // dropped.
    if (isScheduling_)
        return;
    isScheduling_ = true;
    try {
        ScheduleOnePass();
    } catch (...) {
        // If the mark stayed set after an exception, all later passes would be turned away.
        isScheduling_ = false;
        throw;
    }
    isScheduling_ = false;
}

void NotifsManager::ScheduleOnePass() {
    // A pause followed by a quit runs two passes. Starting from an empty schedule makes the second
    // replace the first instead of adding to it.
    Service().CancelAllScheduled();
    Service().CancelAllDelivered();
    const auto slots = LocalNotifsSettings::Instance().GetNextScheduledDateTimes();
    // Grows through the whole pass: it keeps a config from taking two slots and lowers the rank of
    // configs that resemble one already chosen.
    std::vector<LocalNotifConfigBase*> used;
    ScheduledDatas scheduledDatas;
    std::string description;
    for (const auto& slot : slots) {
        Platform::LocalNotification notification;
        LocalNotifConfigBase* config = nullptr;
        if (!TryGetValidNotif(slot, used, notification, config))
            continue;
        used.push_back(config);
        const int instanceId = Service().Schedule(notification, config->Feature(), ToLocal(slot.DateTime));
        config->OnScheduled(slot.DateTime);
        // Creates the state when a config is scheduled for the first time. The date stored in it
        // is what CountReturn compares with the moment of return.
        LocalNotifSave& save = notifIDsToSaves_[config->ID()];
        save.LastInstanceID = instanceId;
        save.ScheduledDateTimeOnLastActivity = slot.DateTime;
        // This has to be the very text given to the service, since ReadOpenedNotification compares
        // it character for character.
        scheduledDatas[config->ID()] = notification.data;
        description +=
            (description.empty() ? "" : ", ") +
            fmt::format("{0} ({1}) => {2}", slot.DateTime.ToString(), slot.NotifType, notification.data);
    }
    Common::SaveManager::SetObject(NOTIF_STATES_SAVE_KEY, notifIDsToSaves_);
    Common::SaveManager::SetObject(NOTIF_SCHEDULED_DATAS_SAVE_KEY, scheduledDatas);
    // Saved at once, because the system may end a paused app without another callback, and the
    // next start needs both records.
    Common::SaveManager::Save();
    Common::Log::Info("Scheduled notifs: " + description);
}

bool NotifsManager::TryGetValidNotif(const LocalNotifScheduledDateTime& slot,
                                     const std::vector<LocalNotifConfigBase*>& used,
                                     Platform::LocalNotification& notification,
                                     LocalNotifConfigBase*& config) {
    notification = {};
    config = nullptr;
    auto channelEnabled = [&](const std::string& feature) {
        return std::any_of(androidChannels_.begin(), androidChannels_.end(),
                           [&](const auto& channel) { return channel.id == feature && channel.enabled; });
    };
    auto saveOf = [&](const std::string& id) {
        // Uses find rather than operator[], so that merely considering a config adds no entry to
        // the states that get saved.
        const auto found = notifIDsToSaves_.find(id);
        return found == notifIDsToSaves_.end() ? LocalNotifSave{} : found->second;
    };
    struct Candidate {
        LocalNotifConfigBase* config;
        int key;
    };
    std::vector<Candidate> candidates;
    for (const auto& shared : LocalNotifsSettings::Instance().NotifConfigs()) {
        LocalNotifConfigBase* candidate = shared.get();
        // The slot's type, the config's switch and its channel must all fit; configs already used
        // in this pass or displayed during the last absence are left out.
        if (candidate->NotifType != slot.NotifType || !candidate->Enabled ||
            !channelEnabled(candidate->Feature()) || previousDisplayedIDs_.contains(candidate->ID()) ||
            std::find(used.begin(), used.end(), candidate) != used.end())
            continue;
        const LocalNotifSave save = saveOf(candidate->ID());
        if (candidate->OnlyOneTime && save.DisplayedCount != 0)
            continue;
        const bool sameFeatureUsed =
            std::any_of(used.begin(), used.end(), [&](const LocalNotifConfigBase* other) {
                return other->Feature() == candidate->Feature() && other->NotifType == slot.NotifType;
            });
        const bool sameTypeUsed =
            std::any_of(used.begin(), used.end(), [&](const LocalNotifConfigBase* other) {
                return other->Type == candidate->Type && other->NotifType == slot.NotifType;
            });
        // The lowest key is tried first, so ignored notifications sink and opened ones recover.
        // Priority 2 with its feature already used, 3 displays and 1 open gives 2 + 1 + 0 + 3 - 1
        // = 5, and loses to an unused config of priority 4 that was never displayed.
        candidates.push_back(Candidate{candidate, candidate->Priority + (sameFeatureUsed ? 1 : 0) +
                                                      (sameTypeUsed ? 1 : 0) + save.DisplayedCount -
                                                      save.OpenedCount});
    }
    // The sort is stable, so configs with equal keys keep the order in which the settings list
    // them.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    for (const auto& candidate : candidates) {
        bool valid = false;
        try {
            // The first candidate whose own rule accepts the slot's date wins, and those after it
            // are not asked.
            valid = candidate.config->TryGetNotificationIfValid(slot.DateTime, notification);
        } catch (...) {
            // One feature whose settings cannot be read costs its own notification, not the whole pass.
            Common::Log::Exception(Engine::Exception(
                "The notification " + candidate.config->ID() + " could not test its rule, skipping it",
                std::current_exception()));
            valid = false;
        }
        if (valid) {
            config = candidate.config;
            return true;
        }
        // A config that refused or threw may have filled in part of the notification, which must
        // not leak into the next candidate's.
        notification = {};
    }
    return false;
}

// Pause and quit are called by the engine, so an exception from the pass is logged here instead of
// travelling into it.
void NotifsManager::RunSchedulingPassFromCallback() {
    try {
        ScheduleNotifications();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

void NotifsManager::OnApplicationPause(bool paused) {
    Common::Log::Info(std::string("OnApplicationPause:") + (paused ? "True" : "False"));
    if (paused)
        RunSchedulingPassFromCallback();
    else
        OnAppEnter();
}

void NotifsManager::OnApplicationQuit() {
    Common::Log::Info("OnApplicationQuit");
    RunSchedulingPassFromCallback();
}

void NotifsManager::OnDestroy() {
    StopMissionWatch();
    visibleMissionsSubscription_.Reset();
    // The callback behind this subscription captures this, so it must be gone before the manager
    // is.
    saveResetSubscription_.Reset();
    if (Live().Get() == this)
        Live() = Engine::WeakRef<NotifsManager>();
}

} // namespace Quorvanel::Zolto
