/*
 * Runs one match from set-up to its end. InitializeAsync either resumes a save or sets up a new
 * match, then StartGame or ResumeGame sets the sides going; after that the sides' events drive
 * everything, with OnSideVisualTurnEnded choosing between the next turn and the end. Saving is a
 * request that Update carries out after a delay. The asynchronous steps can outlive the
 * controller, so they hold a weak reference to it and test it after a wait before touching members
 * again.
 */
#include "game/matchengine/GameController.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/UIManager.h"
#include "game/app/InputBlockerForCurrentUI.h"
#include "game/app/NotifsManager.h"
#include "game/app/UserDatas.h"
#include "game/app/ZoltoServer.h"
#include "game/bots/BotDifficulty.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/matchengine/MatchMetaGame.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/ZoltoAnimation.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

// Subtracted from a tick count so that it starts at the Unix epoch, as system_clock expects.
constexpr std::int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000LL;

// Asks DateTimeNowProvider instead of the system clock, so the match start follows the same time
// source as the rest of the framework.
std::chrono::system_clock::time_point Now() {
    const Common::DateTime now = Common::DateTimeNowProvider::GetNow()().ToUniversalTime();
    // A tick is 100 nanoseconds, so 10,000,000 of them make one second.
    const auto ticks =
        std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(now.Ticks() - TICKS_AT_UNIX_EPOCH);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(ticks));
}

std::string Lower(std::string text) {
    // The characters go through unsigned char because std::tolower is undefined for negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The Normal mode uses the bare name; other modes append theirs after an underscore, which keeps
// their ad placements apart.
std::string Placement(const char* base, GameMode mode) {
    return mode == GameMode::Normal ? std::string(base) : std::string(base) + "_" + ToString(mode);
}

std::string DiceSourceName(const std::shared_ptr<DiceRollSO>& source) {
    return source ? Common::RuntimeTypeNameOf(*source) : "none";
}

// The interstitial's rules are evaluated under a guard: a failure answers FailedToLoad, so the
// match never stops on an ad.
Engine::Task<Common::AdShowRequestResult> ShowInterstitial(std::string placement) {
    try {
        co_return co_await Common::AdsManager::TryShowInterstitialAd(placement, 0);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    co_return Common::AdShowRequestResult::FailedToLoad;
}

} // namespace

// The design event is sent only when the ad was really shown. designEvent is read after the wait,
// so the text it points to must live that long; a string literal does.
Engine::Task<void> GameController::ShowInterstitialAndTrack(const char* base, GameMode mode,
                                                            const char* designEvent) {
    const std::string placement = Placement(base, mode);
    const auto result = co_await ShowInterstitial(placement);
    if (result == Common::AdShowRequestResult::Success) {
        Common::AnalyticsManager::TrackDesignEvent(designEvent, {{"ad_placement", placement}});
    }
}

// Fills in the difficulty assets that were not assigned beforehand. One without a resource path
// stays null, and AssignDiceSources copes with that by leaving the sides as they are.
void GameController::Awake() {
    auto load = [](BotDifficulty difficulty) -> std::shared_ptr<const DifficultySO> {
        const auto path = DifficultySO::ResourcePath(difficulty);
        return path ? DifficultySO::Load(*path) : nullptr;
    };
    if (!easiest)
        easiest = load(BotDifficulty::SuperEasy);
    if (!easy)
        easy = load(BotDifficulty::Easy);
    if (!normal)
        normal = load(BotDifficulty::Normal);
    if (!hard)
        hard = load(BotDifficulty::Hard);
    if (!hardest)
        hardest = load(BotDifficulty::Hardest);
    EnsureStopwatch();
    Subscribe();
}

// Creates the stopwatch on first need, so resuming and starting can use it without relying on
// Awake having run first.
Common::Stopwatch& GameController::EnsureStopwatch() {
    if (stopwatch_ == nullptr)
        stopwatch_ = Owner().AddComponent<Common::Stopwatch>();
    return *stopwatch_;
}

// Connects the sides' events to saving and to the turn flow. Visual turn ends go through
// OnSideVisualTurnEnded because they can advance the match; the other events mostly just request a
// save. Lock changes are followed for the player but not for the opponent.
void GameController::Subscribe() {
    if (player != nullptr) {
        subscriptions_.push_back(
            player->OnVisualTurnEnded().Subscribe([this](PlayerController&) { OnSideVisualTurnEnded(); }));
        for (auto* event : {&player->OnTurnEnded(), &player->OnRollsStarted(), &player->OnDiceLockUpdated()})
            subscriptions_.push_back(event->Subscribe([this](PlayerController&) { SaveGame(); }));
        subscriptions_.push_back(
            player->OnCombinationSaved().Subscribe([this](PlayerController& side, DiceCombinationType) {
                // Equality rather than at least, so the input block belongs to the save that fills
                // the last box.
                if (side.GetSavedCombinationsCount() == BOXES_PER_MATCH)
                    BlockAfterLastBox().Forget();
                SaveGame();
            }));
        // The animation needs a local player, at least one roll made and dice that pass IsZolthee,
        // so the faces a die holds before the first throw don't set it off.
        subscriptions_.push_back(player->OnRollsCompleted().Subscribe([this](IPlayerController& side) {
            if (player->IsLocalPlayer() && side.GetCurrentRoll() > 0 &&
                CombinationUtils::IsZolthee(side.GetDiceAsInts()))
                PlayZoltoAnimation();
        }));
    }
    if (opponent != nullptr) {
        subscriptions_.push_back(
            opponent->OnVisualTurnEnded().Subscribe([this](PlayerController&) { OnSideVisualTurnEnded(); }));
        for (auto* event : {&opponent->OnTurnEnded(), &opponent->OnRollsStarted()})
            subscriptions_.push_back(event->Subscribe([this](PlayerController&) { SaveGame(); }));
        subscriptions_.push_back(opponent->OnCombinationSaved().Subscribe(
            [this](PlayerController&, DiceCombinationType) { SaveGame(); }));
    }
}

// Entry point, meant to be called once. The state goes from None to IsInitializing to Initialized,
// and a call in either later state logs a warning and leaves the match untouched.
Engine::Task<void> GameController::InitializeAsync(GameMode gameMode) {
    if (initializationState_ != Common::InitializationState::None) {
        Common::Log::Warning("Trying to initialize twice. Action: ensure you initialize only one time");
        co_return;
    }
    // Set before the first wait, so a second call arriving while this one is suspended is turned
    // away.
    initializationState_ = Common::InitializationState::IsInitializing;
    gameMode_ = gameMode;
    if (auto* indicator = GameScreenUtils::GetProgressIndicator())
        indicator->Owner().SetActive(false);
    // The local side takes the signed-in user and any other side a random bot identity.
    auto identity = [](const PlayerController* side) {
        return side->IsLocalPlayer() ? ZoltoServer::GetLocalUser()
                                     : Common::Slot<MatchCosmetics>::Get().RandomBot();
    };
    const User playerUser = identity(player);
    // Drawn even when a save is found, because the save may carry no opponent state; if it does,
    // the saved user replaces this one.
    const User opponentUser = opponent != nullptr ? identity(opponent) : User{};
    GameSave save;
    if (UserDatas::TryGetGameSave(gameMode, save, opponent != nullptr)) {
        co_await ResumeSavedMatch(std::move(save), opponentUser);
    } else {
        co_await SetUpNewMatch(playerUser, opponentUser);
    }
}

// A player that already has a dice roller keeps it, and the opponent is then left alone too.
// bindOpponentBot is false when a saved scenario is to drive the opponent.
void GameController::AssignDiceSources(bool bindOpponentBot) {
    if (player->HasDiceRoller())
        return;
    const auto asset = GetDifficultySO();
    if (!asset)
        return;
    const std::string assetName = fmt::format("Difficulty {0}", difficulty_);
    Common::Log::Info("Setting player dice roller as " + DiceSourceName(asset->PlayerDiceRoll()) +
                      " from difficulty: " + assetName);
    player->SetDiceRoller(asset->PlayerDiceRoll());
    if (opponent != nullptr && bindOpponentBot) {
        Common::Log::Info("Setting opponent dice roller as " + DiceSourceName(asset->BotDiceRoll()) +
                          " and AI as " +
                          (asset->Bot() ? Common::RuntimeTypeNameOf(*asset->Bot()) : std::string("none")) +
                          " from difficulty: " + assetName);
        opponent->SetDiceRoller(asset->BotDiceRoll());
        opponent->SetBot(asset->Bot());
    }
}

// Order matters here: the difficulty is read before the dice sources that depend on it, both sides
// are initialized before waiting callbacks run, and the intro is closed before the first turn
// starts.
Engine::Task<void> GameController::SetUpNewMatch(User playerUser, User opponentUser) {
    Engine::WeakRef<GameController> self(this);
    co_await Common::Slot<MatchMetaGame>::Get().BeforeNewMatch(*this);
    if (!self)
        co_return;
    gameID_ = GameSave::NewGameID();
    startTime_ = Now();
    difficulty_ = Common::BoundedReader::GetInt(DIFFICULTY);
    AssignDiceSources(true);
    co_await Common::Slot<MatchMetaGame>::Get().ChooseOpponent(*this, opponentUser);
    if (!self)
        co_return;
    if (opponent != nullptr) {
        CreateVersusIntro(playerUser, opponentUser);
        // The alive token cancels this wait when the controller goes, so the coroutine ends here
        // by exception.
        co_await Engine::Delay(INTRO_SECONDS, AliveToken());
    }
    co_await player->Initialize(playerUser);
    if (!self)
        co_return;
    if (opponent != nullptr)
        co_await opponent->Initialize(opponentUser);
    if (!self)
        co_return;
    // Done while the intro still covers the screen, so callbacks waiting for the match run before
    // it is revealed.
    MarkInitialized();
    co_await CloseVersusIntro();
    if (!self)
        co_return;
    co_await StartGame();
}

// Rebuilds a match from its save, with fallbacks for fields the save lacks: a new id, the current
// time as start, and Easy for a difficulty of 0 or less. Turns don't move until ResumeGame, once
// both sides hold their saved state.
Engine::Task<void> GameController::ResumeSavedMatch(GameSave save, User opponentUser) {
    Engine::WeakRef<GameController> self(this);
    gameID_ = save.id ? save.id : std::optional<std::string>(GameSave::NewGameID());
    startTime_ = save.startTime ? save.startTime : std::optional(Now());
    difficulty_ = save.difficulty > 0 ? save.difficulty : static_cast<int>(BotDifficulty::Easy);
    // With a saved scenario the opponent gets neither dice roller nor bot here; SetScenario below
    // provides its behaviour.
    AssignDiceSources(!save.scenario.has_value());
    if (opponent != nullptr && !save.scenario)
        Common::AnalyticsManager::SetGameSettingValue("botBehavior", "ai");
    if (save.scenario && opponent != nullptr) {
        Common::Log::Info("Using scenario for game " + gameID_.value_or("") + ".");
        opponent->SetScenario(*save.scenario, GetDifficultySO());
        Common::AnalyticsManager::SetGameSettingValue("botBehavior", "scenario");
    }
    if (opponent != nullptr) {
        // The opponent must keep the identity it had, so the saved user replaces the random one
        // before the intro shows it.
        if (save.opponentState)
            opponentUser = save.opponentState->user;
        CreateVersusIntro(player->IsLocalPlayer() ? ZoltoServer::GetLocalUser() : save.playerState.user,
                          opponentUser);
        co_await Engine::Delay(INTRO_SECONDS, AliveToken());
    }
    co_await player->Initialize(save.playerState);
    if (!self)
        co_return;
    if (opponent != nullptr) {
        if (save.opponentState) {
            co_await opponent->Initialize(*save.opponentState);
        } else {
            co_await opponent->Initialize(opponentUser);
        }
    }
    if (!self)
        co_return;
    MarkInitialized();
    // Restores the time already played before ResumeGame starts the stopwatch; otherwise the match
    // length would count from zero.
    EnsureStopwatch().SetElapsedSeconds(save.ElapsedSeconds);
    xpBonus_ = save.xpMultiplier.value_or("x1");
    co_await CloseVersusIntro();
    if (!self)
        co_return;
    if (TopBar* bar = GameScreenUtils::FindTopBar()) {
        co_await bar->ShowXpBonusIfNecessary(xpBonus_, true);
        if (!self)
            co_return;
        // Looked up again because the bar may have gone during the wait above.
        if (TopBar* again = GameScreenUtils::FindTopBar())
            again->ShowDoubleCrownIconIfNecessary(startTime_);
    }
    co_await ResumeGame();
}

// Without a UI root or a template there is simply no intro: versusIntro_ stays empty and
// CloseVersusIntro returns at once.
void GameController::CreateVersusIntro(const User& playerUser, const User& opponentUser) {
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr || !Engine::Resources::HasTemplate(VersusAnimation::TEMPLATE_PATH))
        return;
    Engine::SceneObject* object =
        Engine::Resources::Instantiate(VersusAnimation::TEMPLATE_PATH, &root->Owner());
    if (auto* intro = object->GetComponent<VersusAnimation>()) {
        intro->Init(playerUser, opponentUser);
        versusIntro_ = Engine::WeakRef<VersusAnimation>(intro);
    }
}

// Starts the closing and waits for the animation to finish, so the caller goes on with the screen
// uncovered.
Engine::Task<void> GameController::CloseVersusIntro() {
    VersusAnimation* intro = versusIntro_.Get();
    if (intro == nullptr)
        co_return;
    intro->Close();
    co_await intro->WaitAnimation(true);
}

// The state changes first, so a callback that itself uses CallIfWhenInitialized is run at once
// instead of being queued.
void GameController::MarkInitialized() {
    initializationState_ = Common::InitializationState::Initialized;
    // Moved to a local before the loop, so nothing a callback does can alter the list being
    // walked. The clear is needed because a moved-from vector has no guaranteed content.
    auto callbacks = std::move(callbackWhenInitialized_);
    callbackWhenInitialized_.clear();
    for (auto& callback : callbacks)
        callback();
}

// Starts a new match. The sides are started before the meta game is asked for the XP bonus, and
// the first turn waits for that answer.
Engine::Task<void> GameController::StartGame() {
    Engine::WeakRef<GameController> self(this);
    player->StartGame();
    if (opponent != nullptr)
        opponent->StartGame();
    // the start interstitial and the XP multiplier offer
    std::string xpBonus = co_await Common::Slot<MatchMetaGame>::Get().AfterSidesStarted(*this);
    if (!self)
        co_return;
    xpBonus_ = std::move(xpBonus);
    if (TopBar* bar = GameScreenUtils::FindTopBar()) {
        bar->ShowDoubleCrownIconIfNecessary(startTime_);
        // Not awaited, so the bonus display doesn't hold up the first turn; on resume it is
        // awaited instead.
        bar->ShowXpBonusIfNecessary(xpBonus_, false).Forget();
    }
    // Counted before the analytics calls because LevelName reads this counter: the first normal
    // game is then reported as game-1.
    if (gameMode_ == GameMode::Normal)
        UserDatas::SetNbNormalGamesStarted(UserDatas::NbNormalGamesStarted() + 1);
    ApplyAnalyticsContextualParameters();
    Common::AnalyticsManager::TrackLevelStartEvent(LevelName());
    // False means a new match and true a resumed one.
    gameStarted_.Invoke(false);
    EnsureStopwatch().Play();
    NextTurn();
    if (!IsTutorial())
        Common::AdsManager::TryShowBanner();
    NotifsManager* notifications = nullptr;
    // Asks for notification permission in the Normal mode and only if no request has been
    // attempted before. It comes last, so the match is already running behind it.
    if (gameMode_ == GameMode::Normal && NotifsManager::TryGetInstance(notifications) &&
        NotifsManager::AuthorizationRequestAttemptAmount() == 0) {
        co_await notifications->RequestAuthorizationIfNeededAndRulesApply(ToString(gameMode_) + "_StartGame");
    }
}

// Picks a resumed match up where it stood, after an interstitial. Three cases follow: both sides
// full ends the match, no turn in progress starts the next one, and otherwise the interrupted turn
// goes on.
Engine::Task<void> GameController::ResumeGame() {
    Engine::WeakRef<GameController> self(this);
    co_await ShowInterstitialAndTrack("ResumeGame_Interstitial", gameMode_,
                                      "back_from_interstitial_game_resume");
    if (!self)
        co_return;
    gameStarted_.Invoke(true);
    EnsureStopwatch().Play();
    const bool playerFull = player->GetSavedCombinationsCount() >= BOXES_PER_MATCH;
    // A missing opponent counts as full, so a solo match depends on the player alone.
    const bool opponentFull = opponent == nullptr || opponent->GetSavedCombinationsCount() >= BOXES_PER_MATCH;
    if (playerFull && opponentFull) {
        Common::Log::Warning(
            "We should not be here as when the game is over, the saved game is deleted. Action: check that "
            "we are not in this case.");
        OnGameEnd();
    } else if (IsTurnOver()) {
        NextTurn();
    } else {
        // Both sides are told to resume, even if just one of them was still in its turn.
        player->ResumeTurn();
        if (opponent != nullptr)
            opponent->ResumeTurn();
    }
    ApplyAnalyticsContextualParameters();
    Common::AnalyticsManager::TrackLevelResumeEvent(LevelName());
    if (!IsTutorial())
        Common::AdsManager::TryShowBanner();
}

// Runs the callback at once when the match is ready, or keeps it for MarkInitialized, which runs
// the kept ones in the order they came.
void GameController::CallIfWhenInitialized(std::function<void()> callback) {
    if (initializationState_ == Common::InitializationState::Initialized) {
        callback();
    } else {
        callbackWhenInitialized_.push_back(std::move(callback));
    }
}

// A tie goes to the player: at 120 against 120 the opponent is not ahead, so the player is
// returned.
PlayerController& GameController::GetCurrentLeader() const {
    if (opponent != nullptr && opponent->GetScore() > player->GetScore())
        return *opponent;
    return *player;
}

// Maps 1 to 5 to the assets from easiest to hardest and anything else to easy. The result can be
// null when the asset could not be loaded.
std::shared_ptr<const DifficultySO> GameController::GetDifficultySO() const {
    switch (difficulty_) {
        case 1:
            return easiest;
        case 2:
            return easy;
        case 3:
            return normal;
        case 4:
            return hard;
        case 5:
            return hardest;
        default:
            Common::Log::Info(
                fmt::format("Difficulty {0} not implemented, returning easy. It's okay if we are resuming a "
                            "game from an old version. "
                            "Action: check remote config.",
                            difficulty_));
            return easy;
    }
}

// Normal games are numbered by games started, which StartGame has already raised, so a resumed
// game keeps its number. Other modes use games ended plus one: after 3 ended games the suffix is
// 4.
std::string GameController::LevelName() const {
    if (gameMode_ == GameMode::Normal)
        return fmt::format("game-{0}", UserDatas::NbNormalGamesStarted());
    const int ended =
        Common::CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCount(ToString(gameMode_));
    return fmt::format("{0}-{1}", Lower(ToString(gameMode_)), ended + 1);
}

// There is no tutorial flag; a Normal match without opponent is the tutorial. With an opponent it
// is either versus or leagues, depending on whether leagues are enabled now.
bool GameController::IsTutorial() const { return gameMode_ == GameMode::Normal && opponent == nullptr; }
bool GameController::IsVersus() const {
    return gameMode_ == GameMode::Normal && opponent != nullptr &&
           !Common::Slot<MatchMetaGame>::Get().LeaguesEnabled();
}
bool GameController::IsLeagues() const {
    return gameMode_ == GameMode::Normal && opponent != nullptr &&
           Common::Slot<MatchMetaGame>::Get().LeaguesEnabled();
}

// Parameters are stored under this controller as key, which OnDestroy uses to remove them.
// Difficulty is sent when there is an opponent, and the league values in a leagues match.
void GameController::ApplyAnalyticsContextualParameters() {
    Common::AnalyticsParameters parameters;
    parameters[Common::AnalyticsManager::LevelNameParam()] = LevelName();
    parameters["game_mode"] = IsTutorial()  ? std::string("Tutorial")
                              : IsLeagues() ? std::string("Leagues")
                                            : ToString(gameMode_);
    if (opponent != nullptr)
        parameters["difficulty"] = static_cast<std::int64_t>(difficulty_);
    if (IsLeagues()) {
        auto& meta = Common::Slot<MatchMetaGame>::Get();
        parameters["league_id"] = meta.CurrentLeagueID();
        // Without a start time this is false and the meta game isn't asked.
        parameters["double_crowns_applied"] = startTime_ && meta.DoubleCrownsApply(*startTime_);
    }
    Common::AnalyticsManager::SetContextualParameters(this, std::move(parameters));
}

// Both sides start their turn together rather than alternating. Callers must check IsTurnOver
// first, since a turn still in progress raises an exception.
void GameController::NextTurn() {
    if (!IsTurnOver()) {
        throw Engine::InvalidOperationException(
            "Trying to start a new turn while a turn is still in progress for one of the players. Action: "
            "check caller logic.");
    }
    // A side whose boxes are all filled has no turn left: the other's turn end then ends the match.
    if (player->GetSavedCombinationsCount() < BOXES_PER_MATCH)
        player->StartTurn();
    if (opponent != nullptr && opponent->GetSavedCombinationsCount() < BOXES_PER_MATCH)
        opponent->StartTurn();
}

// Dice still moving count as part of the turn, so the next one can't start under a running
// animation.
bool GameController::IsTurnOver() const {
    auto over = [](const PlayerController* side) { return !side->IsMyTurn() && !side->IsMovingDice(); };
    return over(player) && (opponent == nullptr || over(opponent));
}

bool GameController::AllCombinaisonsAreSaved() const {
    return player->GetSavedCombinationsCount() >= BOXES_PER_MATCH &&
           (opponent == nullptr || opponent->GetSavedCombinationsCount() >= BOXES_PER_MATCH);
}

void GameController::SaveGame() {
    if (saveRequestTime_ == NO_REQUEST)
        saveRequestTime_ = Engine::Application::Instance().UnscaledTime();
}

void GameController::ShowDiceHoverAnim(bool show) {
    player->ShowDiceHoverAnim(show);
    if (opponent != nullptr)
        opponent->ShowDiceHoverAnim(show);
}

// Called for each side. The first to finish finds the other still in its turn and does nothing but
// request a save; the second finds the turn over and moves the match on.
void GameController::OnSideVisualTurnEnded() {
    SaveGame();
    if (IsTurnOver() && AllCombinaisonsAreSaved()) {
        OnGameEnd();
    } else if (IsTurnOver()) {
        NextTurn();
    }
}

void GameController::Update() {
    if (saveRequestTime_ != NO_REQUEST &&
        Engine::Application::Instance().UnscaledTime() >= saveRequestTime_ + saveRequestDelay)
        InternalSaveGame();
}

// Writes a pending request without waiting for its delay, as there will be no later Update.
void GameController::OnApplicationQuit() { InternalSaveGame(); }

// Writes the match if a request is pending. Once past the first guard the request is used up, even
// if a later check skips the write, so a match that isn't ready warns once per request and not
// every frame.
void GameController::InternalSaveGame() {
    if (!autoSave_ || gameIsEnded_ || saveRequestTime_ == NO_REQUEST)
        return;
    saveRequestTime_ = NO_REQUEST;
    if (!gameID_) {
        Common::Log::Warning(
            "Trying to save a game without a GameID, skipping save. Action: ensure you initialize the game "
            "before saving.");
        return;
    }
    // A start time of exactly the epoch is treated like a missing one.
    if (!startTime_ || startTime_->time_since_epoch().count() == 0) {
        Common::Log::Warning(
            "Trying to save a game without a startTime, skipping save. Action: ensure you initialize the "
            "game before saving.");
        return;
    }
    if (initializationState_ != Common::InitializationState::Initialized) {
        Common::Log::Warning(
            "Trying to save a game without being initialized, skipping save. Action: ensure you initialize "
            "the game before saving.");
        return;
    }
    GameSave save;
    save.id = gameID_;
    save.difficulty = difficulty_;
    save.playerState = player->GetState();
    if (opponent != nullptr) {
        save.opponentState = opponent->GetState();
        // The scenario goes into the save so that resuming binds the opponent to it again and not
        // to a bot.
        if (auto scenario = opponent->GetScenario())
            save.scenario = *scenario;
    }
    save.ElapsedSeconds = stopwatch_ != nullptr ? stopwatch_->ElapsedSeconds() : 0.0f;
    save.startTime = startTime_;
    save.xpMultiplier = xpBonus_;
    UserDatas::SetGameSave(gameMode_, save);
}

void GameController::PlayZoltoAnimation() { PlayZoltoAnimationAsync().Forget(); }

// Without a UI root or template nothing plays and the completion event isn't raised.
Engine::Task<void> GameController::PlayZoltoAnimationAsync() {
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr || !Engine::Resources::HasTemplate(ZoltoAnimation::TEMPLATE_PATH))
        co_return;
    Engine::WeakRef<GameController> self(this);
    auto* animation = Engine::Resources::Instantiate(ZoltoAnimation::TEMPLATE_PATH, &root->Owner())
                          ->GetComponent<ZoltoAnimation>();
    co_await animation->WaitAnimation(true);
    // The animation hangs under the UI root and may outlast the match, so the event is raised only
    // if the controller is still there.
    if (auto* controller = self.Get())
        controller->zoltoAnimationCompleted_.Invoke();
}

// The blocker is a local of the coroutine and so lasts for the delay. Cancellation is swallowed
// because the caller forgets the task and the wait has no result to report.
Engine::Task<void> GameController::BlockAfterLastBox() {
    InputBlockerForCurrentUI blocker;
    try {
        co_await Engine::Delay(LAST_BOX_BLOCK_SECONDS, AliveToken());
    } catch (const Engine::OperationCanceledException&) {
    }
}

// Hands the ending to the meta game, which decides what happens next; the scores are settled in
// CloseMatch.
void GameController::OnGameEnd() {
    if (!gameIsEnded_)
        Common::Slot<MatchMetaGame>::Get().MatchEnded(*this);
}

// Closes the books once; a repeated call returns at the guard.
void GameController::CloseMatch() {
    if (gameIsEnded_)
        return;
    Common::AdsManager::HideBanner();
    // Comes before the save is cleared: InternalSaveGame refuses to write for an ended match, so a
    // pending request can't bring the deleted save back.
    MarkGameEnded();
    UserDatas::ClearGameSave(gameMode_);
    const int playerScore = player->GetScore();
    const int opponentScore = opponent != nullptr ? opponent->GetScore() : 0;
    // Both comparisons include equality, so a tie at 200 makes both sides winners. Without
    // opponent the score is compared with 0.
    player->SetIsWinner(playerScore >= opponentScore);
    if (opponent != nullptr)
        opponent->SetIsWinner(opponentScore >= playerScore);
    // Raised last, so listeners read final scores and winner flags.
    RaiseGameEnded();
}

void GameController::RaiseGameEnded() { gameEnded_.Invoke(*this); }

void GameController::OnDestroy() {
    destroyed_ = true;
    // Must run while the sides can still give their state; it writes a pending request that Update
    // will no longer serve.
    InternalSaveGame();
    // Listeners are told before the events are cleared, or they would never hear of it.
    destroyedEvent_.Invoke();
    destroyedEvent_.Clear();
    // At once, not when the memory goes at the end of the frame: a side's turn must not drive a
    // destroyed match.
    subscriptions_.clear();
    Common::AnalyticsManager::ClearContextualParameters(this);
    gameStarted_.Clear();
    gameEnded_.Clear();
    zoltoAnimationCompleted_.Clear();
}

} // namespace Quorvanel::Zolto
