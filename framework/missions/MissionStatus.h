/*
 * Names the stages of a mission, from not yet started to claimed or expired, and answers whether a
 * stage is still listed.
 */
#pragma once

#include <string>

namespace Quorvanel::Common {

// The numbers are written to the saved progress and handed to the row's animator, so renumbering
// would change the meaning of existing saves and animator conditions.
enum class MissionStatus {
    None = -1,
    Upcoming = 0,
    New = 1,
    JustProgressed = 2,
    InProgress = 3,
    Completed = 4,
    Claimed = 5,
    Expired = 6,
};

inline bool IsVisibleInUI(MissionStatus status) {
    return status != MissionStatus::Claimed && status != MissionStatus::Expired;
}

inline std::string ToString(MissionStatus status) {
    switch (status) {
        case MissionStatus::None:
            return "None";
        case MissionStatus::Upcoming:
            return "Upcoming";
        case MissionStatus::New:
            return "New";
        case MissionStatus::JustProgressed:
            return "JustProgressed";
        case MissionStatus::InProgress:
            return "InProgress";
        case MissionStatus::Completed:
            return "Completed";
        case MissionStatus::Claimed:
            return "Claimed";
        case MissionStatus::Expired:
            return "Expired";
    }
    // Reached by numbers outside the enum, as a cast from saved data can give: 9 becomes "9".
    return std::to_string(static_cast<int>(status));
}

} // namespace Quorvanel::Common
