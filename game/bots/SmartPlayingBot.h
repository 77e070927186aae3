#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/BotSO.h"
#include "game/rules/DiceSet.h"
#include "game/rules/ExpectationTable.h"
#include "game/rules/ExpectimaxTables.h"

namespace Quorvanel::Zolto {

// The strongest computer player: expectimax over the exact dice probabilities of the current turn,
// the state at the end of the turn valued by the shared expectation tables ("exp0.bin" for states
// whose five-of-a-kind flag is clear, "exp1.bin" for states where it is set). Its strength weakens
// its keep choices; the box choice is always the best.
class SmartPlayingBot : public BotSO {
public:
    static constexpr int N_OUTCOMES_ROLL = ExpectimaxTables::N_OUTCOMES_ROLL;
    static constexpr int N_OUTCOMES_KEEP = ExpectimaxTables::N_OUTCOMES_KEEP;
    static constexpr int UPPER_POINTS_THRESHOLD = 63;
    static constexpr int N_CATEGORIES = ExpectimaxTables::N_CATEGORIES;

    // The bot's view of a scorecard: bit i set when the box of category id i is filled, and the sum
    // of the filled upper boxes, at most 63.
    struct State {
        std::int32_t mask = 0;
        std::int32_t upperScore = 0;
        bool operator==(const State&) const = default;
    };
    struct NextState {
        State state;
        bool flag = false;
    };

    // The choice after the final roll: per outcome the value of its best box and that box's
    // category id, and the value of every open box.
    struct ExpectationsExit {
        std::array<float, N_OUTCOMES_ROLL> exps{};
        std::array<std::int8_t, N_OUTCOMES_ROLL> actions{};
        std::array<std::array<float, N_CATEGORIES>, N_OUTCOMES_ROLL> full{};
        int mask = 0;
        // (category id, value) of the open boxes of an outcome, in id order.
        std::vector<std::pair<int, float>> Options(int outcome) const;
    };
    // The keep choice with rolls left: per outcome the value of its best keep and that keep's index,
    // and the value of every keep the outcome allows.
    struct Expectations {
        std::array<float, N_OUTCOMES_ROLL> exps{};
        std::array<std::int16_t, N_OUTCOMES_ROLL> actions{};
        // Aligned with the outcomes' sub-keeps (ExpectimaxTables::reverseKeep).
        std::vector<float> full;
        // (keep index, value) of an outcome's keeps, in keep-index order.
        std::vector<std::pair<int, float>> Options(int outcome) const;
        const DiceSet& Action(int outcome) const;
    };
    struct ProcessResult {
        ExpectationsExit exit;
        Expectations afterSecond;
        Expectations afterFirst;
    };

    int strength = 5;
    // strength limited to 1 to 10.
    int Strength() const { return std::clamp(strength, 1, 10); }

    // Builds the shared tables and loads both expectation files. On a failed load the state goes
    // back to None and the failure reaches the caller, so the caller may retry or refuse the bot.
    // A call while a load runs waits for that load.
    Engine::Task<void> Initialize() override;
    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;

    static State ComputeState(const IPlayerController& playerController);
    static NextState GetNextState(State state, int outcome, int code, bool flag);
    static NextState GetNextState(State state, const DiceSet& roll, int code, bool flag);
    // The table chosen by the flag at [upperScore][mask]; -1 with an information line when missing.
    static float GetExpectedScore(State state, bool flag);
    static constexpr int SetBit(int mask, int x) { return mask | (1 << x); }
    static int GetScoreForDiceSetAndCategory(const DiceSet& dice, int code);

    // Fills result for the side's state; throws Engine::InvalidOperationException when a table entry
    // is missing.
    static void Process(State state, ProcessResult& result);
    static std::unique_ptr<ProcessResult> Process(State state);
    static void ExpectationExit(State state, ExpectationsExit& result);
    static std::array<float, N_OUTCOMES_KEEP> ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values);
    static void ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues, Expectations& result);
    static float ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values);

    // Options listed by value ascending, equal values in insertion order; a draw r from 1 to 9
    // plays the best (the last of the highest) when r <= level, else the option at
    // n * level / 10 - 1 clamped into the list.
    template <class Key>
    static std::pair<Key, float> GetStrategy(std::vector<std::pair<Key, float>> options, int level);

    static std::vector<std::vector<int>> GenerateCombinations(const std::vector<int>& numbers, int length) {
        return ExpectimaxTables::GenerateCombinations(numbers, length);
    }

    // The tables shared by every bot; absent until a load succeeded.
    static const std::shared_ptr<const ExpectationTable>& ExpectationsWithoutZolthee();
    static const std::shared_ptr<const ExpectationTable>& ExpectationsWithZolthee();
    static void SetExpectationTables(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                     std::shared_ptr<const ExpectationTable> withZolthee);

private:
    Engine::Task<void> Load();
    Engine::Task<void> PlayKeep(IPlayerController& side, const DiceSet& keep, int roll);

    std::optional<Engine::Task<void>> loading_;
};

template <class Key>
std::pair<Key, float> SmartPlayingBot::GetStrategy(std::vector<std::pair<Key, float>> options, int level) {
    if (options.empty()) throw std::out_of_range("GetStrategy needs at least one option");
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const int draw = Engine::Random::Range(1, 10);
    if (draw <= level) return options.back();
    const int n = static_cast<int>(options.size());
    const int index = std::clamp(n * std::clamp(level, 1, 10) / 10 - 1, 0, n - 1);
    return options[static_cast<std::size_t>(index)];
}

} // namespace Quorvanel::Zolto
