/*
 * Holds the player's league state, drawn from the remote settings, the save and the game server.
 * Settings and saved values are read on first need into one static state, from which later calls
 * answer. League information read from the save or the server goes through the same repairs and
 * checks. A server load stores the recent games itself but only returns the group's information,
 * which the caller keeps through SetPreviousLeagueInformation. A reset of the save drops the
 * values that came from it and leaves the settings.
 */
#include "game/leagues/LeaguesManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/Subscription.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/LeagueServerText.h"
#include "game/leagues/LeagueStateValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Quorvanel::Zolto {

namespace {

// The manager's whole memory between calls. An absent optional means not read yet or nothing
// usable, and an empty recentGames means the same.
struct State {
    std::optional<LeaguesManager::RemoteSettings> settings;
    std::optional<MyLeagueInformation> previousLeagueInformation;
    // The saved league information was refused (and logged) once: it is not read again.
    bool previousLeagueInformationRefused = false;
    std::vector<GameState> recentGames;
    Engine::Subscription saveResetSubscription;
};

// Declared ahead because TheState hands both to others before their definitions.
void ResetState();
void DropSavedValues();

State& TheState() {
    static State state;
    // A static initializer runs once, so the reset is registered a single time however often the
    // state is asked for.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetState);
    // A restored or deleted store holds other league values: what was read from the old one goes.
    if (!state.saveResetSubscription.Connected())
        state.saveResetSubscription = Common::SaveManager::OnReset().Subscribe([] { DropSavedValues(); });
    return state;
}

void DropSavedValues() {
    auto& state = TheState();
    // The settings stay: they come from the remote configuration, not from the save. The refusal
    // flag goes too, as the new store may hold usable information.
    state.previousLeagueInformation.reset();
    state.previousLeagueInformationRefused = false;
    state.recentGames.clear();
}

// A season end that no date can hold (or a value that is no number) is no season end.
void DropUnusableReset(MyLeagueInformation& information) {
    // An absent value is left as it is; the league information remains usable without a season
    // end.
    const auto& seconds = information.remainingSecondsBeforeReset;
    if (!seconds || LeaguesManager::IsUsableRemainingSeconds(*seconds))
        return;
    Common::Log::Warning("Ignoring the league's remainingSecondsBeforeReset " + std::to_string(*seconds) +
                         ": no date can be that far");
    // `seconds` refers to this very field, so the warning above has to read it before the reset.
    information.remainingSecondsBeforeReset.reset();
}

// A group's information the league rules cannot run on is no information: logged and left out.
bool IsUsableLeagueInformation(const MyLeagueInformation& information, const char* from) {
    std::string problem;
    if (LeagueStateValidator::IsUsable(information, problem))
        return true;
    Common::Log::Warning(
        fmt::format("The league information {0} is left out: {1}. Action: check what the "
                    "game server sends for {2}",
                    from, problem, LeaguesManager::LEAGUE_PATH));
    return false;
}

// Only whole recorded games are replayed: a shorter script would stop the league match. A league match
// plays one stored game and the next league load fetches more once fewer than 3 are left, so a longer
// list only weighs on every save and cloud copy: the first games are kept.
void KeepNewestRecentGames(std::vector<GameState>& games) {
    std::string problem;
    if (const std::size_t dropped = LeagueStateValidator::KeepCompleteRecordedGames(games, problem))
        Common::Log::Warning(
            fmt::format("{0} recorded games are left out ({1}). Action: check what the game "
                        "server sends for {2}",
                        dropped, problem, LeaguesManager::RECENT_GAMES_PATH));
    // Applied after the incomplete games are gone, so that those take up no place within the
    // limit.
    const std::size_t limit = LeaguesManager::MAX_STORED_RECENT_GAMES;
    if (games.size() <= limit)
        return;
    Common::Log::Warning("Keeping " + std::to_string(limit) + " of the " + std::to_string(games.size()) +
                         " recent games received");
    games.resize(limit);
}

// The assignment also discards the subscription to save resets; the next TheState call sees it
// unconnected and subscribes again.
void ResetState() { TheState() = State{}; }

// The first league whose next league is `id`, or null. The pointer leads into `leagues` and is
// valid only as long as that vector is unchanged.
const LeagueRemoteSetting* FindPredecessor(const std::vector<LeagueRemoteSetting>& leagues,
                                           const std::string& id) {
    for (const auto& league : leagues) {
        if (league.nextLeagueRankId.value_or("") == id)
            return &league;
    }
    return nullptr;
}

// The remote settings with every number within its bound: a league or a reward range outside is left out.
LeaguesManager::RemoteSettings ReadRemoteSettings() {
    using Common::BoundedReader;
    using RemoteSettings = LeaguesManager::RemoteSettings;
    auto json =
        Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(LeaguesManager::REMOTE_CONFIG_KEY));
    // Screening works on the JSON, before the typed read below, so that numbers out of bounds are
    // dealt with before they reach the settings' fields.
    BoundedReader::Screen(json, LeaguesManager::REMOTE_CONFIG_KEY, RemoteSettings::CROWNS_ON_WIN);
    constexpr const char* LEAGUES = "leaguesConfig/leagues/[]";
    // The shape is tested first because the text comes from outside: indexing a JSON value of
    // another type would throw.
    if (json.is_object() && json.contains("leagues") && json["leagues"].is_array()) {
        for (auto& league : json["leagues"]) {
            LeagueRemoteSetting::Screen(league, LEAGUES);
            // a reward range that does not read leaves its list, not the whole settings
            if (league.is_object() && league.contains("rankRewardSettings"))
                league["rankRewardSettings"] = BoundedReader::Records<RankRewardSetting>(
                    league["rankRewardSettings"], "leaguesConfig/leagues/[]/rankRewardSettings/[]");
        }
    }
    auto settings = json.get<RemoteSettings>();
    // The ends of a range are known only once its text has been read, so this check has to follow
    // the typed read.
    for (auto& league : settings.leagues) {
        std::erase_if(league.rankRewardSettings, [](const RankRewardSetting& reward) {
            return !RankRewardSetting::KeepsRange(reward.range,
                                                  "leaguesConfig/leagues/[]/rankRewardSettings/[]");
        });
    }
    return settings;
}

} // namespace

const LeaguesManager::RemoteSettings& LeaguesManager::Settings() {
    auto& state = TheState();
    // If the read throws, nothing is assigned and the next call tries again.
    if (!state.settings)
        state.settings = ReadRemoteSettings();
    return *state.settings;
}

bool LeaguesManager::Enabled() { return Settings().enabled; }

int LeaguesManager::CrownsOnWin() { return Settings().crownsOnWin; }

// Lists the leagues from lowest to top. It starts with the one league that has no next league and
// puts each predecessor in front: for A to B to C the ladder grows from [C] to [B, C] to [A, B,
// C].
std::vector<LeagueRemoteSetting> LeaguesManager::SortedLeagues() {
    const auto& leagues = Settings().leagues;
    std::vector<LeagueRemoteSetting> ladder;
    for (const auto& league : leagues) {
        if (!league.HasNextLeague())
            ladder.push_back(league);
    }
    // No leagues at all is an accepted configuration; this must come before the count of top
    // leagues, which would be 0 and throw.
    if (leagues.empty())
        return ladder;
    if (ladder.size() != 1)
        throw Engine::InvalidOperationException("The leagues must end in exactly one top league; found " +
                                                std::to_string(ladder.size()));
    std::set<std::string> seen{ladder.front().id};
    // One step for each league besides the top one, so a ladder that gets through the loop is as
    // long as the list.
    for (std::size_t i = 1; i < leagues.size(); ++i) {
        const auto* below = FindPredecessor(leagues, ladder.front().id);
        // Null means the chain ended early: if A and B both lead to C, nothing leads to A and B is
        // left over. A failed insert means an id came up twice.
        if (below == nullptr || !seen.insert(below->id).second)
            throw Engine::InvalidOperationException(
                "The leagues do not form one chain: nothing leads to league " + ladder.front().id);
        ladder.insert(ladder.begin(), *below);
    }
    return ladder;
}

// The entry league is the first in list order that no other league leads to. With A to B to C, the
// successors are B and C, so A is returned. Unlike SortedLeagues, it does not require the leagues
// to form a single chain.
LeagueRemoteSetting LeaguesManager::DefaultLeague() {
    const auto& leagues = Settings().leagues;
    std::set<std::string> successors;
    for (const auto& league : leagues) {
        if (league.HasNextLeague())
            successors.insert(*league.nextLeagueRankId);
    }
    for (const auto& league : leagues) {
        if (!successors.contains(league.id))
            return league;
    }
    throw Engine::InvalidOperationException("No entry league: the leagues are empty or form a cycle");
}

// The saved group's league goes first; the entry league serves a player without usable saved
// information.
LeagueRemoteSetting LeaguesManager::CurrentLeague() {
    if (const auto& saved = PreviousLeagueInformation())
        return saved->league;
    return DefaultLeague();
}

BotDifficulty LeaguesManager::GetOpponentDifficulty() {
    BotDifficulty difficulty;
    if (const auto& saved = PreviousLeagueInformation()) {
        difficulty = saved->league.opponentDifficulty;
        Common::Log::Info("Using opponent difficulty from previous league informations: " +
                          saved->league.name + " => " + std::to_string(static_cast<int>(difficulty)));
    } else {
        difficulty = DefaultLeague().opponentDifficulty;
        Common::Log::Info("Using default league opponent difficulty: " +
                          std::to_string(static_cast<int>(difficulty)));
    }
    // NoAI is answered only while a recorded game is there to replay. With an empty list it
    // becomes Normal, so the match still has an opponent.
    if (difficulty != BotDifficulty::NoAI || HasRecentGames())
        return difficulty;
    Common::Log::Warning("No recent games, cannot use real opponent difficulty. Using bot normal instead.");
    return BotDifficulty::Normal;
}

bool LeaguesManager::HasRecentGames() { return !RecentGames().empty(); }

bool LeaguesManager::TryPopRecentGame(std::optional<GameState>& recentGame) {
    recentGame.reset();
    // A copy, because SetRecentGames replaces the cached list that RecentGames refers to.
    std::vector<GameState> games = RecentGames();
    if (games.empty())
        return false;
    recentGame = games[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(games.size())))];
    // Removal goes by id, so other entries with the same id leave as well and the game is not
    // drawn again.
    std::erase_if(games, [&](const GameState& game) { return game.id == recentGame->id; });
    // Saved at once, so a restart does not bring the drawn game back.
    SetRecentGames(std::move(games));
    return true;
}

// Reads the save until it yields usable information or is refused. The reference leads into the
// shared state, so its content changes with SetPreviousLeagueInformation or a reset of the save.
const std::optional<MyLeagueInformation>& LeaguesManager::PreviousLeagueInformation() {
    auto& state = TheState();
    if (!state.previousLeagueInformation && !state.previousLeagueInformationRefused) {
        MyLeagueInformation saved;
        if (Common::SaveManager::TryGetObject(PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY, saved)) {
            // The repairs come before the verdict: a bad season end or an unknown difficulty is
            // mended in place and does not cost the player the whole group.
            DropUnusableReset(saved);
            saved.league.CheckOpponentDifficulty();
            if (saved.nextLeague)
                saved.nextLeague->CheckOpponentDifficulty();
            if (IsUsableLeagueInformation(saved, "saved"))
                state.previousLeagueInformation = std::move(saved);
            else
                state.previousLeagueInformationRefused = true;
        }
    }
    return state.previousLeagueInformation;
}

// Memory and save change together. The value is stored as given, without the checks made on
// reading, and a new value lifts an earlier refusal.
void LeaguesManager::SetPreviousLeagueInformation(std::optional<MyLeagueInformation> information) {
    auto& state = TheState();
    state.previousLeagueInformation = std::move(information);
    state.previousLeagueInformationRefused = false;
    if (state.previousLeagueInformation)
        Common::SaveManager::SetObject(PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY,
                                       *state.previousLeagueInformation);
    else
        Common::SaveManager::SetString(PREVIOUS_LEAGUE_INFORMATION_SAVE_KEY, "");
}

const std::vector<GameState>& LeaguesManager::RecentGames() {
    auto& state = TheState();
    // An empty list is not told apart from one not read yet, so the save is consulted again on
    // each call while no game is held.
    if (state.recentGames.empty()) {
        std::vector<GameState> saved;
        if (Common::SaveManager::TryGetArray(LEAGUE_RECENT_GAMES_KEY, saved)) {
            // Games dropped here leave only the memory; the save keeps them until the next
            // SetRecentGames.
            KeepNewestRecentGames(saved);
            state.recentGames = std::move(saved);
        }
    }
    return state.recentGames;
}

// Replaces the whole list rather than adding to it, and writes only what passed the filter.
void LeaguesManager::SetRecentGames(std::vector<GameState> games) {
    auto& state = TheState();
    KeepNewestRecentGames(games);
    state.recentGames = std::move(games);
    Common::SaveManager::SetArray(LEAGUE_RECENT_GAMES_KEY, state.recentGames);
}

// Loads the group and, when few are left, new recorded games in one batch. The result is absent if
// the request fails, or if its answer cannot be parsed or used.
Engine::Task<std::optional<MyLeagueInformation>> LeaguesManager::GetMyLeagueInformation(
    Engine::CancellationToken cancellationToken) {
    std::optional<MyLeagueInformation> result;
    std::vector<ApiRequest> requests;
    ApiRequest league;
    league.method = "GET";
    league.path = LEAGUE_PATH;
    // The handler writes into a local of this coroutine, which stays alive because the batch is
    // awaited below.
    league.OnSuccess = [&result](const ApiResponse& answer) {
        result = LeagueServerText::TryParse<MyLeagueInformation>(answer.response, "league information");
        if (!result)
            return;
        DropUnusableReset(*result);
        result->league.CheckOpponentDifficulty();
        if (result->nextLeague)
            result->nextLeague->CheckOpponentDifficulty();
        if (!IsUsableLeagueInformation(*result, "received")) {
            result.reset();
            return;
        }
        // A different group id means the stored games belong to the previous group, so they are
        // cleared. The comparison needs the old information still in place, hence the caller
        // stores the new one only after this load.
        const auto& saved = PreviousLeagueInformation();
        if (saved && saved->leagueGroupID != result->leagueGroupID)
            SetRecentGames({});
    };
    league.OnError = [](const Common::Error& error) { Common::Log::Error(error.message); };
    requests.push_back(std::move(league));
    // Counted before the batch is sent, so a list cleared by the league handler does not add a
    // request to this load.
    if (RecentGames().size() < LEAGUE_RECENT_GAMES_MIN_COUNT_BEFORE_FETCHING) {
        ApiRequest recent;
        recent.method = "GET";
        recent.path = RECENT_GAMES_PATH;
        recent.OnSuccess = [](const ApiResponse& answer) {
            auto games = LeagueServerText::TryParse<std::vector<GameState>>(answer.response, "recent games");
            if (!games)
                return;
            // Taken before the move empties the list, and before the filter, so the log gives the
            // number received rather than kept.
            const std::size_t count = games->size();
            SetRecentGames(std::move(*games));
            Common::Log::Info("Fetched " + std::to_string(count) + " recent games.");
        };
        recent.OnError = [](const Common::Error& error) { Common::Log::Error(error.message); };
        requests.push_back(std::move(recent));
    }
    co_await ZoltoServer::Batch(std::move(requests));
    // Cancellation is looked at only after the batch: the caller gets no result then, but recent
    // games stored by the handlers remain.
    cancellationToken.ThrowIfCancellationRequested();
    co_return result;
}

// Fetches the final state of a closed group. An absent result alone does not tell a failure from
// an empty answer; `requestFailed`, which may be null, makes that difference and must outlive the
// task.
Engine::Task<std::optional<ClosedLeagueInformation>> LeaguesManager::GetClosedLeagueInformation(
    std::string leagueGroupID, bool* requestFailed) {
    std::optional<ClosedLeagueInformation> result;
    // Without an id there is no path to ask for. This exit leaves `requestFailed` as the caller
    // set it.
    if (leagueGroupID.empty()) {
        Common::Log::Warning("No closed league group to fetch: the group id is empty");
        co_return result;
    }
    ApiRequest request;
    request.method = "GET";
    request.path = CLOSED_GROUPS_PATH + LeagueServerText::PercentEncodeSegment(leagueGroupID);
    // Offline or without an address the batch calls no handler: that is a failure too, so the caller
    // keeps what it has and asks again later.
    bool answered = false;
    request.OnSuccess = [&result, &answered, leagueGroupID](const ApiResponse& answer) {
        // Set before the body is looked at: an empty or unreadable answer still counts as
        // answered, so it gives no result and no failure.
        answered = true;
        Common::Log::Info("Fetched closed league information for " + leagueGroupID);
        if (answer.response.empty())
            return;
        result =
            LeagueServerText::TryParse<ClosedLeagueInformation>(answer.response, "closed league information");
    };
    bool failed = false;
    request.OnError = [&failed](const Common::Error& error) {
        failed = true;
        Common::Log::Error(error.message);
    };
    co_await ZoltoServer::Batch(std::move(request));
    // Neither handler ran. An error has already been logged by its own handler, so it is kept out
    // of this message.
    if (!answered && !failed)
        Common::Log::Warning("The closed league group " + leagueGroupID + " was not asked for: offline");
    if (requestFailed != nullptr)
        *requestFailed = failed || !answered;
    co_return result;
}

// True when now plus `seconds` is a date that can be held. A negative value may pass: -5 is a
// season that ended five seconds ago.
bool LeaguesManager::IsUsableRemainingSeconds(double seconds) {
    // NaN and the infinities are refused before the arithmetic.
    if (!std::isfinite(seconds))
        return false;
    // Compared as doubles, so a huge value is refused here and is not first converted to an
    // integer it would overflow.
    const auto nowTicks = static_cast<double>(Common::DateTimeNowProvider::GetNow()().Ticks());
    const auto ticks = seconds * static_cast<double>(Common::TimeSpan::TicksPerSecond);
    return ticks >= -nowTicks && ticks <= static_cast<double>(Common::DateTime::MaxTicks) - nowTicks;
}

void LeaguesManager::ResetForTests() { ResetState(); }

} // namespace Quorvanel::Zolto
