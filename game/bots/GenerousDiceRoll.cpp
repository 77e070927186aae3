/*
 * Steers dice toward good results for the side's open boxes. From the second roll on,
 * PickDiceValues collects the locked faces, lets DrawDestiny choose one target set for the
 * unlocked dice, then decides die by die whether it takes its target or a random face. The running
 * chance behind that decision lives in the asset, so it carries over between rolls, turns and
 * sides.
 */
#include "game/bots/GenerousDiceRoll.h"

#include "engine/core/Random.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"
#include "game/match/IPlayerController.h"
#include "game/rules/CombinationUtils.h"
#include "game/rules/ExpectimaxTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace Quorvanel::Zolto {
namespace {

// In percent points: base is the chance after a hit, increment is what each miss adds.
struct Odds {
    int base;
    int increment;
};

Odds OddsFor(const GenerousDiceRoll& roll, RollType rollType) {
    switch (rollType) {
        case RollType::Free:
        case RollType::Extra:
            return {roll.oddsPerFreeOrStoredDieBase, roll.oddsPerFreeOrStoredDieInc};
        case RollType::Ads:
            return {roll.oddsPerAdsDieBase, roll.oddsPerAdsDieInc};
        default:
            return {roll.oddsPerDieBase, roll.oddsPerDieInc};
    }
}

// The best ratio of score to box maximum that the dice reach in any open box.
float CandidateValue(const std::vector<int>& dice, const std::vector<DiceCombinationType>& openBoxes) {
    float best = 0;
    for (const auto box : openBoxes) {
        // Dividing by the box maximum lets small boxes compete with large ones: 12 points of a
        // possible 24 count 0.5, less than a full score in a low box. With no open box every
        // candidate is worth 0.
        const float ratio = static_cast<float>(CombinationUtils::GetScore(dice, box, false)) /
                            static_cast<float>(CombinationUtils::GetMaxScoreOfCombination(box));
        best = std::max(best, ratio);
    }
    return best;
}

// Drawn from the best candidates: the values the unlocked dice are steered to, ascending.
std::vector<int> DrawDestiny(const GenerousDiceRoll& roll, IPlayerController& side,
                             const std::vector<int>& kept, const std::vector<int>& candidateFaces) {
    std::vector<DiceCombinationType> openBoxes;
    for (int box = 1; box <= DICE_COMBINATION_TYPE_COUNT; ++box) {
        if (!side.HasAlreadySaved(static_cast<DiceCombinationType>(box)))
            openBoxes.push_back(static_cast<DiceCombinationType>(box));
    }
    // Only the unlocked dice are generated: with two dice locked, each candidate has three faces.
    const auto candidates =
        ExpectimaxTables::GenerateCombinations(candidateFaces, 5 - static_cast<int>(kept.size()));
    // The pointers refer into candidates, which must stay unchanged until the chosen set is copied
    // out below.
    std::vector<std::pair<float, const std::vector<int>*>> valued;
    valued.reserve(candidates.size());
    std::vector<int> dice;
    for (const auto& candidate : candidates) {
        dice = kept;
        dice.insert(dice.end(), candidate.begin(), candidate.end());
        valued.emplace_back(CandidateValue(dice, openBoxes), &candidate);
    }
    // Stable, so candidates of equal value keep the order in which they were generated.
    std::stable_sort(valued.begin(), valued.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // At least one candidate, so that a zero setting cannot leave the roll without a destiny.
    valued.resize(
        std::min(valued.size(), static_cast<std::size_t>(std::max(1, roll.topCombinaisonsToSelectFrom))));

    // Random keys shuffle the shortlist and the lowest key wins. On equal keys the stable sort
    // favours the better candidate, which came first.
    std::vector<std::pair<int, const std::vector<int>*>> keyed;
    keyed.reserve(valued.size());
    for (const auto& [value, candidate] : valued)
        keyed.emplace_back(Engine::Random::Range(0, 100), candidate);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> destiny = *keyed.front().second;
    std::sort(destiny.begin(), destiny.end());
    return destiny;
}

} // namespace

std::function<bool(const std::string&)> GenerousDiceRoll::ReadRemoteBool = [](const std::string& key) {
    return Common::RemoteConfigManager::GetBool(key);
};

std::string GenerousDiceRoll::ExclusionSwitchKey(RollType rollType) {
    return fmt::format("roll_excludePreviousValuesOn{0}Roll", ToString(rollType));
}

bool GenerousDiceRoll::IsExclusionSwitchOn(RollType rollType) {
    const auto key = ExclusionSwitchKey(rollType);
    // A failed read must not stop the roll, so it goes on without the exclusion.
    try {
        return ReadRemoteBool(key);
    } catch (const std::exception& e) {
        Common::Log::Exception(fmt::format("Cannot read the remote switch {0}: {1}", key, e.what()));
        return false;
    }
}

std::vector<int> GenerousDiceRoll::PickDiceValues(IPlayerController& playerController, RollType rollType) {
    // The first roll has no earlier faces to build on; it is fair and leaves the running chance
    // untouched.
    if (playerController.GetCurrentRoll() < 2)
        return UniformRoll();

    const auto dice = playerController.Dices();
    std::vector<int> kept;
    for (const auto* die : dice) {
        if (die->IsLocked())
            kept.push_back(die->TargetValue());
    }
    // Read once per roll, so the target set and the random faces below follow the same setting.
    const bool exclude = IsExclusionSwitchOn(rollType);
    // With the switch on, unlocked dice showing 2, 2 and 5 leave 1, 3, 4 and 6. Five dice show at
    // most five different faces, so at least one always remains.
    std::vector<int> candidateFaces;
    for (int face = 1; face <= 6; ++face) {
        const bool shownByUnlocked = std::any_of(dice.begin(), dice.end(), [&](const IDeterministicDie* die) {
            return !die->IsLocked() && die->TargetValue() == face;
        });
        if (!(exclude && shownByUnlocked))
            candidateFaces.push_back(face);
    }
    std::vector<int> destiny = DrawDestiny(*this, playerController, kept, candidateFaces);

    const Odds odds = OddsFor(*this, rollType);
    // Only an unset chance takes the base here; otherwise the value reached by earlier rolls
    // continues, even if those were of another roll type.
    if (chancesForDestiny == 0)
        chancesForDestiny = odds.base;
    std::vector<int> values;
    values.reserve(dice.size());
    std::size_t next = 0;
    for (const auto* die : dice) {
        if (die->IsLocked()) {
            values.push_back(die->TargetValue());
            continue;
        }
        const int draw = Engine::Random::Range(0, 100);
        if (draw <= chancesForDestiny && next < destiny.size()) {
            values.push_back(destiny[next]);
            // With base 20 and increment 2, two misses raise the chance to 24 and a hit returns it
            // to 20, using the base of the current roll type.
            chancesForDestiny = odds.base;
        } else {
            if (exclude) {
                // Draws 1 to 5 and steps over the die's own face: for a die showing 3, draws 1 and
                // 2 stay while 3, 4 and 5 become 4, 5 and 6. The other five faces are equally
                // likely.
                const int face = Engine::Random::Range(1, 6);
                values.push_back(face >= die->TargetValue() ? face + 1 : face);
            } else {
                values.push_back(Engine::Random::Range(1, 7));
            }
            chancesForDestiny += odds.increment;
        }
        // Advances after a miss too, so each unlocked die has its own target and a missed one is
        // not passed to the next die.
        ++next;
    }
    return values;
}

} // namespace Quorvanel::Zolto
