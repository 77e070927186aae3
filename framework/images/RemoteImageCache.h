#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// Where a picture is shown: its size in the canvas's reference pixels. A picture drawn there never
// needs more pixels than fit twice that size each way, so one beyond MaxPixels() is refused before it
// is decoded.
struct ImagePlace {
    std::string_view name;
    int width = 0;
    int height = 0;

    std::int64_t MaxPixels() const { return 4LL * width * height; }
};

// Images named by an address (news, banners): downloaded once over https, checked, kept on disk in
// the cache folder under a hash of the address and in memory for the process. Only PNG and JPEG
// files of at most MAX_BYTES bytes, MAX_SIDE pixels a side and the pixels of their place are accepted;
// every refusal or failure is logged and answers no sprite, never an exception. Main thread only; file
// work and decoding run on workers. What is in flight is bounded, however many pictures are asked at
// once: at most MAX_BYTES_IN_FLIGHT bytes downloaded or read and held, and at most MAX_DECODES pictures
// decoded at a time. A picture is decoded once, when it is downloaded, to check it; the copy on disk
// was checked before it was written, so reading it back checks only its header.
class RemoteImageCache {
public:
    static constexpr std::size_t MAX_BYTES = 4u * 1024u * 1024u;
    static constexpr int MAX_SIDE = 4096;
    static constexpr double TIMEOUT_SECONDS = 60.0;
    static constexpr std::size_t MAX_BYTES_IN_FLIGHT = 4 * MAX_BYTES;
    static constexpr std::size_t MAX_DECODES = 2;

    using Bytes = std::vector<std::uint8_t>;

    // The sprite of the image at the address for that place, null when it is refused or cannot be had.
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> GetSprite(std::string url, ImagePlace place);

    // Drops the address's sprite from memory; the disk copy stays.
    static void ForgetInMemory(const std::string& url);
    // Drops the address's sprite from memory and deletes its disk copy (on a worker).
    [[nodiscard]] static Engine::Task<void> Remove(std::string url);
    static bool IsHeldInMemory(const std::string& url);

    // Absolute https addresses with a host; plain http only to this device while allowed.
    static bool IsAllowedUrl(const std::string& url);
    // Where the image of an address is kept: a SHA-256 of the address under <cache>/images.
    static std::filesystem::path CachePathOf(const std::string& url);

    // Empty when the bytes are an acceptable image for the place (decoded to check them), else why not.
    static std::string CheckImage(const Bytes& bytes, ImagePlace place);

    // What the cache has decoded since the last reset: the decodes and the most run at once (counted on
    // the workers that run them), and the most bytes held in flight at once.
    struct Activity {
        std::size_t decodes = 0;
        std::size_t peakParallelDecodes = 0;
        std::size_t peakBytesInFlight = 0;
    };
    static Activity RecentActivity();

    // Loopback http lets tests serve images from a local server; off by default.
    static void SetLoopbackHttpAllowed(bool allowed);
    // Forgets the sprites held in memory (the disk cache stays) and the activity.
    static void ResetForTests();

private:
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> Fetch(std::string url, ImagePlace place);
    [[nodiscard]] static Engine::Task<std::optional<Engine::SpritePtr>> LoadCached(std::string url,
                                                                                   std::filesystem::path path,
                                                                                   ImagePlace place);
    [[nodiscard]] static Engine::Task<Bytes> Download(std::string url);
    [[nodiscard]] static Engine::Task<Engine::SpritePtr> Store(std::string url, std::filesystem::path path,
                                                               Bytes bytes, ImagePlace place);

    static std::map<std::string, Engine::SpritePtr>& Memory();
    static bool& LoopbackAllowed();
};

} // namespace Quorvanel::Common
