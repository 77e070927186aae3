/*
 * Writes a canonical 44-byte WAV header followed by the raw samples, copying numbers in the host's
 * byte order, which must be little-endian to suit the format.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Engine::Testing {

// Writes a 16-bit mono PCM WAV file of the samples at the rate.
inline void WriteWave(const std::filesystem::path& file, std::uint32_t rate,
                      const std::vector<std::int16_t>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, so 44100 gives 88200.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    out.write(reinterpret_cast<const char*>(samples.data()), dataSize);
}

} // namespace Engine::Testing
