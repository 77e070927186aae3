/*
 * Keeps player progress flags, the count of started normal games and one running match per game
 * mode in the save store. A match is written as text under a key made from its mode, then parsed
 * and checked when it is resumed. A record that fails either step is moved to a separate key, so a
 * new match can start while the damaged text is kept.
 */
#include "game/app/UserDatas.h"

#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

using Common::SaveManager;

namespace {

void SetBoolAndSave(const char* key, bool value) {
    SaveManager::SetBool(key, value);
    SaveManager::Save();
}

// Moves a running normal match left by older versions to its current key.
void MigrateLegacyNormalGame() {
    // Once moved, the old key is empty and later calls stop at the check below.
    const std::string legacy = SaveManager::GetString(UserDatas::LEGACY_GAME_SAVE_KEY);
    if (legacy.empty())
        return;
    SaveManager::SetString(UserDatas::GameSaveKey(GameMode::Normal), legacy);
    SaveManager::SetString(UserDatas::LEGACY_GAME_SAVE_KEY, "");
}

} // namespace

bool UserDatas::TutorialIsCompleted() { return SaveManager::GetBool(TUTORIAL_IS_COMPLETED_KEY, false); }
void UserDatas::SetTutorialIsCompleted(bool value) { SetBoolAndSave(TUTORIAL_IS_COMPLETED_KEY, value); }
bool UserDatas::XpMultiplierIsUnlocked() { return SaveManager::GetBool(XP_MULTIPLIER_UNLOCKED, false); }
void UserDatas::SetXpMultiplierIsUnlocked(bool value) { SetBoolAndSave(XP_MULTIPLIER_UNLOCKED, value); }
bool UserDatas::TutorialCompletedOfferAlreadyOpened() {
    return SaveManager::GetBool(TUTORIALCOMPLETEDOFFER_OPENED, false);
}
void UserDatas::SetTutorialCompletedOfferAlreadyOpened(bool value) {
    SetBoolAndSave(TUTORIALCOMPLETEDOFFER_OPENED, value);
}
bool UserDatas::EventsProgressionTutorialEnded() {
    return SaveManager::GetBool(EVENTS_PROGRESSION_TUTORIAL_ENDED, false);
}
void UserDatas::SetEventsProgressionTutorialEnded(bool value) {
    SetBoolAndSave(EVENTS_PROGRESSION_TUTORIAL_ENDED, value);
}
int UserDatas::NbNormalGamesStarted() { return SaveManager::GetInt(NB_GAMES_STARTED_KEY, 0); }

void UserDatas::SetNbNormalGamesStarted(int value) {
    SaveManager::SetInt(NB_GAMES_STARTED_KEY, value);
    SaveManager::Save();
}

std::string UserDatas::GameSaveKey(GameMode mode) {
    return fmt::format(fmt::runtime(GAME_SAVE_TEMPLATE_KEY), ToString(mode));
}

std::string UserDatas::RejectedGameSaveKey(GameMode mode) {
    return fmt::format(fmt::runtime(REJECTED_GAME_SAVE_TEMPLATE_KEY), ToString(mode));
}

// Returns true only for a record that parses and has no fault. In every other case gameSave is
// left at its default, never half filled.
bool UserDatas::TryGetGameSave(GameMode mode, GameSave& gameSave, std::optional<bool> withOpponent) {
    if (mode == GameMode::Normal)
        MigrateLegacyNormalGame();
    const std::string text = SaveManager::GetString(GameSaveKey(mode));
    gameSave = GameSave{};
    if (text.empty())
        return false;
    std::string fault;
    try {
        gameSave = Common::SerializerSettings::Default().Deserialize<GameSave>(text);
        // The test is whether withOpponent was given, not its value: false still selects
        // FindFaultFor(false), and only an absent value selects the general check.
        const auto unplayable = withOpponent ? gameSave.FindFaultFor(*withOpponent) : gameSave.FindFault();
        if (!unplayable)
            return true;
        fault = *unplayable;
    } catch (const std::exception& error) {
        fault = error.what();
    }
    RejectGameSave(mode, text, fault);
    // A record that parsed but cannot be played has already filled gameSave, so it is reset again.
    gameSave = GameSave{};
    return false;
}

void UserDatas::RejectGameSave(GameMode mode, const std::string& text, const std::string& fault) {
    // A parser's message may quote the damaged text: the log gets an excerpt, the key the whole text.
    constexpr std::size_t MAX_LOGGED_FAULT = 200;
    Common::Log::Error(
        fmt::format("The running {0} match cannot be resumed ({1}); it is kept under \"{2}\" and "
                    "a new match starts. Action: check what wrote the record",
                    ToString(mode), fault.substr(0, MAX_LOGGED_FAULT), RejectedGameSaveKey(mode)));
    // The text is copied before the running key is emptied. There is one rejected record per mode,
    // so a later rejection replaces it.
    SaveManager::SetString(RejectedGameSaveKey(mode), text);
    // With the key empty, the next TryGetGameSave returns false at once instead of rejecting the
    // same text again.
    SaveManager::SetString(GameSaveKey(mode), "");
    SaveManager::Save();
}

void UserDatas::SetGameSave(GameMode mode, const GameSave& gameSave) {
    try {
        // If serializing throws, nothing is written and the previous record stays.
        SaveManager::SetString(GameSaveKey(mode), Common::SerializerSettings::Default().Serialize(gameSave));
        SaveManager::Save();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// Empties the record without calling SaveManager::Save, unlike SetGameSave.
void UserDatas::ClearGameSave(GameMode mode) { SaveManager::SetString(GameSaveKey(mode), ""); }

// Tells only that some text is stored; whether it can be resumed is decided in TryGetGameSave.
bool UserDatas::HasGameSave(GameMode mode) { return !SaveManager::GetString(GameSaveKey(mode)).empty(); }

} // namespace Quorvanel::Zolto
