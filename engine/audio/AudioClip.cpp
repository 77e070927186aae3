/*
 * Turns resource paths into shared clips and reads their metadata without decoding samples. A
 * lookup goes through a process-wide cache keyed by full file path; on a miss a clip is built, and
 * a WAV or Ogg reader picked by extension fills in rate, channels and length. The load state is
 * separate bookkeeping: loading only checks that the file is still there, at once or in a callback
 * scheduled on the application.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>

namespace Engine {

namespace {

// Built on first use, so a lookup made during static initialization still finds a constructed map.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Assembled byte by byte, so the result does not depend on the host's byte order: 44 AC 00 00
// (hex) gives 0xAC44 = 44100.
uint32_t ReadLittleEndian(const std::array<unsigned char, 4>& bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8U) |
           (static_cast<uint32_t>(bytes[2]) << 16U) | (static_cast<uint32_t>(bytes[3]) << 24U);
}

} // namespace

std::string to_string(AudioClipLoadType type) {
    switch (type) {
        case AudioClipLoadType::DecompressOnLoad:
            return "DecompressOnLoad";
        case AudioClipLoadType::CompressedInMemory:
            return "CompressedInMemory";
        case AudioClipLoadType::Streaming:
            return "Streaming";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& resourcePath) {
    auto& cache = Cache();
    const std::filesystem::path relative(resourcePath);
    // Only paths inside the resources folder.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        return nullptr;
    }
    const auto base = Resources::ResourcesFolder() / relative;
    for (const char* extension : {".wav", ".ogg"}) {
        // The extension is appended, not substituted, so a dot in the resource name survives:
        // "Step.v2" becomes "Step.v2.wav".
        auto file = base;
        file += extension;
        // Keyed by file, so a change of the assets root finds the new files.
        if (const auto it = cache.find(file.string()); it != cache.end()) {
            return it->second;
        }
        if (std::filesystem::is_regular_file(file)) {
            const auto name = std::filesystem::path(resourcePath).filename().string();
            // FromFile returns a clip even when the header is unreadable, so a failed clip is
            // cached too and is not read again until ClearCache. A missing file is not cached, and
            // a later call looks for it again.
            auto clip = FromFile(name, file);
            cache.emplace(file.string(), clip);
            return clip;
        }
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, std::filesystem::path file) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), std::move(file)));
    // Taken from the clip because the file argument has been moved from. Any other extension
    // counts as read and keeps the default rate, one channel and length 0.
    const auto extension = clip->_file.extension();
    const bool read = extension == ".wav"   ? clip->ReadWaveHeader()
                      : extension == ".ogg" ? clip->ReadVorbisHeader()
                                            : true;
    if (!read) {
        clip->_loadState = AudioDataLoadState::Failed;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int frequency,
                                             int channels) {
    // The empty path marks an in-memory clip; DataAvailable then reports true without touching the
    // disk.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}));
    clip->_length = lengthSeconds;
    clip->_frequency = frequency;
    clip->_channels = channels;
    return clip;
}

// Clips still held elsewhere stay alive, but the next LoadResource of the same path builds a
// separate object.
void AudioClip::ClearCache() { Cache().clear(); }

bool AudioClip::ReadVorbisHeader() {
    OggVorbis_File vorbis;
    if (ov_fopen(_file.c_str(), &vorbis) != 0) {
        return false;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    const double length = ov_time_total(&vorbis, -1);
    // ov_time_total returns a negative code when the length cannot be determined. The fields are
    // assigned only after every check passes, so a failed clip keeps its defaults.
    const bool read = info != nullptr && info->rate > 0 && info->channels > 0 && length >= 0;
    if (read) {
        _frequency = static_cast<int>(info->rate);
        _channels = info->channels;
        _length = length;
    }
    // Also closes the file that ov_fopen opened, so it must run on the rejected path as well.
    ov_clear(&vorbis);
    return read;
}

// Walks the RIFF chunks until "data". The format chunk has to come first, because the length is
// the data size divided by its byte rate: 352800 bytes at 176400 bytes per second last 2 seconds.
bool AudioClip::ReadWaveHeader() {
    std::ifstream input(_file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!input.read(riff.data(), riff.size()) || std::string(riff.data(), 4) != "RIFF" ||
        std::string(riff.data() + 8, 4) != "WAVE") {
        return false;
    }
    uint32_t byteRate = 0;
    while (input) {
        std::array<char, 4> id{};
        std::array<unsigned char, 4> sizeBytes{};
        if (!input.read(id.data(), 4) || !input.read(reinterpret_cast<char*>(sizeBytes.data()), 4)) {
            break;
        }
        const uint32_t size = ReadLittleEndian(sizeBytes);
        const std::string chunk(id.data(), 4);
        if (chunk == "fmt " && size >= 16) {
            std::array<unsigned char, 16> format{};
            input.read(reinterpret_cast<char*>(format.data()), 16);
            _channels = format[2] | (format[3] << 8);
            _frequency = static_cast<int>(ReadLittleEndian({format[4], format[5], format[6], format[7]}));
            byteRate = ReadLittleEndian({format[8], format[9], format[10], format[11]});
            // Skips any format extension beyond the 16 bytes read. RIFF pads odd-sized chunks to
            // an even length, hence the extra byte; a chunk of 18 skips 2 more.
            input.seekg(static_cast<std::streamoff>(size - 16 + (size & 1U)), std::ios::cur);
        } else if (chunk == "data") {
            if (byteRate == 0) {
                return false;
            }
            _length = static_cast<double>(size) / static_cast<double>(byteRate);
            return true;
        } else {
            input.seekg(static_cast<std::streamoff>(size + (size & 1U)), std::ios::cur);
        }
    }
    return false;
}

bool AudioClip::DataAvailable() const { return _file.empty() || std::filesystem::is_regular_file(_file); }

bool AudioClip::LoadAudioData() {
    // A second call during a background load returns here, so only one callback is pending;
    // Unloaded and Failed both go on to a new attempt.
    if (_loadState == AudioDataLoadState::Loaded || _loadState == AudioDataLoadState::Loading) {
        return true;
    }
    if (!_loadInBackground) {
        _loadState = DataAvailable() ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
        return _loadState == AudioDataLoadState::Loaded;
    }
    _loadState = AudioDataLoadState::Loading;
    // True here means only that the load was queued; the outcome shows in LoadState. The callback
    // holds a raw this, so it first checks the weak flag, which expires together with the clip.
    Application::Instance().ScheduleAfter(
        TimeKind::Unscaled, 0.0, [this, alive = std::weak_ptr<bool>(_aliveFlag)] {
            if (alive.lock()) {
                _loadState = DataAvailable() ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
            }
        });
    return true;
}

// Changes the state only; length, rate and channels stay readable.
bool AudioClip::UnloadAudioData() {
    _loadState = AudioDataLoadState::Unloaded;
    return true;
}

} // namespace Engine
