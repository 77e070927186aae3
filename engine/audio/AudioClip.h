#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

enum class AudioClipLoadType { DecompressOnLoad, CompressedInMemory, Streaming };
enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound clip: a WAV or OGG file of the built-in assets, or an in-memory clip of a given length
// (tests, generated sounds). Its length, rate and channels are read from the file's header (WAV) or
// stream (Ogg Vorbis, through libvorbisfile) when it is loaded, with no audio device; a file that
// cannot be read is a clip whose load failed.
class AudioClip {
public:
    // Resource path relative to assets/Resources without extension ("Sounds/Clips/ButtonClick");
    // ".wav" then ".ogg" is tried. Clips are cached by path; nullptr when no file exists.
    static std::shared_ptr<AudioClip> LoadResource(const std::string& resourcePath);
    static std::shared_ptr<AudioClip> FromFile(std::string name, std::filesystem::path file);
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int frequency = 22050,
                                             int channels = 1);
    static void ClearCache();

    const std::string& Name() const { return _name; }
    double Length() const { return _length; }
    void SetMeasuredLength(double seconds) { _length = seconds; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    const std::filesystem::path& File() const { return _file; }

    AudioClipLoadType LoadType() const { return _loadType; }
    void SetLoadType(AudioClipLoadType type) { _loadType = type; }
    bool Ambisonic() const { return _ambisonic; }
    void SetAmbisonic(bool ambisonic) { _ambisonic = ambisonic; }
    bool LoadInBackground() const { return _loadInBackground; }
    void SetLoadInBackground(bool background) { _loadInBackground = background; }

    AudioDataLoadState LoadState() const { return _loadState; }
    // In the background the data is ready from the next frame on; otherwise at once.
    bool LoadAudioData();
    bool UnloadAudioData();

private:
    AudioClip(std::string name, std::filesystem::path file)
        : _name(std::move(name)), _file(std::move(file)) {}
    bool ReadWaveHeader();
    bool ReadVorbisHeader();
    bool DataAvailable() const;

    std::string _name;
    std::filesystem::path _file;
    double _length = 0.0;
    int _frequency = 22050;
    int _channels = 1;
    AudioClipLoadType _loadType = AudioClipLoadType::DecompressOnLoad;
    bool _ambisonic = false;
    bool _loadInBackground = false;
    AudioDataLoadState _loadState = AudioDataLoadState::Loaded;
    // Lets a background load finishing after the clip is gone do nothing.
    std::shared_ptr<bool> _aliveFlag = std::make_shared<bool>(true);
};

std::string to_string(AudioClipLoadType type);

} // namespace Engine
