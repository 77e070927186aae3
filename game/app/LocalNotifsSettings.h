#pragma once

#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/timing/TimeSpot.h"
#include "game/app/LocalNotifConfigBase.h"
#include "game/app/LocalNotifScheduledDateTime.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The local notifications' settings: the downloadable "localNotifsConfig" (one row per notification),
// the daily time spots "localNotifTimeSpots" and the slot definitions
// "localNotifFromLastActivityScheduledOffsets". Main thread only.
class LocalNotifsSettings final : public Common::ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "localNotifsConfig";
    static constexpr const char* ENABLED_REMOTE_KEY = "localNotifsEnabled";
    static constexpr const char* TIME_SPOTS_REMOTE_KEY = "localNotifTimeSpots";
    static constexpr const char* OFFSETS_REMOTE_KEY = "localNotifFromLastActivityScheduledOffsets";
    static constexpr const char* IMMEDIATE_NOTIF_TYPE = "Immediate";

    static LocalNotifsSettings& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }

    // The configs that have a row and translations, in registry order.
    const std::vector<std::shared_ptr<LocalNotifConfigBase>>& NotifConfigs() const { return notifConfigs_; }
    const std::vector<Common::TimeSpot>& TimeSpots() const { return timeSpots_; }
    const std::vector<LocalNotifFromLastActivityScheduledOffset>& FromLastActivityScheduledOffsets() const {
        return offsets_;
    }
    // The remote switch, the settings initialized, and both remote lists filled.
    bool Enabled() const;

    std::vector<LocalNotifScheduledDateTime> GetNextScheduledDateTimes() const;
    // One slot per definition, in definition order, counted from `now`.
    static std::vector<LocalNotifScheduledDateTime> GetNextScheduledDateTimes(
        const Common::DateTime& now, std::span<const LocalNotifFromLastActivityScheduledOffset> offsets,
        std::span<const Common::TimeSpot> timeSpots);

    // Tests and tools: the parser of the downloaded content.
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    LocalNotifsSettings() = default;
    void ReadRemoteLists();

    std::vector<std::shared_ptr<LocalNotifConfigBase>> notifConfigs_;
    std::vector<Common::TimeSpot> timeSpots_;
    std::vector<LocalNotifFromLastActivityScheduledOffset> offsets_;
};

} // namespace Quorvanel::Zolto
