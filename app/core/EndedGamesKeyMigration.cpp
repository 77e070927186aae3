/*
 * Works on a local life cycle and hands it back through ForceState only when at least one count
 * changed its key; a life cycle without counters is left alone.
 */
#include "app/core/EndedGamesKeyMigration.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "game/match/GameMode.h"

#include <cctype>
#include <string>

namespace Quorvanel::Zolto {

bool EndedGamesKeyMigration::Run() {
    auto lifeCycle = Common::CurrentUserLifeCycleManager::GetCurrent();
    if (!lifeCycle.gameTypesToEndedGameCounts)
        return false;
    auto& counts = *lifeCycle.gameTypesToEndedGameCounts;
    bool moved = false;
    for (GameMode mode : {GameMode::Normal, GameMode::Tournament, GameMode::Solo}) {
        const std::string name = ToString(mode);
        std::string oldName = name;
        for (char& c : oldName)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto old = counts.find(oldName);
        if (old == counts.end())
            continue;
        // The count is read before the erase, which invalidates the iterator. A count of 12 under
        // "normal" ends up as 12 under "Normal".
        const int count = old->second;
        counts.erase(old);
        counts[name] = count;
        moved = true;
    }
    if (moved)
        Common::CurrentUserLifeCycleManager::ForceState(std::move(lifeCycle));
    return moved;
}

} // namespace Quorvanel::Zolto
