/*
 * Does the parts of saving that do not depend on the record type: resolving paths, hashing JSON
 * text with a salt, and reading and writing whole files. On a save the templates in the header
 * hash the text first and then pass the final text to WriteText; on a load ReadText comes first
 * and the hash is compared after parsing. The salt is state shared by all callers, so it must be
 * the same at both times.
 */
#include "framework/saves/JsonSaveTools.h"

#include "framework/saves/AtomicFileWriter.h"
#include "framework/saves/SaveSettings.h"
#include "platform/Folders.h"

#include <openssl/evp.h>

#include <charconv>
#include <fstream>
#include <iterator>

namespace Quorvanel::Common {
namespace {

namespace fs = std::filesystem;

// The settings are read once, on first use; later changes to them have no effect, and only SetSalt
// replaces the value.
std::string& SaltStorage() {
    static std::string salt = SaveSettings::Current().saveHashSalt;
    return salt;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

} // namespace

const std::string& JsonSaveTools::Salt() { return SaltStorage(); }

void JsonSaveTools::SetSalt(std::string salt) { SaltStorage() = std::move(salt); }

fs::path JsonSaveTools::RootFolderPath() { return Platform::Folders::PersistentData(); }

void JsonSaveTools::RegisterPersistentEntry(const std::string& name) {
    Platform::Folders::RegisterPersistentEntry(name);
}

// The comparison is case-sensitive: "a.json" passes and "a.JSON" does not.
bool JsonSaveTools::IsJsonPath(std::string_view path) { return path.ends_with(JSON_EXTENSION); }

void JsonSaveTools::ThrowIfNotJsonPath(std::string_view path) {
    if (!IsJsonPath(path)) {
        throw Engine::ArgumentException("Your path must be complete (with .json at the end), given path : " +
                                        std::string(path));
    }
}

fs::path JsonSaveTools::ToFullPersistantPath(const fs::path& path) {
    return path.is_absolute() ? path : RootFolderPath() / path;
}

std::string JsonSaveTools::HashOfJson(std::string_view json) {
    const std::string& salt = Salt();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The && chain stops at the first failing step. JSON goes in before the salt, and swapping
    // them would change every hash and make existing files fail their check.
    const bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, json.data(), json.size()) == 1 &&
                    EVP_DigestUpdate(context, salt.data(), salt.size()) == 1 &&
                    EVP_DigestFinal_ex(context, digest, &length) == 1;
    // Freed before the throw so that a failure does not leak the context; OpenSSL accepts null
    // here.
    EVP_MD_CTX_free(context);
    if (!ok) {
        throw Engine::InvalidOperationException("SHA-256 is not available");
    }
    std::string digits;
    digits.reserve(length * 3);
    for (unsigned int i = 0; i < length; ++i) {
        char buffer[4];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned>(digest[i]));
        // Digits are joined without padding or separator: the bytes 7, 0 and 255 add "70255".
        // Stored hashes depend on this form.
        digits.append(buffer, result.ptr);
    }
    return digits;
}

std::string JsonSaveTools::ReadText(const fs::path& fullPath) {
    std::error_code error;
    // The error_code overload does not throw, so a folder or a path that cannot be examined ends
    // in the same exception as a missing file.
    if (!fs::is_regular_file(fullPath, error)) {
        throw Engine::IOException("File does not exist at path " + Quoted(fullPath));
    }
    // Binary mode keeps line endings as stored.
    std::ifstream stream(fullPath, std::ios::binary);
    if (!stream) {
        throw Engine::IOException("Cannot open file " + Quoted(fullPath));
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw Engine::IOException("Cannot read file " + Quoted(fullPath));
    }
    if (text.empty()) {
        throw Engine::IOException("File at path " + Quoted(fullPath) + " is empty");
    }
    return text;
}

void JsonSaveTools::WriteText(const fs::path& fullPath, std::string_view text,
                              std::optional<fs::file_time_type> notBefore) {
    const fs::path folder = fullPath.parent_path();
    // A bare file name has no parent, and there is then no folder to create.
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            throw Engine::IOException("Cannot create folder " + Quoted(folder) + ": " + error.message());
        }
    }
    AtomicFileWriter::Write(fullPath, text, notBefore);
}

} // namespace Quorvanel::Common
