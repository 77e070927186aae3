/*
 * Builds short mono clips by mixing decaying tones and filtered noise into float buffers, and
 * stores such buffers as WAV files. A clip function sizes its buffer first, adds its voices in
 * place, then scales the finished mix to a chosen peak. Voices may therefore sum past 1 while
 * mixing, as long as the scaling comes last.
 */
#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Zolto::Tools {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RATE = SoundSynth::SAMPLE_RATE;

// Rounds down to whole samples: 0.035 s gives 771.75, so 771.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * RATE); }

// A fixed-seed generator so that every build writes the same files.
struct Noise {
    uint32_t state = 0x2545F491U;
    float Next() {
        // Unsigned overflow wraps modulo 2^32, which the generator relies on.
        state = state * 1664525U + 1013904223U;
        // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives values
        // from -1 to just below 1.
        return static_cast<float>(state >> 8U) / 8388608.0F - 1.0F;
    }
};

// Equal temperament: note 69 is 440 Hz and 12 notes double it, so 72 gives about 523 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Adds a decaying tone starting at `start` seconds.
void AddTone(std::vector<float>& out, double start, double duration, double frequency, double amplitude,
             double decayPerSecond, double attack = 0.005) {
    const size_t first = Samples(start);
    const size_t count = Samples(duration);
    // A tone reaching past the end of the buffer is cut there; the buffer never grows.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Three factors multiply: a linear rise over the attack, the exponential decay, and a
        // linear fade over the last 10 ms. A tone of 0.04 s starts that fade at 0.03 s; without it
        // the wave would stop abruptly and click.
        const double envelope =
            std::min(1.0, t / attack) * std::exp(-decayPerSecond * t) * std::min(1.0, (duration - t) / 0.01);
        // The second sine is one octave up at a quarter of the strength, which makes the tone less
        // plain.
        const double wave = std::sin(2.0 * PI * frequency * t) + 0.25 * std::sin(4.0 * PI * frequency * t);
        out[first + i] += static_cast<float>(amplitude * envelope * wave);
    }
}

// Adds decaying noise. The generator is passed by reference, so successive bursts in a clip
// continue one sequence instead of repeating the same samples.
void AddNoiseBurst(std::vector<float>& out, Noise& noise, double start, double duration, double amplitude,
                   double decayPerSecond, double smoothing) {
    const size_t first = Samples(start);
    const size_t count = Samples(duration);
    float filtered = 0.0F;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // One-pole low-pass: each output moves by the smoothing fraction towards the new noise
        // value. A fraction of 1 would leave the noise unfiltered; smaller ones sound duller.
        filtered += static_cast<float>(smoothing) * (noise.Next() - filtered);
        out[first + i] += static_cast<float>(amplitude * std::exp(-decayPerSecond * t)) * filtered;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0F;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (loudest > 0.0F) {
        for (auto& s : samples) {
            s *= peak / loudest;
        }
    }
}

} // namespace

SoundSynth::Clip SoundSynth::ButtonClick() {
    std::vector<float> out(Samples(0.04));
    Noise noise;
    AddTone(out, 0.0, 0.04, 1800.0, 0.8, 120.0, 0.001);
    AddNoiseBurst(out, noise, 0.0, 0.01, 0.3, 400.0, 0.6);
    Normalize(out, 0.6F);
    return {"ButtonClick", out};
}

SoundSynth::Clip SoundSynth::ToggleSwitch() {
    std::vector<float> out(Samples(0.08));
    AddTone(out, 0.0, 0.035, 1200.0, 0.7, 90.0, 0.001);
    // Starts exactly where the first tone ends, so the two pitches follow each other without
    // overlap.
    AddTone(out, 0.035, 0.045, 1600.0, 0.7, 80.0, 0.001);
    Normalize(out, 0.55F);
    return {"ToggleSwitch", out};
}

SoundSynth::Clip SoundSynth::DiceRoll() {
    std::vector<float> out(Samples(0.5));
    Noise noise;
    const double hits[] = {0.0, 0.06, 0.11, 0.19, 0.24, 0.31, 0.36, 0.42};
    double frequency = 900.0;
    for (const double at : hits) {
        AddNoiseBurst(out, noise, at, 0.05, 0.9, 90.0, 0.35);
        AddTone(out, at, 0.05, frequency, 0.35, 70.0, 0.001);
        // Varies the pitch from hit to hit: 900, 830, 760, 690, then back up to 950, 880, 810,
        // 740.
        frequency = frequency > 700.0 ? frequency - 70.0 : 950.0;
    }
    Normalize(out, 0.7F);
    return {"DiceRoll", out};
}

SoundSynth::Clip SoundSynth::DiceLock() {
    std::vector<float> out(Samples(0.1));
    Noise noise;
    AddTone(out, 0.0, 0.1, 320.0, 0.9, 45.0, 0.001);
    AddNoiseBurst(out, noise, 0.0, 0.02, 0.4, 200.0, 0.25);
    Normalize(out, 0.65F);
    return {"DiceLock", out};
}

SoundSynth::Clip SoundSynth::Reward() {
    std::vector<float> out(Samples(0.7));
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Notes enter 0.09 s apart and all last until the clip ends, so they pile up into a chord;
        // the fourth starts at 0.27 s and lasts 0.43 s.
        AddTone(out, 0.09 * i, 0.7 - 0.09 * i, NoteFrequency(notes[i]), 0.5, 5.0);
    }
    Normalize(out, 0.6F);
    return {"Reward", out};
}

SoundSynth::Clip SoundSynth::Victory() {
    std::vector<float> out(Samples(1.3));
    const int notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        AddTone(out, 0.13 * i, 0.13, NoteFrequency(notes[i]), 0.5, 4.0);
    }
    for (const int note : {72, 76, 79, 84}) {
        // The chord enters just after the three single notes, which end at 0.39 s, and fills the
        // rest of the 1.3 s.
        AddTone(out, 0.4, 0.9, NoteFrequency(note), 0.35, 2.5, 0.02);
    }
    Normalize(out, 0.6F);
    return {"Victory", out};
}

SoundSynth::Clip SoundSynth::Defeat() {
    std::vector<float> out(Samples(1.1));
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.5 : 0.2;
        // The extra 0.1 s lets a note ring on under the start of the next one.
        AddTone(out, 0.2 * i, length + 0.1, NoteFrequency(notes[i]), 0.5, i == 3 ? 3.0 : 6.0, 0.01);
    }
    Normalize(out, 0.55F);
    return {"Defeat", out};
}

SoundSynth::Clip SoundSynth::MainMusic() {
    // C, A minor, F, G: two seconds each; every voice is a whole number of cycles long or fades to
    // zero inside its bar, so the loop joins without a click.
    constexpr double BAR = 2.0;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bass[4] = {36, 33, 29, 31};
    std::vector<float> out(Samples(4 * BAR));
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * BAR;
        for (const int note : chords[bar]) {
            AddTone(out, start, BAR, NoteFrequency(note), 0.18, 0.6, 0.25);
        }
        AddTone(out, start, BAR, NoteFrequency(bass[bar]), 0.35, 0.8, 0.02);
        for (int step = 0; step < 8; ++step) {
            // Cycles through the chord an octave higher, eight notes a bar: the first bar plays
            // 72, 76, 79, 72, 76, 79, 72, 76.
            const int note = chords[bar][step % 3] + 12;
            AddTone(out, start + step * BAR / 8, BAR / 8, NoteFrequency(note), 0.1, 9.0, 0.005);
        }
    }
    Normalize(out, 0.45F);
    return {"MainMusic", out};
}

std::vector<SoundSynth::Clip> SoundSynth::AllClips() {
    return {ButtonClick(), ToggleSwitch(), DiceRoll(), DiceLock(),
            Reward(),      Victory(),      Defeat(),   MainMusic()};
}

void SoundSynth::WriteWave(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    // Bytes are split by shifts, lowest first, because WAV is little-endian whatever the host's
    // byte order.
    const auto u32 = [&](uint32_t v) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8U),
                                        static_cast<unsigned char>(v >> 16U),
                                        static_cast<unsigned char>(v >> 24U)};
        out.write(reinterpret_cast<const char*>(bytes), 4);
    };
    const auto u16 = [&](uint16_t v) {
        const unsigned char bytes[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8U)};
        out.write(reinterpret_cast<const char*>(bytes), 2);
    };
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The rate times 2 and the frame size of 2 both follow from 16-bit
    // mono and must change with it.
    u32(16);
    u16(1);
    u16(1);
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    for (const float sample : samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing cannot
        // overflow; 0.5 becomes 16384.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
        u16(static_cast<uint16_t>(value));
    }
}

} // namespace Zolto::Tools
