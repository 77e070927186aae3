#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// Images named by an address (news, banners): downloaded once over https, checked, kept on disk in
// the cache folder under a hash of the address and in memory for the process. Only PNG and JPEG
// files of at most MAX_BYTES bytes and MAX_SIDE pixels a side are accepted; every refusal or
// failure is logged and answers no sprite, never an exception. Main thread only; decoding and file
// work run on a worker.
class RemoteImageCache {
public:
    static constexpr std::size_t MAX_BYTES = 4u * 1024u * 1024u;
    static constexpr int MAX_SIDE = 4096;
    static constexpr double TIMEOUT_SECONDS = 60.0;

    using Bytes = std::vector<std::uint8_t>;

    // The sprite of the image at the address, null when it is refused or cannot be had.
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> GetSprite(std::string url);

    // Drops the address's sprite from memory; the disk copy stays.
    static void ForgetInMemory(const std::string& url);
    // Drops the address's sprite from memory and deletes its disk copy (on a worker).
    [[nodiscard]] static Engine::Task<void> Remove(std::string url);
    static bool IsHeldInMemory(const std::string& url);

    // Absolute https addresses with a host; plain http only to this device while allowed.
    static bool IsAllowedUrl(const std::string& url);
    // Where the image of an address is kept: a SHA-256 of the address under <cache>/images.
    static std::filesystem::path CachePathOf(const std::string& url);

    // Empty when the bytes are an acceptable image, else why not.
    static std::string CheckImage(const Bytes& bytes);

    // Loopback http lets tests serve images from a local server; off by default.
    static void SetLoopbackHttpAllowed(bool allowed);
    // Forgets the sprites held in memory (the disk cache stays).
    static void ResetForTests();

private:
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> Fetch(std::string url);
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> LoadCached(std::string url,
                                                                    std::filesystem::path path);
    [[nodiscard]] static Engine::Task<Bytes> Download(std::string url);
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> Store(std::string url, std::filesystem::path path,
                                                               Bytes bytes);

    static std::map<std::string, Engine::SpritePtr>& Memory();
    static bool& LoopbackAllowed();
};

} // namespace Quorvanel::Common
