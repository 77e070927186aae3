#pragma once

#include "framework/sounds/Sound.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

// Every sound slot of the list, in its groups: XP bar, XP stars, dice, match, progression and rewards,
// tournament and leagues.
#define ZOLTO_SOUNDS_LIST_SLOTS(SLOT) \
    SLOT(SNDXPBarLoop)                \
    SLOT(SNDXPBarFull)                \
    SLOT(SNDStarsXp1)                 \
    SLOT(SNDStarsXp2)                 \
    SLOT(SNDStarsXp3)                 \
    SLOT(SNDStarsXp4)                 \
    SLOT(SNDStarsXp5)                 \
    SLOT(SNDStarsXp6)                 \
    SLOT(SNDStarsXp7)                 \
    SLOT(SNDStarsXp8)                 \
    SLOT(SNDStarsXp9)                 \
    SLOT(SNDStarsXp10)                \
    SLOT(SNDStarsXp11)                \
    SLOT(SNDStarsXp12)                \
    SLOT(SNDStarsXp13)                \
    SLOT(SNDStarsXp14)                \
    SLOT(SNDStarsMove1)               \
    SLOT(SNDStarsMove2)               \
    SLOT(SNDStarsMove3)               \
    SLOT(SNDStarsMove4)               \
    SLOT(SNDStarsMove5)               \
    SLOT(SNDStarsMove6)               \
    SLOT(SNDStarsMove7)               \
    SLOT(SNDStarsMove8)               \
    SLOT(SNDStarsMove9)               \
    SLOT(SNDStarsMove10)              \
    SLOT(SNDStarsMove11)              \
    SLOT(SNDStarsMove12)              \
    SLOT(SNDStarsMove13)              \
    SLOT(SNDStarsMove14)              \
    SLOT(SNDThrowDicePlayer1)         \
    SLOT(SNDThrowDicePlayer2)         \
    SLOT(SNDThrowDicePlayer3)         \
    SLOT(SNDThrowDicePlayer4)         \
    SLOT(SNDThrowDicePlayer5)         \
    SLOT(SNDThrowDicePlayer6)         \
    SLOT(SNDThrowDicePlayer7)         \
    SLOT(SNDThrowDicePlayer8)         \
    SLOT(SNDThrowDicePlayer9)         \
    SLOT(SNDThrowDicePlayer10)        \
    SLOT(SNDThrowDiceOpponent1)       \
    SLOT(SNDThrowDiceOpponent2)       \
    SLOT(SNDThrowDiceOpponent3)       \
    SLOT(SNDThrowDiceOpponent4)       \
    SLOT(SNDThrowDiceOpponent5)       \
    SLOT(SNDThrowDiceOpponent6)       \
    SLOT(SNDThrowDiceOpponent7)       \
    SLOT(SNDThrowDiceOpponent8)       \
    SLOT(SNDThrowDiceOpponent9)       \
    SLOT(SNDThrowDiceOpponent10)      \
    SLOT(SNDPickDice0)                \
    SLOT(SNDPickDice1)                \
    SLOT(SNDPickDice2)                \
    SLOT(SNDPickDice3)                \
    SLOT(SNDPickDice4)                \
    SLOT(SNDPickDice5)                \
    SLOT(SNDCombinationSaved)         \
    SLOT(SNDScore)                    \
    SLOT(SNDScore35bonus)             \
    SLOT(SNDZolti)                    \
    SLOT(SNDVersus)                   \
    SLOT(SNDVictory)                  \
    SLOT(SNDDefeat)                   \
    SLOT(SNDCrownDoubled)             \
    SLOT(SNDLevelUp)                  \
    SLOT(SNDReward)                   \
    SLOT(SNDBonusXP)                  \
    SLOT(SNDUnlockItem)               \
    SLOT(SNDTournamentNextstep)       \
    SLOT(SNDTournamentNewseason)      \
    SLOT(SNDTournamentSeasonend)      \
    SLOT(SNDLeaguesRankup)            \
    SLOT(SNDNewRank)                  \
    SLOT(SNDRollLeaderboard)          \
    SLOT(SNDLeaguesBonusEnabled)      \
    SLOT(SNDLeaguesBonusExpired)

// The game's catalogue of sounds by role: the settings asset "SoundsList", each slot the resource path
// of a sound asset ("Sounds/DiceRoll"). The list plays nothing; callers play the sound they take.
class SoundsList {
public:
    static constexpr const char* RESOURCE_PATH = "SoundsList";

    // Loaded on first use and kept for the process. A missing asset throws the resource loader's
    // missing-asset exception and keeps nothing, so the next use tries again.
    static const SoundsList& Instance();
    static void ResetForTests();

#define ZOLTO_SOUNDS_LIST_ACCESSORS(name)                       \
    const Common::Sound* name() const { return name##_.get(); } \
    void Set##name(std::shared_ptr<const Common::Sound> sound) { name##_ = std::move(sound); }
    ZOLTO_SOUNDS_LIST_SLOTS(ZOLTO_SOUNDS_LIST_ACCESSORS)
#undef ZOLTO_SOUNDS_LIST_ACCESSORS

private:
    friend void from_json(const nlohmann::json& json, SoundsList& list);

#define ZOLTO_SOUNDS_LIST_FIELD(name) std::shared_ptr<const Common::Sound> name##_;
    ZOLTO_SOUNDS_LIST_SLOTS(ZOLTO_SOUNDS_LIST_FIELD)
#undef ZOLTO_SOUNDS_LIST_FIELD
};

// Each member names the sound asset of its slot; an absent member leaves the slot empty, a path with no
// asset throws Engine::FormatException naming it.
void from_json(const nlohmann::json& json, SoundsList& list);

} // namespace Quorvanel::Zolto
