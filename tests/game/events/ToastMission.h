#pragma once

#include "framework/missions/MissionController.h"
#include "framework/timing/DateTime.h"

namespace ZoltoTest {

// A mission of the given duration whose progress toast the design tests dress: "Play", 4 to reach, a
// reward of "10_COIN"; it neither listens nor pays.
class ToastMission final : public Quorvanel::Common::MissionController {
public:
    explicit ToastMission(Quorvanel::Common::DurationType duration)
        : MissionController(Config(duration), nullptr, Quorvanel::Common::DateTime(),
                            Quorvanel::Common::DateTime(), 1.0f, 1.0f) {}
    void Activate() override {}
    void Deactivate() override {}
    Quorvanel::Common::Reward GetDefaultReward() override { return {}; }

private:
    static Quorvanel::Common::MissionConfig Config(Quorvanel::Common::DurationType duration) {
        Quorvanel::Common::MissionConfig config;
        config.id = 1;
        config.description = "Play";
        config.valueToReach = 4;
        config.reward = "10_COIN";
        config.durationType = duration;
        return config;
    }
};

} // namespace ZoltoTest
