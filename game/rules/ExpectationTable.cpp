/*
 * Loads a dense float table from a stream of byte records and answers lookups, with NaN as the
 * mark of an empty slot. The constructor fills the table with NaN, Parse overwrites the slots that
 * have a record, and Has tests what Get returns.
 */
#include "game/rules/ExpectationTable.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>

namespace Quorvanel::Zolto {
namespace {

std::uint16_t ReadUInt16(const std::uint8_t* bytes) {
    // Joining single bytes keeps the result independent of the host's byte order and of alignment.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

} // namespace

ExpectationTable::ExpectationTable() : values_(static_cast<std::size_t>(UPPER_SCORES) * MASKS, Missing()) {}

float ExpectationTable::Missing() { return std::numeric_limits<float>::quiet_NaN(); }

ExpectationTable ExpectationTable::Parse(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    if (bytes.size() % 8 != 0) {
        throw Engine::IOException(fmt::format("{0} ends inside a record: {1} bytes is not a multiple of 8",
                                              fileName, bytes.size()));
    }
    ExpectationTable table;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        // The cast restores the sign: bytes FF FF become -1, which Set then ignores.
        const auto upper = static_cast<std::int16_t>(ReadUInt16(&bytes[at]));
        const auto mask = static_cast<std::int16_t>(ReadUInt16(&bytes[at + 2]));
        const auto bits = static_cast<std::uint32_t>(ReadUInt16(&bytes[at + 4])) |
                          (static_cast<std::uint32_t>(ReadUInt16(&bytes[at + 6])) << 16);
        table.Set(upper, mask, std::bit_cast<float>(bits));
    }
    return table;
}

void ExpectationTable::Set(int upperScore, int mask, float value) {
    if (upperScore < 0 || upperScore >= UPPER_SCORES || mask < 0 || mask >= MASKS)
        return;
    // Each upper score owns a row of 8192 masks: score 2 with mask 5 lands at 2 * 8192 + 5 =
    // 16389.
    values_[static_cast<std::size_t>(upperScore) * MASKS + static_cast<std::size_t>(mask)] = value;
}

bool ExpectationTable::Has(int upperScore, int mask) const { return !std::isnan(Get(upperScore, mask)); }

} // namespace Quorvanel::Zolto
