#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// Expected future points by upper score (0 to 63) and mask of filled boxes (13 bits), stored
// densely; a state without a record reads as missing.
class ExpectationTable {
public:
    static constexpr int UPPER_SCORES = 64;
    static constexpr int MASKS = 1 << 13;

    ExpectationTable();

    // Reads headerless little-endian records {int16 upper score, int16 mask, float32 value} up to
    // the end; a record seen again replaces the earlier one, and keys outside the table can never
    // be looked up and are skipped. Throws Engine::IOException, naming the file, when the length is
    // not a multiple of 8.
    static ExpectationTable Parse(std::span<const std::uint8_t> bytes, const std::string& fileName);

    void Set(int upperScore, int mask, float value);
    bool Has(int upperScore, int mask) const;
    // The value, or NaN when missing or outside the table.
    float Get(int upperScore, int mask) const {
        if (upperScore < 0 || upperScore >= UPPER_SCORES || mask < 0 || mask >= MASKS)
            return Missing();
        return values_[static_cast<std::size_t>(upperScore) * MASKS + static_cast<std::size_t>(mask)];
    }
    static float Missing();

private:
    std::vector<float> values_;
};

} // namespace Quorvanel::Zolto
