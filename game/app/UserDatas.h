#pragma once

#include "game/match/GameMode.h"
#include "game/match/GameSave.h"

#include <optional>

namespace Quorvanel::Zolto {

// The game's own player flags and counters in the save store, and the running match of each game
// mode. Holds nothing itself: every property reads or writes its key on each access. The property
// setters save the store at once.
class UserDatas {
public:
    static constexpr const char* TUTORIAL_IS_COMPLETED_KEY = "tutorialIsCompleted";
    static constexpr const char* XP_MULTIPLIER_UNLOCKED = "xpMultiplierUnlock";
    static constexpr const char* TUTORIALCOMPLETEDOFFER_OPENED = "tutorialCompletedOfferOpened";
    static constexpr const char* EVENTS_PROGRESSION_TUTORIAL_ENDED = "eventsProgressionTutorialEnded";
    static constexpr const char* NB_GAMES_STARTED_KEY = "NbGamesStarted";
    static constexpr const char* GAME_SAVE_TEMPLATE_KEY = "{0}Game";
    // Where an unreadable or unplayable running match is kept aside, the latest one per mode.
    static constexpr const char* REJECTED_GAME_SAVE_TEMPLATE_KEY = "{0}GameRejected";
    // Where older versions kept the running normal match.
    static constexpr const char* LEGACY_GAME_SAVE_KEY = "gameSave";

    static bool TutorialIsCompleted();
    static void SetTutorialIsCompleted(bool value);
    static bool XpMultiplierIsUnlocked();
    static void SetXpMultiplierIsUnlocked(bool value);
    static bool TutorialCompletedOfferAlreadyOpened();
    static void SetTutorialCompletedOfferAlreadyOpened(bool value);
    static bool EventsProgressionTutorialEnded();
    static void SetEventsProgressionTutorialEnded(bool value);
    static int NbNormalGamesStarted();
    static void SetNbNormalGamesStarted(int value);

    // The running match of the mode. One that does not parse as a match record, or that cannot be
    // played on (GameSave::FindFault, or FindFaultFor a screen with or without an opponent when
    // withOpponent is given), is logged, moved under RejectedGameSaveKey and reported as none, so the
    // next opening starts a new match.
    static bool TryGetGameSave(GameMode mode, GameSave& gameSave,
                               std::optional<bool> withOpponent = std::nullopt);
    // Stores the match and saves the store; a failure is logged and the previous text stays.
    static void SetGameSave(GameMode mode, const GameSave& gameSave);
    // Empties the mode's key; the store's next save writes it.
    static void ClearGameSave(GameMode mode);
    // The mode's key holds a text (the legacy key is not consulted).
    static bool HasGameSave(GameMode mode);

    static std::string GameSaveKey(GameMode mode);
    static std::string RejectedGameSaveKey(GameMode mode);

private:
    static void RejectGameSave(GameMode mode, const std::string& text, const std::string& fault);
};

} // namespace Quorvanel::Zolto
