#include "tools/exptables/ExpectationTableGenerator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

constexpr int kFaces = 6;
constexpr int kKeeps = 462;    // multisets of 0 to 5 dice
constexpr int kOutcomes = 252; // multisets of exactly 5 dice
constexpr int kFirstOutcome = kKeeps - kOutcomes;
constexpr int kZolto = 12;
constexpr int kFullHouse = 8;
constexpr int kSmallStraight = 9;
constexpr int kLargeStraight = 10;
constexpr int kUpperBoxes = 6;
constexpr int kFullMask = ExpectationTableGenerator::kMasks - 1;
constexpr double kUpperBonus = 35;
constexpr double kZoltoBonus = 100;
constexpr double kZoltoScore = 50;

// Dice multisets ordered by size, so that a keep's expectation can be built from the keeps one die
// larger (sizes descending) and the best sub-keep from the keeps one die smaller (ascending).
struct DiceTables {
    std::array<std::array<std::uint8_t, kFaces>, kKeeps> counts{};
    std::array<std::array<std::int16_t, kFaces>, kKeeps> withDie{}; // keep plus one die of each face
    std::array<std::array<std::int16_t, kFaces>, kKeeps>
        withoutDie{}; // keep minus one die, per distinct face
    std::array<std::uint8_t, kKeeps> withoutDieCount{};
    std::array<double, kOutcomes> probability{};
    std::array<std::array<double, kOutcomes>, ExpectationTableGenerator::kCategories> score{};
    std::array<std::array<std::uint8_t, kOutcomes>, kFaces> faceCount{};
    std::array<int, kFaces> zoltoOutcome{};

    DiceTables() {
        std::vector<int> indexByCode(46656, -1);
        auto code = [](const std::array<std::uint8_t, kFaces>& c) {
            int value = 0;
            for (int f = kFaces - 1; f >= 0; --f)
                value = value * 6 + c[f];
            return value;
        };
        int next = 0;
        for (int size = 0; size <= 5; ++size) {
            std::array<std::uint8_t, kFaces> c{};
            EnumerateOfSize(c, 0, size, [&](const std::array<std::uint8_t, kFaces>& multiset) {
                counts[next] = multiset;
                indexByCode[code(multiset)] = next;
                ++next;
            });
        }
        for (int k = 0; k < kKeeps; ++k) {
            int size = 0;
            for (auto c : counts[k])
                size += c;
            withDie[k].fill(-1);
            withoutDieCount[k] = 0;
            for (int f = 0; f < kFaces; ++f) {
                auto c = counts[k];
                if (size < 5) {
                    ++c[f];
                    withDie[k][f] = static_cast<std::int16_t>(indexByCode[code(c)]);
                    --c[f];
                }
                if (c[f] > 0) {
                    --c[f];
                    withoutDie[k][withoutDieCount[k]++] = static_cast<std::int16_t>(indexByCode[code(c)]);
                }
            }
        }
        BuildOutcomes();
    }

    template <typename Visit>
    static void EnumerateOfSize(std::array<std::uint8_t, kFaces>& c, int face, int left, Visit&& visit) {
        if (face == kFaces - 1) {
            c[face] = static_cast<std::uint8_t>(left);
            visit(c);
            return;
        }
        for (int n = left; n >= 0; --n) {
            c[face] = static_cast<std::uint8_t>(n);
            EnumerateOfSize(c, face + 1, left - n, visit);
        }
        c[face] = 0;
    }

    void BuildOutcomes() {
        const double factorial[] = {1, 1, 2, 6, 24, 120};
        for (int o = 0; o < kOutcomes; ++o) {
            const auto& c = counts[kFirstOutcome + o];
            double arrangements = factorial[5];
            int sum = 0;
            int most = 0;
            bool hasPair = false;
            bool hasTriple = false;
            int run = 0;
            int bestRun = 0;
            for (int f = 0; f < kFaces; ++f) {
                arrangements /= factorial[c[f]];
                sum += (f + 1) * c[f];
                most = std::max<int>(most, c[f]);
                hasPair |= c[f] == 2;
                hasTriple |= c[f] == 3;
                run = c[f] > 0 ? run + 1 : 0;
                bestRun = std::max(bestRun, run);
                faceCount[f][o] = c[f];
                score[f][o] = (f + 1) * c[f];
                if (c[f] == 5)
                    zoltoOutcome[f] = o;
            }
            probability[o] = arrangements / 7776.0;
            score[6][o] = most >= 3 ? sum : 0;
            score[7][o] = most >= 4 ? sum : 0;
            score[kFullHouse][o] = hasPair && hasTriple ? 25 : 0;
            score[kSmallStraight][o] = bestRun >= 4 ? 30 : 0;
            score[kLargeStraight][o] = bestRun >= 5 ? 40 : 0;
            score[11][o] = sum;
            score[kZolto][o] = most == 5 ? kZoltoScore : 0;
        }
    }
};

const DiceTables& Tables() {
    static const DiceTables tables;
    return tables;
}

// Every upper score from which the upper bonus is out of reach has the same value: only the highest
// of them, and the scores above it, need solving.
int LowestUpperToSolve(int mask) {
    int reachable = 0;
    for (int f = 0; f < kUpperBoxes; ++f) {
        if (!(mask & (1 << f)))
            reachable += 5 * (f + 1);
    }
    return std::max(0, ExpectationTableGenerator::kUpperThreshold - reachable - 1);
}

// Two upper scores of one (flag, mask) solved side by side (one SSE2 register of doubles): every lane runs
// the same operations in the same order as a solve of its state alone, so each lane's value is what that
// solve gives.
constexpr int kLanes = 2;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));

// std::max, lane by lane: b where a < b, else a.
inline Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }

inline Lanes Broadcast(double value) { return Lanes{value, value}; }

class TurnSolver {
public:
    TurnSolver(const DiceTables& tables, const std::vector<double>& values) : t_(tables), values_(values) {}

    Lanes Solve(bool flag, int mask, const std::array<int, kLanes>& upper) {
        FinalChoice(flag, mask, upper);
        KeepExpectations();
        BestKeeps();
        KeepExpectations();
        BestKeeps();
        Lanes total = Broadcast(0);
        const Lanes* best = keep_.data() + kFirstOutcome;
        for (int o = 0; o < kOutcomes; ++o)
            total += t_.probability[o] * best[o];
        return total;
    }

private:
    double Future(bool flag, int mask, int upper) const {
        return values_[(static_cast<std::size_t>(flag) * ExpectationTableGenerator::kMasks + mask) *
                           ExpectationTableGenerator::kUpperScores +
                       upper];
    }

    Lanes Future(bool flag, int mask, const std::array<int, kLanes>& upper, int points = 0) const {
        Lanes future;
        for (int l = 0; l < kLanes; ++l)
            future[l] =
                Future(flag, mask, std::min(ExpectationTableGenerator::kUpperThreshold, upper[l] + points));
        return future;
    }

    // The value of each final roll: the best open box, points now plus the expectation after it.
    void FinalChoice(bool flag, int mask, const std::array<int, kLanes>& upper) {
        Lanes* exit = keep_.data() + kFirstOutcome;
        std::fill(exit, exit + kOutcomes, Broadcast(-std::numeric_limits<double>::infinity()));
        for (int c = 0; c < ExpectationTableGenerator::kCategories; ++c) {
            if (mask & (1 << c))
                continue;
            const int next = mask | (1 << c);
            if (c < kUpperBoxes) {
                Lanes byCount[6];
                for (int n = 0; n <= 5; ++n) {
                    const int points = (c + 1) * n;
                    byCount[n] = points + Future(flag, next, upper, points);
                }
                const std::uint8_t* count = t_.faceCount[c].data();
                for (int o = 0; o < kOutcomes; ++o)
                    exit[o] = Max(exit[o], byCount[count[o]]);
            } else if (c == kZolto) {
                const Lanes crossed = Future(flag, next, upper);
                for (int o = 0; o < kOutcomes; ++o)
                    exit[o] = Max(exit[o], crossed);
                const Lanes scored = kZoltoScore + Future(true, next, upper);
                for (int f = 0; f < kFaces; ++f)
                    exit[t_.zoltoOutcome[f]] = Max(exit[t_.zoltoOutcome[f]], scored);
            } else {
                const Lanes future = Future(flag, next, upper);
                const double* points = t_.score[c].data();
                for (int o = 0; o < kOutcomes; ++o)
                    exit[o] = Max(exit[o], points[o] + future);
            }
        }
        for (int f = 0; f < kFaces; ++f) {
            const int o = t_.zoltoOutcome[f];
            if (mask & (1 << f)) {
                JokerChoice(exit[o], flag, mask, upper, kFullHouse, 25);
                JokerChoice(exit[o], flag, mask, upper, kSmallStraight, 30);
                JokerChoice(exit[o], flag, mask, upper, kLargeStraight, 40);
            }
            if (flag)
                exit[o] += kZoltoBonus;
        }
    }

    void JokerChoice(Lanes& best, bool flag, int mask, const std::array<int, kLanes>& upper, int category,
                     double points) const {
        if (mask & (1 << category))
            return;
        best = Max(best, points + Future(flag, mask | (1 << category), upper));
    }

    // Expectation of every keep from the values of the five-dice sets: one more die at a time.
    void KeepExpectations() {
        for (int k = kFirstOutcome - 1; k >= 0; --k) {
            const auto& children = t_.withDie[k];
            Lanes sum = Broadcast(0);
            for (int f = 0; f < kFaces; ++f)
                sum += keep_[children[f]];
            keep_[k] = sum * (1.0 / kFaces);
        }
    }

    // For every set, the best of its sub-keeps; for the five-dice sets this is the best keep of a roll.
    void BestKeeps() {
        for (int k = 1; k < kKeeps; ++k) {
            Lanes best = keep_[k];
            const auto& parents = t_.withoutDie[k];
            for (int i = 0; i < t_.withoutDieCount[k]; ++i)
                best = Max(best, keep_[parents[i]]);
            keep_[k] = best;
        }
    }

    const DiceTables& t_;
    const std::vector<double>& values_;
    std::array<Lanes, kKeeps> keep_{};
};

constexpr std::size_t kBatch = 8;

unsigned WorkerCount() { return std::max(1u, std::thread::hardware_concurrency()); }

void WriteLittleEndian(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value & 0xFF);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

void ExpectationTableGenerator::Generate() {
    const DiceTables& tables = Tables();
    values_.assign(2ULL * kMasks * kUpperScores, 0.0);
    for (int flag = 0; flag <= 1; ++flag) {
        for (int upper = 0; upper < kUpperScores; ++upper) {
            values_[Index(flag, kFullMask, upper)] = upper == kUpperThreshold ? kUpperBonus : 0.0;
        }
    }

    std::array<std::vector<int>, kCategories + 1> masksByFill;
    for (int mask = 0; mask < kFullMask; ++mask)
        masksByFill[std::popcount(static_cast<unsigned>(mask))].push_back(mask);

    for (int filled = kCategories - 1; filled >= 0; --filled) {
        // One work item per (flag, mask) and kLanes upper scores that matter (the last item of a
        // mask repeats its highest score); the scores below the lowest copy the lowest one.
        struct Item {
            int flag;
            int mask;
            int upper;
        };
        std::vector<Item> items;
        for (int mask : masksByFill[filled]) {
            const int lowest = LowestUpperToSolve(mask);
            for (int flag = 0; flag <= 1; ++flag) {
                for (int upper = lowest; upper < kUpperScores; upper += kLanes)
                    items.push_back({flag, mask, upper});
            }
        }
        // Every item of a fill reads only the fills below it, done before: the items are shared out
        // in small batches to one worker a core, each with its own solver. The workers block, never
        // spin, while others finish, so a busy machine loses no core to waiting.
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            TurnSolver solver(tables, values_);
            for (std::size_t first; (first = next.fetch_add(kBatch)) < items.size();) {
                const std::size_t last = std::min(items.size(), first + kBatch);
                for (std::size_t i = first; i < last; ++i) {
                    const Item& item = items[i];
                    std::array<int, kLanes> upper;
                    for (int l = 0; l < kLanes; ++l)
                        upper[l] = std::min(item.upper + l, kUpperScores - 1);
                    const Lanes solved = solver.Solve(item.flag, item.mask, upper);
                    for (int l = 0; l < kLanes && item.upper + l < kUpperScores; ++l)
                        values_[Index(item.flag, item.mask, item.upper + l)] = solved[l];
                }
            }
        };
        std::vector<std::jthread> workers;
        for (unsigned w = 1; w < WorkerCount(); ++w)
            workers.emplace_back(work);
        work();
        workers.clear(); // joins
        for (int mask : masksByFill[filled]) {
            const int lowest = LowestUpperToSolve(mask);
            for (int flag = 0; flag <= 1; ++flag) {
                for (int upper = 0; upper < lowest; ++upper)
                    values_[Index(flag, mask, upper)] = values_[Index(flag, mask, lowest)];
            }
        }
    }
}

std::vector<std::uint8_t> ExpectationTableGenerator::Serialize(bool flag) const {
    if (values_.empty())
        throw std::logic_error(
            "ExpectationTableGenerator: Generate() must run before the tables are written");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kUpperScores) * kMasks * 8);
    std::uint8_t* out = bytes.data();
    for (int upper = 0; upper < kUpperScores; ++upper) {
        for (int mask = 0; mask < kMasks; ++mask, out += 8) {
            WriteLittleEndian(out, static_cast<std::uint16_t>(upper));
            WriteLittleEndian(out + 2, static_cast<std::uint16_t>(mask));
            const auto bits =
                std::bit_cast<std::uint32_t>(static_cast<float>(values_[Index(flag, mask, upper)]));
            WriteLittleEndian(out + 4, static_cast<std::uint16_t>(bits & 0xFFFF));
            WriteLittleEndian(out + 6, static_cast<std::uint16_t>(bits >> 16));
        }
    }
    return bytes;
}

void ExpectationTableGenerator::WriteFiles(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    for (int flag = 0; flag <= 1; ++flag) {
        const auto path = folder / (flag ? "exp1.bin" : "exp0.bin");
        const auto bytes = Serialize(flag);
        // Written beside the target and renamed, so an interrupted build never leaves a short table.
        auto temporary = path;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out)
                throw std::runtime_error("Cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, path);
    }
}

} // namespace Quorvanel::Zolto
