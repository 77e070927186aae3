/*
 * Plays voices on SDL_mixer channels. Start fetches the clip's decoded chunk from a cache, swaps
 * in a resampled copy if the pitch calls for one, and records which voice owns the channel. Later
 * calls go through ChannelOf, because SDL_mixer reuses channels and an old voice must not affect
 * its successor. Both chunk caches belong to the backend, and the pitched one evicts copies that
 * are not being heard.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/PcmResampler.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int INITIAL_CHANNELS = 32;
} // namespace

// Returns null on failure, after undoing the steps that had succeeded, so the caller can keep
// another backend.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() +
                            "), sounds stay silent");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Asks for 44100 Hz stereo with a 512-frame buffer, about 12 ms.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        Console::LogWarning(std::string("Audio: cannot open the mixer (") + Mix_GetError() +
                            "), sounds stay silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Sized by the count SDL_mixer reports; owner 0 means no voice.
    backend->_channelOwners.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels are halted first so that none still reads a chunk while it is freed. The chunks go
    // before the mixer closes, and the audio subsystem shuts down last.
    Mix_HaltChannel(-1);
    for (auto& [key, pitched] : _pitched) {
        Mix_FreeChunk(pitched.chunk);
    }
    for (auto& [path, chunk] : _chunks) {
        // Failed loads are cached as null.
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) {
    const auto key = clip.File().string();
    if (const auto it = _chunks.find(key); it != _chunks.end()) {
        return it->second;
    }
    // Mix_LoadWAV decodes the whole file and converts it to the device format. A clip without a
    // file gives null, so it cannot be heard here.
    Mix_Chunk* chunk = key.empty() ? nullptr : Mix_LoadWAV(key.c_str());
    if (chunk == nullptr && !key.empty()) {
        Console::LogWarning("Audio: cannot load \"" + key + "\": " + Mix_GetError());
    }
    // Failures are stored as well, so a broken file is tried and warned about once.
    _chunks.emplace(key, chunk);
    return chunk;
}

bool SdlMixerBackend::IsOnAPlayingChannel(const Mix_Chunk* chunk) const {
    for (size_t channel = 0; channel < _channelOwners.size(); ++channel) {
        const int index = static_cast<int>(channel);
        // Mix_GetChunk can still return the last chunk of a finished channel, so the playing test
        // is needed too.
        if (Mix_Playing(index) != 0 && Mix_GetChunk(index) == chunk) {
            return true;
        }
    }
    return false;
}

// Evicts the least recently started copies until there is room for one more. Copies on a playing
// channel are passed over, since freeing one would cut off its voice; the cache may therefore
// exceed its limit.
void SdlMixerBackend::DropUnplayedPitchedChunks() {
    while (_pitched.size() >= MAX_PITCHED_CHUNKS) {
        auto oldest = _pitched.end();
        for (auto it = _pitched.begin(); it != _pitched.end(); ++it) {
            if (!IsOnAPlayingChannel(it->second.chunk) &&
                (oldest == _pitched.end() || it->second.lastPlayed < oldest->second.lastPlayed)) {
                oldest = it;
            }
        }
        if (oldest == _pitched.end()) {
            return; // every copy is heard right now
        }
        Mix_FreeChunk(oldest->second.chunk);
        _pitched.erase(oldest);
    }
}

Mix_Chunk* SdlMixerBackend::PitchedChunk(const AudioClip& clip, Mix_Chunk* chunk, float pitch) {
    // Pitch is rounded to whole steps, so close pitches share one copy. Comparing step counts as
    // integers avoids a float equality test, and the step for pitch 1 needs no copy.
    const int steps = static_cast<int>(std::lround(PcmResampler::PlayablePitch(pitch) / PITCH_STEP));
    if (steps == static_cast<int>(std::lround(1.0F / PITCH_STEP))) {
        return chunk;
    }
    const std::pair<std::string, int> key{clip.File().string(), steps};
    if (const auto found = _pitched.find(key); found != _pitched.end()) {
        found->second.lastPlayed = ++_plays;
        return found->second.chunk;
    }
    int frequency = 44100;
    Uint16 format = 0;
    int channels = 2;
    // The opened device may differ from what Open requested, so its actual format is queried.
    Mix_QuerySpec(&frequency, &format, &channels);
    // The resampler handles only signed 16-bit samples; other formats play at the original pitch.
    if (SDL_AUDIO_BITSIZE(format) != 16 || !SDL_AUDIO_ISSIGNED(format)) {
        return chunk;
    }
    DropUnplayedPitchedChunks();
    const std::span<const std::int16_t> original(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                                                 chunk->alen / sizeof(std::int16_t));
    Pitched pitched;
    pitched.samples = PcmResampler::Resample(original, channels, static_cast<float>(steps) * PITCH_STEP);
    // Mix_QuickLoad_RAW does not copy the data, so the samples must live as long as the chunk and
    // are kept beside it in the cache entry.
    pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                      static_cast<Uint32>(pitched.samples.size() * sizeof(std::int16_t)));
    if (pitched.chunk == nullptr) {
        return chunk;
    }
    pitched.lastPlayed = ++_plays;
    // Moving the vector keeps its buffer address, so the chunk's pointer remains valid inside the
    // map.
    return _pitched.emplace(key, std::move(pitched)).first->second.chunk;
}

// Gives a view of the chunk's bytes, not a copy; for a pitched voice these are the resampled ones.
std::span<const std::uint8_t> SdlMixerBackend::PlayedData(VoiceId voice) const {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.chunk == nullptr) {
        return {};
    }
    return {it->second.chunk->abuf, it->second.chunk->alen};
}

// A voice has a channel only while it is still the recorded owner. If voice 5 ended on channel 3
// and voice 9 now owns it, asking for 5 gives -1, so a late SetGain or Stop for 5 leaves 9 alone.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    const auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.channel < 0) {
        return -1;
    }
    const auto channel = static_cast<size_t>(it->second.channel);
    return channel < _channelOwners.size() && _channelOwners[channel] == voice ? it->second.channel : -1;
}

VoiceId SdlMixerBackend::Start(const std::shared_ptr<AudioClip>& clip, const VoiceParameters& parameters) {
    Mix_Chunk* original = clip ? Chunk(*clip) : nullptr;
    if (original == nullptr) {
        return 0;
    }
    Mix_Chunk* chunk = PitchedChunk(*clip, original, parameters.pitch);
    // Channel -1 takes any free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, parameters.loop ? -1 : 0);
    if (channel < 0) {
        // All channels are busy, so the pool doubles, for example from 32 to 64, and the start is
        // tried once more.
        const int more = static_cast<int>(_channelOwners.size()) * 2;
        _channelOwners.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, chunk, parameters.loop ? -1 : 0);
        if (channel < 0) {
            return 0;
        }
    }
    // The decoded length of the clip: 16-bit stereo at the device rate.
    int frequency = 44100;
    Uint16 format = 0;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Measured on the unpitched chunk, so it is in clip seconds: 352800 bytes at 44100 Hz, 2
    // channels and 2 bytes last 2 seconds.
    const double length =
        static_cast<double>(original->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    if (clip->Length() <= 0.0) {
        clip->SetMeasuredLength(length);
    }
    // Voices whose channel went to another voice are over.
    if (_voices.size() > 4 * _channelOwners.size()) {
        std::erase_if(_voices, [this](const auto& entry) { return ChannelOf(entry.first) < 0; });
    }
    const VoiceId id = _nextVoice++;
    // Records the pitch really played, which is 1 when the original chunk was used, so
    // PlaybackTime advances at the audible rate.
    _voices[id] = Voice{channel,
                        Application::Instance().UnscaledTime(),
                        length,
                        parameters.loop,
                        chunk == original ? 1.0F : PcmResampler::PlayablePitch(parameters.pitch),
                        chunk};
    _channelOwners[static_cast<size_t>(channel)] = id;
    // Must follow the two assignments above, because both setters find the channel through
    // ChannelOf. The channel may still carry the volume of its previous voice.
    SetGain(id, parameters.gain);
    SetPan(id, parameters.pan);
    return id;
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        // A gain that is not finite becomes silence; 0.5 maps to 64 of 128.
        const float safe = std::isfinite(gain) ? std::clamp(gain, 0.0F, 1.0F) : 0.0F;
        Mix_Volume(channel, static_cast<int>(std::lround(safe * MIX_MAX_VOLUME)));
    }
}

void SdlMixerBackend::SetPan(VoiceId voice, float pan) {
    const int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0F, 1.0F) : 0.0F;
    // The near side stays at full level and only the far side fades: pan 0.5 gives left 128, right
    // 255.
    const auto left = static_cast<Uint8>(std::lround(255.0F * std::min(1.0F, 1.0F - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0F * std::min(1.0F, 1.0F + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        _channelOwners[static_cast<size_t>(channel)] = 0;
    }
    // Erased even if the channel has passed to another voice; PlaybackTime then returns 0.
    _voices.erase(voice);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

double SdlMixerBackend::PlaybackTime(VoiceId voice) const {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) {
        return 0.0;
    }
    // Derived from the unscaled clock, not from the mixer. Two seconds at pitch 1.5 are 3 clip
    // seconds, which a looping 2-second clip reports as 1.
    const double played = (Application::Instance().UnscaledTime() - it->second.startedAt) * it->second.pitch;
    return it->second.loop && it->second.length > 0.0 ? std::fmod(played, it->second.length) : played;
}

} // namespace Engine
