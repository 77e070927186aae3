/*
 * Supplies the missions framework with this game's choices: which controller a mission gets, how
 * far progress must move before a notification, the player's level and the joined event. It keeps
 * no state and asks the progression and events managers afresh when the level or the event is
 * requested.
 */
#include "game/missions/ZoltoMissionsManagerHandler.h"

#include "framework/progression/PlayerProgressionManager.h"
#include "game/events/EventsManager.h"
#include "game/missions/MissionType.h"
#include "game/missions/ZoltoMissionController.h"

namespace Quorvanel::Zolto {

namespace {

constexpr int POINTS_NOTIFICATION_STEP = 100;
constexpr int FIRST_LEVEL = 1;

} // namespace

std::shared_ptr<Common::MissionController> ZoltoMissionsManagerHandler::CreateMissionController(
    const Common::MissionConfig& config, std::shared_ptr<Common::MissionProgressState> state,
    Common::DateTime startDateTime, Common::DateTime endDateTime, float valueToReachMultiplier,
    float rewardAmountMultiplier) {
    return std::make_shared<ZoltoMissionController>(config, std::move(state), startDateTime, endDateTime,
                                                    valueToReachMultiplier, rewardAmountMultiplier);
}

int ZoltoMissionsManagerHandler::GetMinStepToShowNotification(const Common::MissionConfig& config) {
    // Points come in many at a time, so those two types wait for steps of 100; a counting mission
    // such as WinXGames uses 1.
    return config.type == MissionType::CumulateXPoints || config.type == MissionType::ReachXPointsInAGame
               ? POINTS_NOTIFICATION_STEP
               : 1;
}

// No mission is ruled out, whatever its type.
bool ZoltoMissionsManagerHandler::CanBeDone(const Common::MissionConfig&) { return true; }

int ZoltoMissionsManagerHandler::GetUserLevel() {
    auto& progression = Common::PlayerProgressionManager::Instance();
    // Without a table the level cannot be computed (it would throw); a player is at the first level.
    if (progression.Levels().empty())
        return FIRST_LEVEL;
    return progression.Level();
}

std::optional<Common::EventMissionDetails> ZoltoMissionsManagerHandler::GetCurrentEventDetails() {
    // Without configs the second test is not reached. A player who has not joined gets no event.
    if (!EventsManager::Configs() || !EventsManager::IsCurrentEventJoined())
        return std::nullopt;
    const auto id = EventsManager::CurrentEventId();
    const auto start = EventsManager::CurrentEventStartTime();
    const auto end = EventsManager::CurrentEventEndTime();
    // The details need the ID and both times, and the optionals are dereferenced below, so one gap
    // yields none.
    if (!id || !start || !end)
        return std::nullopt;
    return Common::EventMissionDetails{*id, start->ToLocalTime(), end->ToLocalTime()};
}

} // namespace Quorvanel::Zolto
