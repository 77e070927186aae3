/*
 * Hashes the bytes with OpenSSL's one-shot EVP_Digest and spells the 16 result bytes as text,
 * throwing when the call fails or gives another length.
 */
#include "framework/crypto/Md5.h"

#include "framework/crypto/CryptographicException.h"

#include <openssl/evp.h>

#include <array>

namespace Quorvanel::Common {

std::string Md5::HexDigest(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != 16) {
        throw CryptographicException("The MD5 digest could not be computed");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: byte 0x3f gives 3 (0x3f >> 4), then f (0x3f & 15 is 15).
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace Quorvanel::Common
