#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Writes a text to a file encrypted with AES-256 (CBC, PKCS#7 padding) and reads it back. The file holds
// the 16-byte initialisation vector, then the ciphertext of the UTF-8 text followed by one line break.
class CryptographyTools {
public:
    using KeyBytes = std::array<std::uint8_t, 32>;
    static constexpr std::size_t IV_SIZE = 16;

    // The suffix appended to every key text before hashing (the "cryptographySalt" save setting).
    static const std::string& Salt();
    static void SetSalt(std::string salt);

    // SHA-256 of the key followed by the salt: the 256-bit AES key.
    static KeyBytes KeyToByte(std::string_view key);

    // Creates or replaces the file, with a fresh random initialisation vector every time.
    static void WriteFile(std::string_view key, const std::filesystem::path& filePath,
                          std::string_view fileContent);
    static void WriteFile(const KeyBytes& keyBytes, const std::filesystem::path& filePath,
                          std::string_view fileContent);

    // The decrypted text, line break included. Throws Engine::IOException for a missing or unreadable file
    // and CryptographicException for a file too short to hold the vector, a wrong key or damaged content.
    static std::string ReadFile(std::string_view key, const std::filesystem::path& filePath);
    static std::string ReadFile(const KeyBytes& keyBytes, const std::filesystem::path& filePath);
};

} // namespace Quorvanel::Common
