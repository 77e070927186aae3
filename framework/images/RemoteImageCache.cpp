/*
 * Turns image addresses into sprites, trying memory first, then the disk cache, then the network.
 * GetSprite answers from the Memory map or checks the address and calls Fetch, which asks
 * LoadCached and, without a usable copy, runs Download and Store. Store decodes the bytes once to
 * prove them and writes the file from which the sprite is made. File and decode work runs on
 * workers, while two budgets limit the bytes and decodes in flight. Refusals and failures are
 * logged and end as a null sprite.
 */
#include "framework/images/RemoteImageCache.h"

#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "framework/images/AsyncBudget.h"
#include "framework/tools/Log.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/http/HttpClient.h"
#include "platform/http/LoggedUrl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

namespace Quorvanel::Common {

namespace {

namespace fs = std::filesystem;

struct Size {
    int width = 0;
    int height = 0;
};

// What the worker found: an empty error and the image's size, or why the bytes are refused.
struct Checked {
    std::string error;
    Size size;
};

// Needs four bytes from at onwards; the check for 24 bytes in IsPng covers the reads at 16 and 20.
std::uint32_t BigEndian32(const RemoteImageCache::Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

int BigEndian16(const RemoteImageCache::Bytes& bytes, std::size_t at) {
    return (bytes[at] << 8) | bytes[at + 1];
}

bool IsPng(const RemoteImageCache::Bytes& bytes) {
    static constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the 8 of the signature, the 8 of the first chunk's length and type, and 4
    // each for width and height, so DeclaredSize can read both without another check.
    return bytes.size() >= 24 && std::equal(signature.begin(), signature.end(), bytes.begin());
}

bool IsJpeg(const RemoteImageCache::Bytes& bytes) {
    // The start-of-image marker FF D8, followed by the first byte of the next marker.
    return bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The size a JPEG declares in its first start-of-frame segment, read before anything is decoded so
// a tiny file cannot make the decoder allocate a huge picture.
std::optional<Size> JpegSize(const RemoteImageCache::Bytes& bytes) {
    // The walk starts behind the two-byte start-of-image marker and goes from segment to segment.
    std::size_t at = 2;
    // The furthest byte read in a pass is at + 8, so this bound covers every read below.
    while (at + 9 < bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra FF fill bytes, which are skipped one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // C4, C8 and CC lie within the range but are not frame headers: they stand for Huffman
        // tables, a reserved code and arithmetic coding conditions.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the marker and the length, two bytes each, comes one byte of precision, then the
        // height at + 5 and the width at + 7.
        if (startOfFrame)
            return Size{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16 is
        // thus followed by one at 20. Even a length of 0 moves on by 2, so the loop ends.
        at += 2 + static_cast<std::size_t>(BigEndian16(bytes, at + 2));
    }
    return std::nullopt;
}

std::optional<Size> DeclaredSize(const RemoteImageCache::Bytes& bytes) {
    if (IsPng(bytes)) {
        // PNG sizes are read as 32 unsigned bits. Capping them keeps the conversion to int
        // positive, so a refusal does not report a negative size.
        return Size{static_cast<int>(std::min<std::uint32_t>(BigEndian32(bytes, 16), 1u << 30)),
                    static_cast<int>(std::min<std::uint32_t>(BigEndian32(bytes, 20), 1u << 30))};
    }
    if (IsJpeg(bytes))
        return JpegSize(bytes);
    return std::nullopt;
}

bool WithinLimits(Size size) {
    return size.width > 0 && size.height > 0 && size.width <= RemoteImageCache::MAX_SIDE &&
           size.height <= RemoteImageCache::MAX_SIDE;
}

std::string Describe(Size size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// What the header tells, read without decoding anything: empty when the file may be this place's picture.
std::string CheckHeader(const RemoteImageCache::Bytes& bytes, ImagePlace place, Size& size) {
    // The checks run from cheap to specific: file size, format, side lengths, then the pixel count
    // of this place.
    if (bytes.size() > RemoteImageCache::MAX_BYTES)
        return "the file has " + std::to_string(bytes.size()) + " bytes, more than " +
               std::to_string(RemoteImageCache::MAX_BYTES);
    const auto declared = DeclaredSize(bytes);
    if (!declared)
        return "the file is not a PNG or JPEG image";
    if (!WithinLimits(*declared)) {
        return "the image is " + Describe(*declared) + " pixels, beyond " +
               std::to_string(RemoteImageCache::MAX_SIDE) + " x " +
               std::to_string(RemoteImageCache::MAX_SIDE);
    }
    // Multiplied in 64 bits, since for example 50000 x 50000 is 2500000000 and exceeds an int.
    if (std::int64_t{declared->width} * declared->height > place.MaxPixels()) {
        return "the image is " + Describe(*declared) + " pixels, more than the " +
               std::to_string(place.MaxPixels()) + " that " + std::string(place.name) + " shows";
    }
    // Written only on acceptance; after a refusal the caller's size is unchanged.
    size = *declared;
    return {};
}

// Counted where the decodes run, on the workers.
struct DecodeCounters {
    std::atomic<std::size_t> total{0};
    std::atomic<std::size_t> running{0};
    std::atomic<std::size_t> peak{0};

    void Begin() {
        ++total;
        // Takes the value of this very increment, as another worker may change running before a
        // second read.
        const std::size_t now = ++running;
        std::size_t seen = peak.load();
        // A failed exchange reloads seen. If this worker has now = 2 and another has meanwhile
        // stored 3, seen becomes 3 and the loop stops without lowering the peak.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    void End() { --running; }
};

DecodeCounters& Decodes() {
    static DecodeCounters counters;
    return counters;
}

// What is in flight: the bytes downloaded or read and not yet let go, and the decodes running.
struct Budgets {
    AsyncBudget bytes{RemoteImageCache::MAX_BYTES_IN_FLIGHT};
    AsyncBudget decodes{RemoteImageCache::MAX_DECODES};
};

// Held through a pointer so ResetForTests can swap in fresh budgets. Leases still out refer to the
// state of the old ones and do not change the new counts.
std::unique_ptr<Budgets>& BudgetsHolder() {
    static std::unique_ptr<Budgets> budgets = std::make_unique<Budgets>();
    return budgets;
}

Budgets& InFlight() { return *BudgetsHolder(); }

// Runs on a worker: SDL keeps its error text in thread-local data that it frees only for its own
// threads, so the worker's copy is released once the text has been read.
Checked CheckAndMeasure(const RemoteImageCache::Bytes& bytes, ImagePlace place) {
    Checked checked;
    checked.error = RemoteImageCache::CheckImage(bytes, place);
    if (checked.error.empty())
        CheckHeader(bytes, place, checked.size);
    SDL_TLSCleanup();
    return checked;
}

std::optional<RemoteImageCache::Bytes> ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // An empty file gives an empty list rather than nothing; CheckHeader then refuses it for
    // lacking a known signature.
    return RemoteImageCache::Bytes((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
}

// The size of a cached copy, or nothing when there is none.
std::optional<std::uintmax_t> CachedFileSize(const fs::path& path) {
    // The overloads with an error code report a missing or unreadable file without throwing. The
    // file may also vanish between the two calls, hence the second test.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    const auto size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

bool IsLoopbackHost(std::string_view host) {
    // Compares the exact text; the IPv6 form keeps its brackets because HostOf returns them.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// The host part of "scheme://host[:port]/...", without the port.
std::string_view HostOf(std::string_view rest) {
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos)
        return {}; // credentials in an image address are refused
    // The colons inside an IPv6 address are not port separators, so the host ends at the bracket:
    // "[::1]:8080" gives "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the result is
    // empty, which IsAllowedUrl refuses.
    if (authority.starts_with('['))
        return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

Engine::SpritePtr SpriteOf(const std::string& url, const fs::path& path, Size size) {
    return Engine::Sprite::FromFile(url, path.string(), size.width, size.height);
}

} // namespace

// The first call also registers ResetForTests, so the reset is known as soon as this state is in
// use. Entries stay until they are forgotten or reset.
std::map<std::string, Engine::SpritePtr>& RemoteImageCache::Memory() {
    static std::map<std::string, Engine::SpritePtr> sprites;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&RemoteImageCache::ResetForTests);
    return sprites;
}

bool& RemoteImageCache::LoopbackAllowed() {
    static bool allowed = false;
    return allowed;
}

void RemoteImageCache::SetLoopbackHttpAllowed(bool allowed) {
    // Called for its registration: the flag is then cleared by a reset even if no image was
    // requested before.
    Memory();
    LoopbackAllowed() = allowed;
}

void RemoteImageCache::ResetForTests() {
    Memory().clear();
    LoopbackAllowed() = false;
    BudgetsHolder() = std::make_unique<Budgets>();
    // The running count is left alone, because a decode still under way will lower it when it
    // ends; set to zero here, it would wrap around.
    Decodes().total = 0;
    Decodes().peak = 0;
}

RemoteImageCache::Activity RemoteImageCache::RecentActivity() {
    // The figures cover the time since the last reset, or since the start without one.
    return {Decodes().total.load(), Decodes().peak.load(), InFlight().bytes.PeakInUse()};
}

// Only the sprite in memory goes; the file on disk stays and answers the next request. Remove
// deletes both.
void RemoteImageCache::ForgetInMemory(const std::string& url) { Memory().erase(url); }

bool RemoteImageCache::IsHeldInMemory(const std::string& url) { return Memory().contains(url); }

// Takes the address by value, so the coroutine keeps its own copy while it is suspended.
Engine::Task<void> RemoteImageCache::Remove(std::string url) {
    ForgetInMemory(url);
    const fs::path path = CachePathOf(url);
    auto removing = Engine::RunOnWorker([path]() {
        std::error_code error;
        fs::remove(path, error); // an absent copy is already gone
        return true;
    });
    co_await removing;
}

// The scheme must be in lower case and followed by a host. Plain http passes only for a loopback
// host and only while that is switched on.
bool RemoteImageCache::IsAllowedUrl(const std::string& url) {
    const std::string_view text(url);
    if (text.starts_with("https://"))
        return !HostOf(text.substr(8)).empty();
    if (text.starts_with("http://"))
        return LoopbackAllowed() && IsLoopbackHost(HostOf(text.substr(7)));
    return false;
}

// Names the file by the SHA-256 of the address, so characters of the address do not reach the path
// and the same address leads to the same file. The 32 bytes become 64 hex digits.
fs::path RemoteImageCache::CachePathOf(const std::string& url) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: the byte 0xAF is written as "af".
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 0x0F];
    }
    return Platform::Folders::Cache() / "images" / (name + ".img");
}

// Tests the header before decoding, so the decoder sees only files whose declared size is
// accepted. The decoded surface serves as proof alone and is freed once its size is known.
std::string RemoteImageCache::CheckImage(const Bytes& bytes, ImagePlace place) {
    Size declared;
    if (std::string refused = CheckHeader(bytes, place, declared); !refused.empty())
        return refused;
    Decodes().Begin();
    // The stream reads straight from bytes without copying them, so they must stay alive until the
    // decode is over.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes the loader close the stream, also when decoding fails.
    SDL_Surface* surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    Decodes().End();
    if (surface == nullptr)
        return std::string("the image cannot be decoded (") + IMG_GetError() + ")";
    const Size decoded{surface->w, surface->h};
    SDL_FreeSurface(surface);
    // The limits were applied to the declared size, so they hold for the picture only if the
    // decoder arrives at the same one.
    if (decoded.width != declared.width || decoded.height != declared.height)
        return "the image decodes to " + Describe(decoded) + " pixels, not the " + Describe(declared) +
               " it declares";
    return {};
}

Engine::Task<Engine::SpritePtr> RemoteImageCache::GetSprite(std::string url, ImagePlace place) {
    if (const auto found = Memory().find(url); found != Memory().end()) {
        const glm::vec2 size = found->second->Size();
        // A sprite may have been loaded for a larger place, so the pixel limit is tested again for
        // this one. A refusal leaves it in memory for the places it fits.
        if (static_cast<double>(size.x) * size.y <= static_cast<double>(place.MaxPixels()))
            co_return found->second;
        Log::Warning("The image " + Platform::UrlForLog(url) + " is refused: it is larger than " +
                     std::string(place.name) + " shows");
        co_return nullptr;
    }
    if (!IsAllowedUrl(url)) {
        Log::Warning("The image address \"" + Platform::UrlForLog(url) +
                     "\" is refused: only https addresses are loaded");
        co_return nullptr;
    }
    // An exception from the fetch, such as a failed write in the worker, is logged here and
    // becomes a null sprite for the caller.
    try {
        // Decoders register themselves once, on the main thread, before any worker decodes.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        auto fetching = Fetch(url, place);
        Engine::SpritePtr sprite = co_await fetching;
        // Failures are not remembered, so a later request for the address tries again.
        if (sprite)
            Memory()[url] = sprite;
        co_return sprite;
    } catch (...) {
        Log::Exception(std::current_exception());
        co_return nullptr;
    }
}

Engine::Task<Engine::SpritePtr> RemoteImageCache::Fetch(std::string url, ImagePlace place) {
    const fs::path path = CachePathOf(url);
    {
        auto cached = LoadCached(url, path, place);
        if (std::optional<Engine::SpritePtr> answer = co_await cached)
            co_return *answer;
    }
    // The answer's bytes stay counted until they are checked and written (or let go).
    auto reserving = InFlight().bytes.Acquire(MAX_BYTES);
    // The lease is held for its lifetime alone and returns its units when this coroutine ends. The
    // full MAX_BYTES are reserved because the size of the answer is not known beforehand.
    const AsyncBudget::Lease bytesHeld = co_await reserving;
    auto downloading = Download(url);
    Bytes bytes = co_await downloading;
    // Covers both a failed download, which Download has logged, and a successful answer without a
    // body.
    if (bytes.empty())
        co_return nullptr;
    auto storing = Store(url, path, std::move(bytes), place);
    co_return co_await storing;
}

// Nothing when there is no usable copy (it is fetched then); else the answer: the sprite, or none when
// the copy is refused for this place. The copy was checked whole when it was written, so only its
// header is read back; a damaged one is deleted and fetched again.
Engine::Task<std::optional<Engine::SpritePtr>> RemoteImageCache::LoadCached(std::string url, fs::path path,
                                                                            ImagePlace place) {
    // The file is measured first so that only its own size is reserved, not the full MAX_BYTES.
    auto measuring = Engine::RunOnWorker([path] { return CachedFileSize(path); });
    const std::optional<std::uintmax_t> fileSize = co_await measuring;
    if (!fileSize)
        co_return std::nullopt;
    auto reserving =
        InFlight().bytes.Acquire(static_cast<std::size_t>(std::min<std::uintmax_t>(*fileSize, MAX_BYTES)));
    const AsyncBudget::Lease bytesHeld = co_await reserving;
    auto reading = Engine::RunOnWorker([path]() -> Checked {
        // Measured again, since the file may have changed or gone while this request waited for
        // its units.
        const auto size = CachedFileSize(path);
        const auto bytes = size && *size <= MAX_BYTES ? ReadFile(path) : std::nullopt;
        Checked checked{
            bytes ? std::string() : "the file cannot be read within " + std::to_string(MAX_BYTES) + " bytes",
            {}};
        if (bytes)
            checked.error = CheckHeader(*bytes, ImagePlace{"", MAX_SIDE, MAX_SIDE}, checked.size);
        if (!checked.error.empty()) {
            std::error_code error;
            fs::remove(path, error); // a damaged copy is fetched again
        }
        return checked;
    });
    const Checked checked = co_await reading;
    if (!checked.error.empty()) {
        Log::Warning("The cached image of " + Platform::UrlForLog(url) + " is dropped: " + checked.error);
        co_return std::nullopt;
    }
    if (std::int64_t{checked.size.width} * checked.size.height > place.MaxPixels()) {
        Log::Warning("The image " + Platform::UrlForLog(url) + " is refused: it is " +
                     Describe(checked.size) + " pixels, more than the " + std::to_string(place.MaxPixels()) +
                     " that " + std::string(place.name) + " shows");
        // An engaged optional holding a null sprite tells Fetch that the question is settled;
        // std::nullopt would make it download the same picture again.
        co_return Engine::SpritePtr();
    }
    co_return SpriteOf(url, path, checked.size);
}

Engine::Task<RemoteImageCache::Bytes> RemoteImageCache::Download(std::string url) {
    Platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.maxBodyBytes = MAX_BYTES;
    request.httpsRedirectsOnly = true;
    Engine::TaskCompletionSource<Platform::HttpResponse> completion;
    // Turns the client's callback into something to await: the task is taken before sending, and
    // the callback completes it with the answer.
    auto answered = completion.Task();
    Platform::HttpClient::Instance().Send(std::move(request),
                                          [completion](Platform::HttpResponse&& answer) mutable {
                                              completion.TrySetResult(std::move(answer));
                                          });
    const Platform::HttpResponse answer = co_await answered;
    if (answer.transportFailed) {
        Log::Warning("The image " + Platform::UrlForLog(url) +
                     " cannot be downloaded: " + answer.transportErrorText);
        co_return Bytes{};
    }
    // Any status outside 200 to 299 counts as a failure, even if the answer has a body.
    if (answer.status < 200 || answer.status > 299) {
        Log::Warning("The image " + Platform::UrlForLog(url) + " cannot be downloaded: status " +
                     std::to_string(answer.status));
        co_return Bytes{};
    }
    co_return Bytes(answer.body.begin(), answer.body.end());
}

Engine::Task<Engine::SpritePtr> RemoteImageCache::Store(std::string url, fs::path path, Bytes bytes,
                                                        ImagePlace place) {
    Size declared;
    // An unfit header is refused here, before the request takes up a decode slot.
    if (std::string refused = CheckHeader(bytes, place, declared); !refused.empty()) {
        Log::Warning("The image " + Platform::UrlForLog(url) + " is refused: " + refused);
        co_return nullptr;
    }
    auto waiting = InFlight().decodes.Acquire(1);
    // Held until this coroutine ends, so the slot covers the decode as well as the write.
    const AsyncBudget::Lease decoding = co_await waiting;
    auto storing = Engine::RunOnWorker([path, place, bytes = std::move(bytes)]() {
        Checked checked = CheckAndMeasure(bytes, place);
        // Only bytes that decoded in full reach the disk; LoadCached depends on this when it reads
        // back no more than the header.
        if (checked.error.empty()) {
            std::error_code error;
            fs::create_directories(path.parent_path(), error);
            Platform::AtomicFile::Write(
                path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        return checked;
    });
    const Checked checked = co_await storing;
    if (!checked.error.empty()) {
        Log::Warning("The image " + Platform::UrlForLog(url) + " is refused: " + checked.error);
        co_return nullptr;
    }
    co_return SpriteOf(url, path, checked.size);
}

} // namespace Quorvanel::Common
