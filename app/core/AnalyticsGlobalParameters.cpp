/*
 * Builds the map of values added to analytics events, reading each service at the moment of the
 * call. Connectivity and the ended game counts are left out until their service is initialized,
 * while the level and the level name are present in every result. CoreManifest hands Collect to
 * AnalyticsManager::Initialize, so it can run while other services are still starting.
 */
#include "app/core/AnalyticsGlobalParameters.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "game/match/GameMode.h"

#include <cctype>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using Common::InitializationState;

// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::optional<Common::AnalyticsParameters> AnalyticsGlobalParameters::Collect() {
    Common::AnalyticsParameters parameters;
    if (Common::NetworkChecker::GetInitializationState() == InitializationState::Initialized) {
        parameters["online"] = std::string(Common::NetworkChecker::IsConnected() ? "True" : "False");
    }
    auto& progression = Common::PlayerProgressionManager::Instance();
    // without a level table there is no level to read
    const bool hasLevel = progression.GetInitializationState() == InitializationState::Initialized &&
                          !progression.Levels().empty();
    // -1 marks an unknown level, so the key stays present with the same integer type.
    parameters["xp_level"] = static_cast<std::int64_t>(hasLevel ? progression.Level() : -1);
    parameters[Common::AnalyticsManager::LevelNameParam()] =
        "game-" + std::to_string(Common::SaveManager::GetInt(NORMAL_GAMES_STARTED_KEY, 0));
    if (Common::CurrentUserLifeCycleManager::GetInitializationState() == InitializationState::Initialized) {
        const auto lifeCycle = Common::CurrentUserLifeCycleManager::GetCurrent();
        for (GameMode mode : {GameMode::Normal, GameMode::Tournament, GameMode::Solo}) {
            const std::string name = ToString(mode);
            // Only the key is lowercased; the count is looked up under the name exactly as
            // ToString gives it. A name "Solo" gives the key "solo_game_amount".
            parameters[Lower(name) + "_game_amount"] =
                static_cast<std::int64_t>(lifeCycle.GetEndedGameCount(name));
        }
    }
    return parameters;
}

} // namespace Quorvanel::Zolto
