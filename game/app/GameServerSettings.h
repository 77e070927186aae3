#pragma once

#include <string>

namespace Quorvanel::Zolto {

// The settings asset "Settings/GameServerSettings": the salts that the game server shares with the
// client for the finished-game checksum (21 characters) and the cloud-save checksum (32). They are
// deployment settings and never logged.
struct GameServerSettings {
    static constexpr const char* RESOURCE_PATH = "Settings/GameServerSettings";
    static constexpr const char* DEFAULT_GAME_CHECKSUM_SALT = "Qm7vT2xK9pLr4Wn8Zc3Hd";
    static constexpr const char* DEFAULT_SAVE_CHECKSUM_SALT = "V8kR2nXq5Lw9Tj3Pz7Cm4Hb6Yd1Fs0Ga";

    std::string gameChecksumSalt = DEFAULT_GAME_CHECKSUM_SALT;
    std::string saveChecksumSalt = DEFAULT_SAVE_CHECKSUM_SALT;

    // The asset read on first use; a missing or unreadable asset, or a member that is not a text,
    // keeps the default with a warning.
    static const GameServerSettings& Current();
    static const GameServerSettings& Reload();
};

} // namespace Quorvanel::Zolto
