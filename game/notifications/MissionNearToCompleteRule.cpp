/*
 * Looks for a single visible mission that meets the status, ratio and time conditions together;
 * the callers supply the threshold and the precision of its comparison.
 */
#include "game/notifications/MissionNearToCompleteRule.h"

#include "framework/missions/MissionController.h"
#include "framework/missions/MissionsManager.h"
#include "framework/timing/DateTimeNowProvider.h"

namespace Quorvanel::Zolto {

namespace {

constexpr double MARGIN_AFTER_END_MINUTES = 20.0;

// The modes differ at the threshold: for a minimum of 0.9, the ratio 0.9f passes in single
// precision, but widened it is about 0.89999998 and fails.
bool ReachesRatio(float ratio, double minimumRatio, bool singlePrecision) {
    if (singlePrecision)
        return ratio >= static_cast<float>(minimumRatio);
    return static_cast<double>(ratio) >= minimumRatio;
}

} // namespace

bool MissionNearToCompleteRule::AnyMissionNear(const Common::DateTime& slot, double minimumRatio,
                                               bool singlePrecision) {
    auto& missions = Common::MissionsManager::Instance();
    if (!missions.AreMissionsAvailable())
        return false;
    // Read once, so each mission is measured against the same moment.
    const Common::DateTime now = Common::DateTimeNowProvider::GetNow()();
    for (const auto& mission : missions.VisibleMissionControllers()) {
        const auto status = mission->Status();
        if (!mission->IsOnGoing() ||
            (status != Common::MissionStatus::JustProgressed && status != Common::MissionStatus::InProgress))
            continue;
        if (!ReachesRatio(mission->GetCompletionRatio(), minimumRatio, singlePrecision))
            continue;
        // With 10 minutes remaining, a slot 29 minutes from now passes and one at 30 does not.
        if (slot < now + mission->RemainingTime() + Common::TimeSpan::FromMinutes(MARGIN_AFTER_END_MINUTES))
            return true;
    }
    return false;
}

} // namespace Quorvanel::Zolto
