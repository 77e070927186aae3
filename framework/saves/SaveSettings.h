#pragma once

#include <string>

namespace Quorvanel::Common {

// The settings asset "Settings/SaveSettings": the salts of the save-file hash and of the file
// encryption tool. The defaults are the values the program has always carried, so files written with
// them keep verifying. Salts are secrets of a kind: never log them.
struct SaveSettings {
    static constexpr const char* RESOURCE_PATH = "Settings/SaveSettings";
    static constexpr const char* DEFAULT_SAVE_HASH_SALT = "s11nms3tvht7c3cdz";
    static constexpr const char* DEFAULT_CRYPTOGRAPHY_SALT = "iihsgshwxi0";

    std::string saveHashSalt = DEFAULT_SAVE_HASH_SALT;
    std::string cryptographySalt = DEFAULT_CRYPTOGRAPHY_SALT;

    // The asset read once, on first use; a missing or unreadable asset, or a member that is not a
    // text, keeps the default with a warning.
    static const SaveSettings& Current();
    // Reads the asset again (tests that point the assets folder elsewhere).
    static const SaveSettings& Reload();
};

} // namespace Quorvanel::Common
