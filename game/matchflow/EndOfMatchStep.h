#pragma once

namespace Quorvanel::Zolto {

// The steps of the end of a match, numbered in their order. The sequence reports a step when it
// performs it: the unconditional ones always, the others only when their condition holds (the
// tournament's registration in a tournament match, the level-up loop when a level was passed, the
// rate-us proposal after a win, ...). The winners' GameEnded comes after the XP is granted (steps 6 to
// 8), so that no save can hold the cleared match without its XP.
enum class EndOfMatchStep {
    BlockTouches = 1,
    HideBanner = 2,
    ClearRunningMatch = 3,
    Winners = 4,
    GameEnded = 5,
    IsDebug = 6,
    MatchXp = 7,
    FinalXp = 8,
    AnalyticsParameters = 9,
    TournamentRegistration = 10,
    LevelComplete = 11,
    LifeCycle = 12,
    Leaderboards = 13,
    Ranks = 14,
    ScoreFlight = 15,
    Xp = 16,
    LevelUpLoop = 17,
    ScoreFlightAgain = 18,
    Pause = 19,
    Interstitial = 20,
    ByMode = 21,
    EndPopup = 22,
    RateUs = 23,
    TutorialOffer = 24,
    DoubleCrownsExpired = 25,
    WhereToGo = 26,
    Ended = 27,
};

} // namespace Quorvanel::Zolto
