#pragma once

#include "engine/core/Task.h"
#include "framework/tools/Slot.h"
#include "game/match/User.h"

#include <chrono>
#include <memory>
#include <string>

namespace Quorvanel::Zolto {

class GameController;

// What a match asks of the meta-game above it, and the two moments it hands over: "match starting"
// (the steps before the first turn of a new match) and "match ended" (the last box is filled). The
// match library names no meta feature: the match flow fills its slot at start-up. Every default answers
// as the meta-game being off: no league, no double crowns, no pre-match step, no pause menu, and an end
// that only closes the match; a match run alone (its benchmark, its own tests) declares the slot off.
class MatchMetaGame {
public:
    static constexpr const char* NO_XP_BONUS = "x1";

    virtual ~MatchMetaGame() = default;

    // League matches are the Normal matches with an opponent while the leagues are on.
    virtual bool LeaguesEnabled() { return false; }
    virtual std::string CurrentLeagueID() { return ""; }
    // A match started at `startTime` counts double crowns.
    virtual bool DoubleCrownsApply(std::chrono::system_clock::time_point /*startTime*/) { return false; }

    // Match starting, before the new match is set up.
    virtual Engine::Task<void> BeforeNewMatch(GameController& /*controller*/) { co_return; }
    // Match starting: the opponent of a new match, once the difficulty's dice sources are bound.
    virtual Engine::Task<void> ChooseOpponent(GameController& /*controller*/, User& /*opponentUser*/) {
        co_return;
    }
    // Match starting: both sides started, the first turn follows; answers the match's XP bonus.
    virtual Engine::Task<std::string> AfterSidesStarted(GameController& /*controller*/) {
        co_return std::string(NO_XP_BONUS);
    }
    // Match ended: runs once per match, returns at once. The default closes the match alone
    // (GameController::CloseMatch).
    virtual void MatchEnded(GameController& controller);

    // The settings button's pause menu.
    virtual Engine::Task<void> OpenPauseMenu() { co_return; }
    // The testers' replay of the end's level-up popup.
    virtual Engine::Task<void> ShowLevelUpPopup(int /*level*/) { co_return; }

    static constexpr const char* SLOT_NAME = "MatchMetaGame";
    static constexpr const char* INSTALLED_BY = "MatchFlow::Install";
};

} // namespace Quorvanel::Zolto
