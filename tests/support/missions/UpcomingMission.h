#pragma once

#include "engine/core/Application.h"
#include "framework/missions/MissionsManager.h"

#include <memory>

namespace ZoltoTest {

// Claims the visible missions, the first one first, until one of them waits for its start (the day's
// missions all given); answers that one, or none after `maxClaims` claims.
inline std::shared_ptr<Quorvanel::Common::MissionController> ClaimUntilAMissionIsUpcoming(
    int maxClaims = 12) {
    auto& missions = Quorvanel::Common::MissionsManager::Instance();
    auto& app = Engine::Application::Instance();
    for (int claims = 0; claims <= maxClaims; ++claims) {
        const auto visible = missions.VisibleMissionControllers();
        for (const auto& controller : visible)
            if (controller->Status() == Quorvanel::Common::MissionStatus::Upcoming)
                return controller;
        if (visible.empty() || claims == maxClaims)
            break;
        visible.front()->ForceComplete();
        const auto claimed = visible.front()->ClaimReward(nullptr, false);
        app.RunUntil([&claimed] { return claimed.IsCompleted(); }, 5);
        app.AdvanceSeconds(1);
    }
    return nullptr;
}

} // namespace ZoltoTest
