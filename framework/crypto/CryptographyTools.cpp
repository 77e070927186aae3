/*
 * Encrypts text files with AES-256 in CBC mode under a key hashed from a string and a salt.
 * WriteFile puts a fresh initialisation vector in front of the cipher text and hands the result to
 * AtomicFileWriter; ReadFile splits the two again and decrypts. Both sides need the same key
 * string and the same salt. Failures of the cipher throw CryptographicException, while a file that
 * cannot be opened throws IOException.
 */
#include "framework/crypto/CryptographyTools.h"

#include "framework/crypto/CryptographicException.h"
#include "framework/saves/AtomicFileWriter.h"
#include "framework/saves/SaveSettings.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace Quorvanel::Common {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Read from the save settings on first use and kept from then on, so a later change of the
// settings has no effect here; only SetSalt replaces it.
std::string& SaltStorage() {
    static std::string salt = SaveSettings::Current().cryptographySalt;
    return salt;
}

// The returned pointer frees the context on each way out, including the throws in Encrypt and
// Decrypt.
CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        throw CryptographicException("Cannot create an AES cipher");
    }
    return context;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Encrypt(const CryptographyTools::KeyBytes& key, const unsigned char* iv, std::string_view plain) {
    auto context = NewContext();
    // CBC padding adds between 1 byte and a full block of 16, so the buffer needs one block more
    // than the text. A text of 20 bytes becomes 32, one of 32 becomes 48; the resize below cuts
    // the buffer to what was written.
    std::string cipher(plain.size() + CryptographyTools::IV_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1 ||
        EVP_EncryptUpdate(context.get(), out, &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        throw CryptographicException("AES encryption failed");
    }
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    return cipher;
}

std::string Decrypt(const CryptographyTools::KeyBytes& key, const unsigned char* iv, std::string_view cipher,
                    const std::filesystem::path& path) {
    auto context = NewContext();
    std::string plain(cipher.size() + CryptographyTools::IV_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int finalWritten = 0;
    // The final step checks the padding of the last block and fails if the cipher text is empty or
    // not a whole number of blocks. The plain text is returned only after all three calls succeed.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written, Bytes(cipher), static_cast<int>(cipher.size())) !=
            1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        throw CryptographicException("Cannot decrypt \"" + path.string() +
                                     "\": wrong key or damaged content");
    }
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    return plain;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw Engine::IOException("Cannot open file \"" + path.string() + "\"");
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw Engine::IOException("Cannot read file \"" + path.string() + "\"");
    }
    return bytes;
}

} // namespace

const std::string& CryptographyTools::Salt() { return SaltStorage(); }

// Changes the keys derived from strings from now on, so files written under the old salt no longer
// open with the same string. KeyBytes made earlier keep their value.
void CryptographyTools::SetSalt(std::string salt) { SaltStorage() = std::move(salt); }

// Hashes the key followed by the salt with SHA-256, whose 32 bytes are the key length AES-256
// needs. The order matters: salt first would give other keys and leave existing files unreadable.
CryptographyTools::KeyBytes CryptographyTools::KeyToByte(std::string_view key) {
    const std::string salted = std::string(key) + Salt();
    KeyBytes bytes{};
    unsigned int length = 0;
    if (EVP_Digest(salted.data(), salted.size(), bytes.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != bytes.size()) {
        throw CryptographicException("SHA-256 is not available");
    }
    return bytes;
}

void CryptographyTools::WriteFile(std::string_view key, const std::filesystem::path& filePath,
                                  std::string_view fileContent) {
    WriteFile(KeyToByte(key), filePath, fileContent);
}

// Takes a key that is already derived, so a caller writing often can hash it once.
void CryptographyTools::WriteFile(const KeyBytes& keyBytes, const std::filesystem::path& filePath,
                                  std::string_view fileContent) {
    unsigned char iv[IV_SIZE];
    // A new random vector for each write makes the same text encrypt differently every time. It is
    // no secret, and ReadFile needs it, so it is stored in clear at the start of the file.
    if (RAND_bytes(iv, IV_SIZE) != 1) {
        throw CryptographicException("The random generator could not make an initialisation vector");
    }
    std::string plain(fileContent);
    // The newline becomes part of the encrypted text and ReadFile does not strip it: writing "abc"
    // reads back as four bytes.
    plain += '\n';
    std::string file(reinterpret_cast<const char*>(iv), IV_SIZE);
    file += Encrypt(keyBytes, iv, plain);
    AtomicFileWriter::Write(filePath, file);
}

std::string CryptographyTools::ReadFile(std::string_view key, const std::filesystem::path& filePath) {
    return ReadFile(KeyToByte(key), filePath);
}

std::string CryptographyTools::ReadFile(const KeyBytes& keyBytes, const std::filesystem::path& filePath) {
    const std::string bytes = ReadAll(filePath);
    // Checked before the vector is taken from the front, since a shorter file would be read past
    // its end. A file holding just the vector passes here and is refused in Decrypt.
    if (bytes.size() < IV_SIZE) {
        throw CryptographicException(
            "File \"" + filePath.string() + "\" is too short to hold an initialisation vector (" +
            std::to_string(bytes.size()) + " of " + std::to_string(IV_SIZE) + " bytes)");
    }
    const auto* iv = reinterpret_cast<const unsigned char*>(bytes.data());
    return Decrypt(keyBytes, iv, std::string_view(bytes).substr(IV_SIZE), filePath);
}

} // namespace Quorvanel::Common
