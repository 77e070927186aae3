#pragma once

#include "framework/tools/InitializationState.h"
#include "game/tournament/TournamentTrophiesInMonthController.h"

#include <memory>
#include <vector>

namespace Quorvanel::Zolto {

// The months of trophies ever played, saved together under "tournamentTrophiesInMonths" as one JSON object
// whose members are named "{year}_{month}". Every change of a month rewrites the whole key. A member that
// cannot be read is kept as it was stored and written back unchanged; a stored text that is not a JSON
// object at all is copied once under the backup key. Main thread only.
class TournamentTrophiesManager {
public:
    static constexpr const char* SAVE_KEY = "tournamentTrophiesInMonths";
    static constexpr const char* BACKUP_SAVE_KEY = "tournamentTrophiesInMonthsUnreadable";

    static void Initialize();
    static Common::InitializationState GetInitializationState();
    static bool Enabled();
    // The current month exists once this returns.
    static const std::vector<std::shared_ptr<TournamentTrophiesInMonthController>>& GetMonthControllers();
    // Creating the month does not save it; it is written with the next change of any month.
    static std::shared_ptr<TournamentTrophiesInMonthController> CreateIfNeededAndGetCurrentMonthController();

    static void ResetForTests();
};

} // namespace Quorvanel::Zolto
