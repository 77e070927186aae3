#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Quorvanel::Zolto {

// Computes the expected points still to be won from every scorecard state under optimal play,
// with the scoring the match engine applies: box scores, the joker on a five of a kind whose
// upper box is filled, +100 for a five of a kind while the five-of-a-kind box holds 50, and the
// upper-section bonus of 35 counted at the end of the card when the capped upper score is 63.
//
// A state is (flag, mask, upper score): bit i of the mask is the box of the bot's category id i
// (0-5 Ones..Sixes, 6 three of a kind, 7 four of a kind, 8 full house, 9 small straight,
// 10 large straight, 11 chance, 12 five of a kind); the flag tells that a further five of a kind
// earns +100.
class ExpectationTableGenerator {
public:
    static constexpr int kCategories = 13;
    static constexpr int kMasks = 1 << kCategories;
    static constexpr int kUpperScores = 64;
    static constexpr int kUpperThreshold = 63;

    // Fills both tables; runs in parallel over the states of one card fill, one worker a core.
    void Generate();

    double Value(bool flag, int mask, int upperScore) const { return values_[Index(flag, mask, upperScore)]; }

    // Writes "exp0.bin" (flag clear) and "exp1.bin" (flag set) into the folder, creating it:
    // headerless little-endian records {int16 upper score, int16 mask, float32 value}, one for
    // every upper score 0 to 63 and every mask. Throws std::runtime_error when a file cannot
    // be written.
    void WriteFiles(const std::filesystem::path& folder) const;

    // The bytes of one file, as WriteFiles writes them.
    std::vector<std::uint8_t> Serialize(bool flag) const;

private:
    static constexpr std::size_t Index(bool flag, int mask, int upperScore) {
        return (static_cast<std::size_t>(flag) * kMasks + static_cast<std::size_t>(mask)) * kUpperScores +
               static_cast<std::size_t>(upperScore);
    }

    std::vector<double> values_;
};

} // namespace Quorvanel::Zolto
