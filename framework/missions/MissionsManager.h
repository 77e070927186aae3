#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/missions/IMissionsManagerHandler.h"
#include "framework/missions/MissionConfig.h"
#include "framework/missions/MissionEventState.h"
#include "framework/missions/MissionsCounters.h"
#include "framework/missions/MissionsSettings.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/tools/TemplateKey.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// Keeps the live missions: renews them so that the configured number of each kind is on offer, paced
// per day and per week, follows every controller (analytics, progress toasts) and saves the whole
// state under one key. Main thread only.
class MissionsManager final : public ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* MISSIONS_STATE_SAVE_KEY = "missionsState";
    static constexpr const char* MISSIONS_SETTINGS_REMOTE_KEY = "missionsSettings";
    static constexpr const char* MISSIONS_ENABLED_REMOTE_KEY = "missionsEnabled";
    static inline const TemplateKey UNLOCK_POPUP_NAME{"MissionsUnlockPopup"};
    static constexpr int SAVE_DEBOUNCE_MILLISECONDS = 500;

    static MissionsManager& Instance();

    // The form without a handler is not available: throws Engine::NotImplementedException.
    Engine::Task<void> Initialize() override;
    // Keeps the handler and the table's key, then loads the table as a downloadable config.
    Engine::Task<void> Initialize(std::shared_ptr<IMissionsManagerHandler> handler,
                                  std::string remoteConfigKey);
    void OnUnload() override;
    std::string RemoteConfigKey() const override;
    std::string remoteConfigKeyFromSO;
    // Reads the mission table (a JSON array of rows), then renews the missions. An empty content raises
    // Engine::ArgumentException and keeps the previous table.
    void ParseConfig(const ConfigWithDownloadableContent& config) override;
    IMissionsManagerHandler* Handler() const { return handler_.get(); }
    // The handler alone, the table being handed to ParseConfig by the caller (tests, tools).
    void SetHandler(std::shared_ptr<IMissionsManagerHandler> handler) { handler_ = std::move(handler); }

    // The renewal. One asked for while another runs is run again once that one ends.
    void UpdateMissions();

    std::vector<std::shared_ptr<MissionController>> VisibleMissionControllers() const;
    const std::vector<std::shared_ptr<MissionController>>& LiveMissionControllers() const { return live_; }
    const std::vector<MissionConfig>& MissionConfigs() const { return table_; }
    const MissionsCounters& Counters() const { return counters_; }
    const MissionEventState& EventState() const { return eventState_; }
    static Engine::EventSource<>& OnVisibleMissionsUpdated();

    static bool AreMissionEnabled();
    static MissionsSettings Settings();
    int PlayerLevelToUnlockMission() const { return Settings().unlockedAtPlayerLevel; }
    bool AreMissionsAvailable() const;
    int MaxSimultaneousMissions() const;
    bool HasNoDailyMissionsStarted() const;
    bool HasOnlyOneDailyMissionLeft() const;
    bool HasUnclaimedCompletedMissions() const;
    // When missions became available and the unlock popup was never shown: adds it (close button only),
    // hands over its task, renews and answers true.
    bool TryShowMissionsUnlockedPopup(std::optional<Engine::Task<UnlockPopup::Result>>& popupTask);
    // The same, awaited: completes when the popup closes, at once when there is none to show.
    Engine::Task<void> ShowMissionsUnlockedPopupIfDue();
    // True while a progress toast is on screen.
    static bool HasNotificationsOnScreen();

    // The debounced save, and the save itself.
    void Save();
    void InternalSave();

    // The start of the current daily or weekly period, by the clock of the game.
    static DateTime GetPeriodStartDateTime(DurationType durationType, int hourToStartMissions,
                                           int dayToStartWeeklyMissionsSundayIsZero);

    // Drops the live missions and the state (tests).
    static void ResetForTests();

private:
    using Controllers = std::vector<std::shared_ptr<MissionController>>;

    MissionsManager();
    void RenewOnce();
    Controllers Load(const std::vector<MissionConfig>& table);
    void RefreshEventState();
    Controllers GetUpdatedMissionControllers(const MissionsSettings& settings,
                                             const std::vector<MissionConfig>& eligible, Controllers initial);
    void RefillPeriodic(Controllers& missions, const std::vector<MissionConfig>& eligible, DurationType kind,
                        int lastId, int limit, int perPeriod, const MissionsSettings& settings);
    void RefillEvent(Controllers& missions, const std::vector<MissionConfig>& eligible,
                     const MissionsSettings& settings);
    void TrackIfNeeded(MissionController& controller);
    void OnControllerUpdated(MissionController* controller);
    void Listen(const std::shared_ptr<MissionController>& controller);
    void StopListening(MissionController& controller);
    std::shared_ptr<MissionController> Find(MissionController* controller) const;

    std::shared_ptr<IMissionsManagerHandler> handler_;
    std::string remoteConfigKeyFromInitialize_;
    std::vector<MissionConfig> table_;
    Controllers live_;
    MissionsCounters counters_;
    MissionEventState eventState_;
    std::map<MissionController*, Engine::Subscription> subscriptions_;
    std::function<void()> save_;
    bool renewing_ = false;
    bool renewAgain_ = false;
};

} // namespace Quorvanel::Common
