/*
 * Turns 16 random bytes into GUID text, setting the version and variant bits first.
 */
#include "engine/core/Guid.h"

#include "engine/core/Exceptions.h"

#include <openssl/rand.h>

#include <array>

namespace Engine {

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw InvalidOperationException(
            "The random generator could not make an id. Action: check the OpenSSL set-up");
    }
    // The high four bits become 4, so 0xAB turns into 0x4B; below, the top two bits become 10, so
    // 0xFF turns into 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Engine
