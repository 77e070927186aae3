#pragma once

#include "engine/core/Task.h"

#include <set>
#include <string>

namespace Quorvanel::Zolto {

// The event points of this device not yet acknowledged by the game server, one total per player
// and edition, kept in the device's preferences (never in the save store, so that a cloud restore
// cannot send another device's points again). At most one post per edition is in flight; points
// added meanwhile wait in the total and go with the next post. Main thread only.
class PendingEventPoints {
public:
    static constexpr const char* PREFERENCES_KEY_PREFIX = "eventsPendingPoints_";
    static constexpr const char* POINTS_PATH = "/events";

    // Adds points to the edition's total (a total of another edition is dropped first), then
    // sends the total unless a post of the edition is in flight.
    static void Add(const std::string& editionId, int points);
    // Sends the edition's total when it is above 0 and no post of it is in flight.
    static void Flush(const std::string& editionId);
    // The edition's total waiting for the server (0 for another edition).
    static int Total(const std::string& editionId);
    static bool IsPosting(const std::string& editionId);

    static void ResetForTests();

private:
    static std::string PreferencesKey();
    static void SetTotal(const std::string& editionId, int total);
    static Engine::Task<void> Post(std::string editionId, int points);
};

} // namespace Quorvanel::Zolto
