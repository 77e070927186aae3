#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/configs/Bound.h"
#include "framework/timing/Stopwatch.h"
#include "framework/tools/InitializationState.h"
#include "game/bots/DifficultySO.h"
#include "game/match/GameMode.h"
#include "game/match/GameSave.h"
#include "game/matchengine/VersusAnimation.h"

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class PlayerController;

// The match controller of a game screen: sets up or resumes the match of its game mode, drives the
// simultaneous turns of its sides, saves the running match a few seconds after it changed, and ends
// the match. It lives and dies with its screen. Main thread only.
class GameController : public Engine::Component {
public:
    static constexpr const char* SUCCESS_PARAM = "success";
    static constexpr double INTRO_SECONDS = 1.0;
    static constexpr double LAST_BOX_BLOCK_SECONDS = 5.0;
    static constexpr int BOXES_PER_MATCH = 13;
    // The remote difficulty of a new match: one of the five bot levels.
    static constexpr Common::Bound<int> DIFFICULTY{"difficulty", 2, 1, 5};

    // Template settings.
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
    int xpPerCategoryWonOrEquals = 1;
    std::shared_ptr<const DifficultySO> easiest, easy, normal, hard, hardest;
    float saveRequestDelay = 5.0f;

    // Raised by the match: started (true when resumed), ended, and the celebration of five of a kind done.
    Engine::EventSource<bool>& GameStarted() { return gameStarted_; }
    Engine::EventSource<GameController&>& GameEnded() { return gameEnded_; }
    Engine::EventSource<>& ZoltoAnimationCompleted() { return zoltoAnimationCompleted_; }

    // Sets up and starts (or resumes) the match; completes once the first turn has started or the
    // match has been resumed.
    Engine::Task<void> InitializeAsync(GameMode gameMode);
    void CallIfWhenInitialized(std::function<void()> callback);
    PlayerController& GetCurrentLeader() const;
    std::shared_ptr<const DifficultySO> GetDifficultySO() const;

    PlayerController* Player() const { return player; }
    const std::optional<std::string>& GameID() const { return gameID_; }
    void SetGameID(std::optional<std::string> id) { gameID_ = std::move(id); }
    std::optional<std::chrono::system_clock::time_point> StartTime() const { return startTime_; }
    GameMode GetGameMode() const { return gameMode_; }
    bool GameIsEnded() const { return gameIsEnded_; }
    int Difficulty() const { return difficulty_; }
    const std::string& XpBonus() const { return xpBonus_; }
    Common::InitializationState GetInitializationState() const { return initializationState_; }
    Common::Stopwatch* GetStopwatch() const { return stopwatch_; }
    std::string LevelName() const;
    bool IsTutorial() const;
    bool IsVersus() const;
    bool IsLeagues() const;

    // Turns. NextTurn starts the turn of every side that still has an open box; it throws while a
    // side is in its turn.
    void NextTurn();
    bool IsTurnOver() const;
    bool AllCombinaisonsAreSaved() const;
    bool IsGameOver() const { return IsTurnOver() && AllCombinaisonsAreSaved(); }
    void SaveGame();
    void SetAutoSave(bool autoSave) { autoSave_ = autoSave; }
    bool AutoSave() const { return autoSave_; }
    void ShowDiceHoverAnim(bool show);
    void PlayZoltoAnimation();
    // True while a change waits for its delayed save.
    bool HasSaveRequest() const { return saveRequestTime_ != NO_REQUEST; }

    // The end of the match: hands it to the meta-game once (MatchMetaGame::MatchEnded), which returns
    // at once.
    void OnGameEnd();
    // The match's own end, without the meta-game: banner hidden, ended and its running match cleared,
    // the winners set (a tie makes both winners), GameEnded raised. Does nothing once ended.
    void CloseMatch();
    // For the end of the match above: from now on the running match is never saved again.
    void MarkGameEnded() { gameIsEnded_ = true; }
    void RaiseGameEnded();
    // Raised once as the controller goes.
    Engine::EventSource<>& Destroyed() { return destroyedEvent_; }
    // The bot difficulty of the match, as saved and reported (the league's opponent choice sets it).
    void SetDifficulty(int difficulty) { difficulty_ = difficulty; }

    // The interstitial at `base`, followed by "_" and the mode's name unless Normal; on Success the
    // design event with {"ad_placement": placement}. A failure of the ad rules answers as not shown.
    static Engine::Task<void> ShowInterstitialAndTrack(const char* base, GameMode mode,
                                                       const char* designEvent);

    // Tester tools: fill every remaining box at high speed, the player at each box's maximum when
    // `win` (the opponent at 0), else the reverse; replay the end's star and level-up animations.
    // Each does nothing outside a tester's device.
    void ForceEnd(bool win);
    Engine::Task<void> ForceEndCoroutine(bool win);
    void TestCloseAllPopups();
    Engine::Task<void> TestShowStars();
    Engine::Task<void> TestLevelUpPopup();
    static constexpr float FORCE_END_TIME_SCALE = 20.0f;
    static constexpr double FORCE_END_MAX_GAME_SECONDS = 10000.0;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static constexpr double NO_REQUEST = std::numeric_limits<double>::max();

    Engine::Task<void> SetUpNewMatch(User playerUser, User opponentUser);
    Engine::Task<void> ResumeSavedMatch(GameSave save, User opponentUser);
    Engine::Task<void> StartGame();
    Engine::Task<void> ResumeGame();
    Engine::Task<void> PlayZoltoAnimationAsync();
    Engine::Task<void> BlockAfterLastBox();
    void AssignDiceSources(bool bindOpponentBot);
    void CreateVersusIntro(const User& playerUser, const User& opponentUser);
    Engine::Task<void> CloseVersusIntro();
    void MarkInitialized();
    void ApplyAnalyticsContextualParameters();
    void InternalSaveGame();
    void OnSideVisualTurnEnded();
    void Subscribe();
    Common::Stopwatch& EnsureStopwatch();

    std::vector<std::function<void()>> callbackWhenInitialized_;
    Common::InitializationState initializationState_ = Common::InitializationState::None;
    bool autoSave_ = true;
    std::optional<std::string> gameID_;
    std::string xpBonus_ = "x1";
    std::optional<std::chrono::system_clock::time_point> startTime_;
    bool destroyed_ = false;
    double saveRequestTime_ = NO_REQUEST;
    GameMode gameMode_ = GameMode::Normal;
    bool gameIsEnded_ = false;
    int difficulty_ = -1;
    Common::Stopwatch* stopwatch_ = nullptr;
    Engine::WeakRef<VersusAnimation> versusIntro_;
    Engine::Event<bool> gameStarted_;
    Engine::Event<GameController&> gameEnded_;
    Engine::Event<> zoltoAnimationCompleted_;
    // Raised once as the controller goes (the end of the match lets go of the screen then).
    Engine::Event<> destroyedEvent_;
    // The two sides' events, for the controller's life.
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
