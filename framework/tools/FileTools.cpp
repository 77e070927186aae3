/*
 * Hashes a file piece by piece through OpenSSL's EVP interface, so memory use does not grow with
 * the file, then turns the digest into text.
 */
#include "framework/tools/FileTools.h"

#include "engine/core/Exceptions.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace Quorvanel::Common {

std::string FileTools::GetFileHash(const std::filesystem::path& filePath) {
    std::ifstream input(filePath, std::ios::binary);
    if (!input) {
        throw Engine::IOException("Could not open file '" + filePath.string() + "'.");
    }
    // The deleter frees the context on every exit, including the throws below.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw Engine::IOException("Could not start hashing '" + filePath.string() + "'.");
    }
    std::array<char, 64 * 1024> buffer{};
    while (input) {
        input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually fails at end of file yet still delivers bytes: 100000 bytes arrive
        // as 65536, then 34464.
        const auto got = input.gcount();
        if (got > 0) {
            EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(got));
        }
    }
    // End of file also ends the loop; bad() singles out a real read error.
    if (input.bad()) {
        throw Engine::IOException("Could not read file '" + filePath.string() + "'.");
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestSize = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &digestSize);

    // Base64 turns each started group of 3 bytes into 4 characters, so 32 bytes give 44; the extra
    // byte holds the terminating zero.
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> encoded{};
    const int encodedSize = EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(digestSize));
    return std::string(reinterpret_cast<const char*>(encoded.data()), static_cast<size_t>(encodedSize));
}

} // namespace Quorvanel::Common
