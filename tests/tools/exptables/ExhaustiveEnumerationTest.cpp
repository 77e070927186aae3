// Checks the generated expectation tables on small scorecards against a plain enumeration of every
// ordered throw and every choice of dice positions to keep, scored by the game's own scoring
// functions. Nothing here comes from the generator.
#include "game/rules/CombinationUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

// Bit i of a table mask is this box.
constexpr std::array<DiceCombinationType, 13> kBoxOfBit{
    DiceCombinationType::Ones,          DiceCombinationType::Twos,          DiceCombinationType::Threes,
    DiceCombinationType::Fours,         DiceCombinationType::Fives,         DiceCombinationType::Sixes,
    DiceCombinationType::ThreeOfAKind,  DiceCombinationType::FourOfAKind,   DiceCombinationType::FullHouse,
    DiceCombinationType::SmallStraight, DiceCombinationType::LargeStraight, DiceCombinationType::Chance,
    DiceCombinationType::Zolto};
// A set bit is a filled box, a clear bit an open one, so 8191 is a finished card.
constexpr int kFullMask = (1 << 13) - 1;
constexpr int kZoltoBit = 12;

int BitOf(DiceCombinationType box) {
    return static_cast<int>(std::find(kBoxOfBit.begin(), kBoxOfBit.end(), box) - kBoxOfBit.begin());
}

// Starts from a full card and clears the bits of the open boxes: Zolto (bit 12) and Chance (bit
// 11) give 8191 - 4096 - 2048 = 2047. Each box must be in kBoxOfBit, since BitOf returns 13 for
// one that is not.
int MaskWithOpen(std::initializer_list<DiceCombinationType> open) {
    int mask = kFullMask;
    for (auto box : open)
        mask &= ~(1 << BitOf(box));
    return mask;
}

// Up to five faces, kept small and on the stack: the enumeration visits millions of them.
struct Dice {
    std::array<int, 5> faces{};
    int count = 0;
    // No bounds check: a sixth face would write past the array.
    void Add(int face) { faces[count++] = face; }
    // The span points into this object, so it must not outlive the dice.
    std::span<const int> View() const { return {faces.data(), static_cast<std::size_t>(count)}; }
    // Sorted faces as a base-7 number: distinct for every multiset of up to five faces.
    int Code() const {
        // Works on a sorted copy, so 3,1 and 1,3 both give 1 * 7 + 3 = 10. Faces are never 0,
        // which keeps shorter sets apart from longer ones. The largest code, five sixes, is 16806.
        std::array<int, 5> sorted = faces;
        for (int i = 1; i < count; ++i) {
            for (int j = i; j > 0 && sorted[j - 1] > sorted[j]; --j)
                std::swap(sorted[j - 1], sorted[j]);
        }
        int code = 0;
        for (int i = 0; i < count; ++i)
            code = code * 7 + sorted[i];
        return code;
    }
};

// Calls visit with every ordered tuple of n faces.
template <class Visit>
void EachThrow(int n, Visit&& visit) {
    // Counts like an odometer with the last place fastest: after 1,6 comes 2,1. For n = 0 it
    // visits once and stops, so keeping all five dice still yields one outcome.
    std::array<int, 5> tuple{1, 1, 1, 1, 1};
    while (true) {
        visit(tuple);
        int position = n - 1;
        while (position >= 0 && tuple[position] == 6)
            tuple[position--] = 1;
        if (position < 0)
            return;
        ++tuple[position];
    }
}

// Works out the expected rest of a game under best play by recursion: Value averages a turn over
// its first throws, Best and Keep alternate between choosing dice and rolling, and FinalChoice
// fills a box and goes back to Value for the next turn.
class Enumerator {
public:
    // The recursion ends because every turn sets one more bit of the mask. The bonus is paid only
    // here, on the full card, which is why upper is carried along capped at 63.
    double Value(int mask, int upper, bool flag) {
        if (mask == kFullMask)
            return upper == 63 ? 35.0 : 0.0;
        const auto key = std::make_tuple(mask, upper, flag);
        if (const auto found = values_.find(key); found != values_.end())
            return found->second;
        const double value = Turn(mask, upper, flag);
        values_.emplace(key, value);
        return value;
    }

private:
    // Results within one turn, indexed by rolls left and then by Dice::Code, hence 16807 (7 to the
    // 5th) entries. NAN marks an entry not yet computed, as 0 is a valid value. The entries hold
    // for one mask, upper and flag only, so each Turn needs a fresh memo.
    struct TurnMemo {
        std::vector<double> best[3];
        std::vector<double> keep[3];
        TurnMemo() {
            for (auto& table : best)
                table.assign(16807, NAN);
            for (auto& table : keep)
                table.assign(16807, NAN);
        }
    };

    double Turn(int mask, int upper, bool flag) {
        TurnMemo memo;
        double total = 0;
        // All 6^5 = 7776 ordered throws are equally likely, so a plain average is exact. Two rolls
        // remain after the first.
        EachThrow(5, [&](const std::array<int, 5>& tuple) {
            Dice dice;
            for (int face : tuple)
                dice.Add(face);
            total += Best(memo, 2, dice, mask, upper, flag);
        });
        return total / 7776.0;
    }

    // The value of dice with rollsLeft rolls still allowed.
    double Best(TurnMemo& memo, int rollsLeft, const Dice& dice, int mask, int upper, bool flag) {
        // The reference stays valid through the recursion: the tables are never resized, and
        // deeper calls write only to other entries.
        double& slot = memo.best[rollsLeft][dice.Code()];
        if (!std::isnan(slot))
            return slot;
        double best = -1;
        if (rollsLeft == 0) {
            best = FinalChoice(dice, mask, upper, flag);
        } else {
            // Each of the 32 values picks a subset of positions. 31 keeps all five dice, which
            // covers stopping early; 0 rolls them all again.
            for (int positions = 0; positions < 32; ++positions) {
                Dice kept;
                for (int p = 0; p < 5; ++p) {
                    if (positions & (1 << p))
                        kept.Add(dice.faces[p]);
                }
                best = std::max(best, Keep(memo, rollsLeft, kept, mask, upper, flag));
            }
        }
        slot = best;
        return best;
    }

    // The mean over all throws of the dice not kept, each followed by best play with one roll
    // fewer. Keeping three dice averages 36 throws.
    double Keep(TurnMemo& memo, int rollsLeft, const Dice& kept, int mask, int upper, bool flag) {
        double& slot = memo.keep[rollsLeft][kept.Code()];
        if (!std::isnan(slot))
            return slot;
        double total = 0;
        int count = 0;
        const int thrown = 5 - kept.count;
        EachThrow(thrown, [&](const std::array<int, 5>& tuple) {
            Dice dice = kept;
            for (int i = 0; i < thrown; ++i)
                dice.Add(tuple[i]);
            total += Best(memo, rollsLeft - 1, dice, mask, upper, flag);
            ++count;
        });
        slot = total / count;
        return slot;
    }

    double FinalChoice(const Dice& dice, int mask, int upper, bool flag) {
        const auto faces = dice.View();
        const bool fiveOfAKind = CombinationUtils::IsZolthee(faces);
        // Applies only when the upper box of that face is already filled: five sixes need bit 5
        // set.
        const bool joker = fiveOfAKind && (mask & (1 << (faces[0] - 1)));
        // Uses the flag as it stood before this turn, and is added whichever box is chosen.
        const double bonus = flag && fiveOfAKind ? 100.0 : 0.0;
        double best = -1;
        for (int bit = 0; bit < 13; ++bit) {
            if (mask & (1 << bit))
                continue;
            const int score = CombinationUtils::GetScore(faces, kBoxOfBit[bit], joker);
            // Bits 0 to 5 are the upper boxes. With upper at 48, scoring 18 in Sixes gives 66,
            // stored as 63.
            const int nextUpper = bit < 6 ? std::min(63, upper + score) : upper;
            // A zero in the Zolto box fills it but leaves the flag unset.
            const bool nextFlag = flag || (bit == kZoltoBit && score == 50);
            best = std::max(best, score + bonus + Value(mask | (1 << bit), nextUpper, nextFlag));
        }
        return best;
    }

    // Kept between turns and calls, so cards that lead to the same state share its value.
    std::map<std::tuple<int, int, bool>, double> values_;
};

class GeneratedTables {
public:
    // Reads 8-byte little-endian records: 16-bit upper score, 16-bit mask, 32-bit float. Bytes 3F
    // 00 FF 1F are upper 63, mask 8191. A file that cannot be opened leaves zero records.
    GeneratedTables() {
        const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(assets ? assets : "assets") / "StreamingAssets";
        for (int flag = 0; flag <= 1; ++flag) {
            std::ifstream in(folder / (flag ? "exp1.bin" : "exp0.bin"), std::ios::binary);
            std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            records[flag] = bytes.size() / 8;
            for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
                const int upper = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
                const int mask = static_cast<std::int16_t>(bytes[at + 2] | (bytes[at + 3] << 8));
                // The top byte is widened to unsigned first, so that its high bit is not shifted
                // into an int's sign.
                const std::uint32_t bits = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) |
                                           (static_cast<std::uint32_t>(bytes[at + 7]) << 24);
                float value;
                std::memcpy(&value, &bits, sizeof value);
                values[flag][{upper, mask}] = value;
            }
        }
    }

    // Counted apart from the map, where a repeated key would overwrite its earlier record
    // unnoticed.
    std::size_t records[2]{};
    std::map<std::pair<int, int>, float> values[2];
};

const GeneratedTables& Tables() {
    static const GeneratedTables tables;
    return tables;
}

TEST(ExpectationTablesTest, HoldOneRecordPerUpperScoreAndMask) {
    for (int flag = 0; flag <= 1; ++flag) {
        EXPECT_EQ(Tables().records[flag], 64u * 8192u) << "exp" << flag << ".bin";
        // Together with the record count this shows that no key occurs twice.
        EXPECT_EQ(Tables().values[flag].size(), 64u * 8192u) << "exp" << flag << ".bin";
    }
    // A full card is worth the upper bonus or nothing.
    EXPECT_EQ(Tables().values[0].at({63, kFullMask}), 35.0f);
    EXPECT_EQ(Tables().values[1].at({62, kFullMask}), 0.0f);
}

struct SmallCard {
    const char* name;
    std::initializer_list<DiceCombinationType> open;
};

TEST(ExpectationTablesTest, MatchAnExhaustiveEnumerationOnSmallCards) {
    using T = DiceCombinationType;
    const SmallCard cards[] = {
        {"joker on sixes and the five-of-a-kind box", {T::Sixes, T::FullHouse, T::Zolto}},
        {"low face and both straights", {T::Ones, T::SmallStraight, T::LargeStraight}},
        {"upper bonus race", {T::Fives, T::Sixes, T::Chance}},
        {"of-a-kind boxes", {T::ThreeOfAKind, T::FourOfAKind, T::Zolto}},
        {"five of a kind or chance", {T::Zolto, T::Chance}},
        {"sixes or large straight", {T::Sixes, T::LargeStraight}},
    };
    // Shared by all cards to reuse its memo.
    Enumerator enumerator;
    for (const auto& card : cards) {
        const int mask = MaskWithOpen(card.open);
        // From 48, three fives reach 63 exactly; at 63 the bonus is already won.
        for (int upper : {0, 48, 60, 63}) {
            for (bool flag : {false, true}) {
                const double expected = enumerator.Value(mask, upper, flag);
                const float actual = Tables().values[flag].at({upper, mask});
                // The tolerance is relative above 1 and absolute below: an expected 200 allows
                // 0.02.
                EXPECT_NEAR(actual, expected, 1e-4 * std::max(1.0, expected))
                    << card.name << ", upper " << upper << ", flag " << flag;
            }
        }
    }
}

// The solver's decisions were checked state by state against these exact bytes: a change of the
// generator (its order of work, its threads) must write them again, to the last bit.
TEST(ExpectationTablesTest, KeepTheirBytes) {
    const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
    const std::filesystem::path folder =
        std::filesystem::path(assets ? assets : "assets") / "StreamingAssets";
    const std::pair<const char*, std::uint64_t> files[] = {{"exp0.bin", 0xbf5b11b03ce5c982ULL},
                                                           {"exp1.bin", 0xc377f3cd495dd256ULL}};
    for (const auto& [name, expected] : files) {
        std::ifstream in(folder / name, std::ios::binary);
        std::uint64_t hash = 0xcbf29ce484222325ULL; // FNV-1a over the file
        std::size_t size = 0;
        // The cast to unsigned char matters: a negative char would sign-extend and change the
        // hash's upper bits.
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it, ++size)
            hash = (hash ^ static_cast<unsigned char>(*it)) * 0x100000001b3ULL;
        EXPECT_EQ(size, 64u * 8192u * 8u) << name;
        EXPECT_EQ(hash, expected) << name;
    }
}

} // namespace
} // namespace Quorvanel::Zolto
