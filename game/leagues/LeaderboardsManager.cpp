/*
 * Turns finished matches into crowns on a locally saved total and fetches the global leaderboard
 * around that total. RegisterGame counts a game's crowns once, and releasing a doubled game
 * through one of the mark methods counts them again, so that share must be added before the game
 * is marked sendable. Initialize loads the amounts used while the leagues are off; if it fails,
 * the state returns to None and the next fetch or leaderboard request tries again.
 * LeaderboardUtils turns the answered rows into the board.
 */
#include "game/leagues/LeaderboardsManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/SaturatedInt.h"
#include "engine/core/ServiceResets.h"
#include "engine/resources/Resources.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "game/app/ZoltoServer.h"
#include "game/leagues/LeaderboardUtils.h"
#include "game/leagues/LeagueRemoteSetting.h"
#include "game/leagues/LeagueServerText.h"
#include "game/leagues/LeaguesManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

// Owns the single instance on the heap, so a reset can destroy it and the next Instance call
// builds a new one. The static flag registers the reset only once, at first use.
std::unique_ptr<LeaderboardsManager>& Holder() {
    static std::unique_ptr<LeaderboardsManager> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&LeaderboardsManager::ResetForTests);
    return instance;
}

struct CrownAmounts {
    int win = 0;
    int lose = 0;
    int perZolto = 0;
};

// A game is released once, when it becomes sendable; its doubled share counts then.
bool IsUnreleasedDoubledGame(const GameState& game) {
    return !game.isSendableToLeaderboard && game.player1.doubleLeaderboardScore;
}

// A Zolto box filled with 0 earns nothing unless it has the bonus. A box that meets both
// conditions still counts once.
bool EarnsZoltoCrowns(const SavedCombination& box) {
    return (box.key == DiceCombinationType::Zolto && box.value.score > 0) || box.value.hasZoltoBonus;
}

} // namespace

LeaderboardsManager::LeaderboardsManager() {
    const auto json = Engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json || !json->is_object())
        throw Engine::Exception(std::string("The settings asset \"") + RESOURCE_PATH +
                                "\" is missing. Action: add it to the resources");
    // A key left out of the asset keeps the member's default, here 10 rows.
    playerAmountInLeadeboard_ = json->value("playerAmountInLeadeboard", playerAmountInLeadeboard_);
    rewardsFallback_ = json->value("rewardsFallback", rewardsFallback_);
}

LeaderboardsManager& LeaderboardsManager::Instance() {
    auto& holder = Holder();
    // When the constructor raises, the holder stays empty, so the next call reads the asset again.
    if (!holder)
        holder.reset(new LeaderboardsManager());
    return *holder;
}

void LeaderboardsManager::ResetForTests() { Holder().reset(); }

void LeaderboardsManager::Initialize() {
    // Only None may start: a run in progress or a finished one is left as it is, with a warning.
    if (state_ != Common::InitializationState::None) {
        Common::Log::Warning("Try to initialize twice. Action: ensure you call Initialize() only one time");
        return;
    }
    state_ = Common::InitializationState::IsInitializing;
    try {
        auto json = Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(REMOTE_CONFIG_KEY));
        // The rank records and the crown bounds are handled on the raw json, before it is
        // converted into the settings that pay crowns.
        if (json.is_object() && json.contains("rankSettings"))
            json["rankSettings"] = Common::BoundedReader::Records<RankSettings>(
                json["rankSettings"], "leaderboards/rankSettings/[]");
        Common::BoundedReader::Screen(json, REMOTE_CONFIG_KEY, RemoteSettings::SCORE_ON_LOSE,
                                      RemoteSettings::SCORE_ON_WIN, RemoteSettings::SCORE_PER_ZOLTO);
        remoteSettings_ = json.get<RemoteSettings>();
        std::erase_if(remoteSettings_.rankSettings, [](const RankSettings& rank) {
            return !RankRewardSetting::KeepsRange(rank.range, "leaderboards/rankSettings/[]");
        });
    } catch (...) {
        // Staying in IsInitializing would keep the leagues-off crowns at 0 for the whole session.
        remoteSettings_ = RemoteSettings{};
        // Back to None, since TryInitializeAgain does nothing in any other state.
        state_ = Common::InitializationState::None;
        Common::Log::Error("The \"leaderboards\" settings do not parse; trying again at the next fetch");
        EnsureInitializedAfterFetch();
        throw;
    }
    state_ = Common::InitializationState::Initialized;
    // Reached only after a successful parse, so a failed attempt leaves this saved value alone.
    Common::SaveManager::SetString(OLD_LEADERBOARDS_SAVE_KEY, "");
}

void LeaderboardsManager::EnsureInitializedAfterFetch() {
    if (fetchedSubscription_.Connected())
        return;
    // The handler looks the manager up in the holder instead of capturing it, so a fetch after a
    // reset finds either nothing or the current instance. The subscription stays after a success,
    // when the retry returns at once.
    fetchedSubscription_ = Common::RemoteConfigManager::Fetched().Subscribe([] {
        if (auto& holder = Holder())
            holder->TryInitializeAgain();
    });
}

void LeaderboardsManager::TryInitializeAgain() {
    if (state_ != Common::InitializationState::None)
        return;
    try {
        Initialize();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
}

int LeaderboardsManager::GlobalScore() { return Common::SaveManager::GetInt(GLOBAL_SCORE_SAVE_KEY, 0); }

void LeaderboardsManager::SetGlobalScore(int score) {
    Common::SaveManager::SetInt(GLOBAL_SCORE_SAVE_KEY, score);
}

// Changes the saved total without calling Save; RegisterGame and the mark methods do that once,
// after their last change.
int LeaderboardsManager::IncrementLocalScore(const PlayerState& localPlayer) {
    CrownAmounts amounts{remoteSettings_.scoreOnWin, remoteSettings_.scoreOnLose,
                         remoteSettings_.scorePerZolto};
    // With the leagues on, all three amounts come from the league and the remote ones are ignored.
    if (LeaguesManager::Enabled()) {
        const auto league = LeaguesManager::CurrentLeague();
        amounts = {LeaguesManager::CrownsOnWin(), league.crownsOnLose, league.crownsPerZolto};
    }
    // counted in 64 bits and held to the int range: no saved total or crowns setting wraps the score
    std::int64_t crowns = localPlayer.isWinner ? amounts.win : amounts.lose;
    // Zolto crowns are paid to the loser too. A win worth 10 with two earning boxes at 5 each
    // gives 20.
    for (const auto& box : localPlayer.savedCombinations) {
        if (EarnsZoltoCrowns(box))
            crowns += amounts.perZolto;
    }
    // The total and the returned crowns are limited separately. A total of 2147483640 plus 20 is
    // saved as 2147483647, yet 20 is returned. Negative crowns for a loss lower the total.
    SetGlobalScore(Engine::SaturatedInt(std::int64_t{GlobalScore()} + crowns));
    return Engine::SaturatedInt(crowns);
}

int LeaderboardsManager::RegisterGame(const std::string& gameID, const PlayerState& player,
                                      const PlayerState& opponent) {
    // The game is queued first, so if that raises, no crowns are counted for it.
    ZoltoServer::RegisterGame(gameID, player, opponent);
    const int crowns = IncrementLocalScore(player);
    Common::SaveManager::Save();
    return crowns;
}

void LeaderboardsManager::MarkGameAsSendable(const std::string& gameID) {
    const auto& pending = ZoltoServer::PendingGamesList();
    // An id that is not pending adds no crowns, though the mark is still attempted.
    const auto found = std::find_if(pending.begin(), pending.end(),
                                    [&](const GameState& game) { return game.id == gameID; });
    // The second share is counted before the mark, whose store save then holds both.
    if (found != pending.end() && IsUnreleasedDoubledGame(*found)) {
        const PlayerState player = found->player1;
        IncrementLocalScore(player);
    }
    GameState game;
    ZoltoServer::TryMarkGameAsSendable(gameID, game);
    Common::SaveManager::Save();
}

void LeaderboardsManager::MarkAllGamesAsSendable() {
    // The players are copied out while the games still count as unreleased, because marking them
    // makes the doubled check fail.
    std::vector<PlayerState> doubled;
    for (const auto& game : ZoltoServer::PendingGamesList())
        if (IsUnreleasedDoubledGame(game))
            doubled.push_back(game.player1);
    for (const auto& player : doubled)
        IncrementLocalScore(player);
    ZoltoServer::MarkAllPendingGamesAsSendable();
    Common::SaveManager::Save();
}

std::string LeaderboardsManager::GlobalLeaderboardApiPath() const {
    // The three leading rows asked for here match PLAYER_AMOUNT_IN_PODIUM, which is passed on with
    // the answer, so both must change together.
    return fmt::format("/leaderboards/global?score={0}&playerAmount={1}&includeTheFirst3=true", GlobalScore(),
                       playerAmountInLeadeboard_);
}

Engine::Task<LeaderboardsManager::LeaderboardsRanks> LeaderboardsManager::GetCurrentLeaderboards() {
    if (state_ == Common::InitializationState::None)
        TryInitializeAgain();
    LeaderboardsRanks ranks;
    std::exception_ptr parseFailure;
    ApiRequest request;
    request.method = "GET";
    request.path = GlobalLeaderboardApiPath();
    // The captured locals live in the coroutine's frame, which lasts through the await below. The
    // score is read again here, so crowns earned while waiting count for the player's place.
    request.OnSuccess = [&ranks, &parseFailure, this](const ApiResponse& answer) {
        try {
            const auto rows = Engine::ParseExternalJson(answer.response).get<std::vector<UserRankPtr>>();
            ranks.globalLeaderboardRanks = LeaderboardUtils::ShuffleUserInRanksAndFixPlayerAmount(
                rows, GlobalScore(), PLAYER_AMOUNT_IN_PODIUM, playerAmountInLeadeboard_, true);
        } catch (...) {
            // Kept instead of raised inside the callback, with the original exception nested in
            // it. It is raised after the await, where the caller of this task receives it.
            parseFailure = std::make_exception_ptr(Engine::Exception(
                "Fail to parse the global leaderboard: " + LeagueServerText::Excerpt(answer.response),
                std::current_exception()));
        }
    };
    // A failed request is only logged, leaving the ranks without a value instead of with an empty
    // list.
    request.OnError = [](const Common::Error& error) { Common::Log::Error(error.message); };
    co_await ZoltoServer::Batch(std::move(request));
    if (parseFailure)
        std::rethrow_exception(parseFailure);
    co_return ranks;
}

} // namespace Quorvanel::Zolto
