/*
 * Checks audio from loading a clip, through sources and mixer groups, down to the data an SDL
 * voice plays, and the resampler that makes pitched data. By default the fixture has a silent
 * backend that records the start and gain of each voice, so playback can be checked by advancing
 * game time. The two SDL tests swap in the real mixer on SDL's dummy driver and put the recorder
 * back at the end, because the backend is shared through Audio and not owned by a test. Both
 * remove their temporary file on the skipped path as well.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NativeAudio.h"
#include "engine/audio/PcmResampler.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/audio/OggFile.h"
#include "tests/support/audio/WaveFile.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace Engine {
namespace {

using Testing::WriteOgg;
using Testing::WriteWave;

class AudioTest : public Testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    // Valid only while the silent backend is in use: after UseSdlMixer, Audio::Recorder returns
    // null.
    SilentAudioBackend& Recorder() { return *Audio::Recorder(); }
};

TEST_F(AudioTest, MixerVolumesAreDecibelsThroughTheParentGroups) {
    auto& mixer = Audio::Mixer();
    auto* sfx = mixer.FindGroup("SFX");
    ASSERT_NE(sfx, nullptr);
    EXPECT_FLOAT_EQ(mixer.Gain(sfx), 1.0F);
    EXPECT_TRUE(mixer.SetFloat("Master/Volume", -20.0F));
    EXPECT_TRUE(mixer.SetFloat("SFX/Volume", -6.0F));
    // Gain is 10^(dB/20), so -20 dB is 0.1 and -6 dB is 0.501187. The group's own gain is
    // multiplied by that of its parent.
    EXPECT_NEAR(mixer.Gain(sfx), 0.1F * 0.501187F, 1e-5F);
    EXPECT_TRUE(mixer.SetFloat("SFX/Volume", -80.0F));
    // The formula would give 0.0001 at -80 dB; the mixer treats that level as full silence
    // instead.
    EXPECT_FLOAT_EQ(mixer.Gain(sfx), 0.0F);
    float value = 0.0F;
    // A name the mixer does not have is refused for reading and for writing, and no parameter is
    // created.
    EXPECT_FALSE(mixer.GetFloat("Voices/Volume", value));
    EXPECT_FALSE(mixer.SetFloat("Voices/Volume", 1.0F));
}

TEST_F(AudioTest, ASourcePlaysForItsClipLengthAndFollowsTheMixer) {
    auto* object = SceneObject::Create("voice");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("click", 0.5));
    source->SetOutputAudioMixerGroup(Audio::Mixer().FindGroup("SFX"));
    source->SetVolume(0.5F);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(Recorder().StartCount("click"), 1);
    // The start of this voice is the last event so far, which is how the test learns its id.
    const VoiceId voice = Recorder().Events().back().voice;
    EXPECT_FLOAT_EQ(Recorder().Gain(voice), 0.5F);

    Audio::Mixer().SetFloat("Master/Volume", -80.0F);
    // A voice already playing takes up a change in the mixer at the next frame, not inside
    // SetFloat.
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Recorder().Gain(voice), 0.0F);
    // Together with the frame above this passes the 0.5 s of the clip, and the source stops by
    // itself.
    AdvanceSeconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopingSourcePlaysUntilStopped) {
    auto* source = SceneObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("loop", 1.0));
    source->SetLoop(true);
    source->Play();
    AdvanceSeconds(5.0);
    EXPECT_TRUE(source->IsPlaying());
    // The playback time wraps at the clip's length: after 5 s it is still below 1 s.
    EXPECT_LT(source->Time(), 1.0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, NativeSourcesBypassTheMixer) {
    NativeAudio::Initialize();
    const auto pointer = NativeAudio::Load(AudioClip::Create("dice", 0.3));
    ASSERT_NE(pointer.id, 0);
    EXPECT_DOUBLE_EQ(pointer.length, 0.3);
    // At this level a voice that went through the mixer would have a gain of 0, so the 0.7 read
    // below shows that the native one does not.
    Audio::Mixer().SetFloat("Master/Volume", -80.0F);
    NativeAudio::Play(pointer, 2, {0.7F, -0.5F, 0.0, false});
    EXPECT_TRUE(NativeAudio::IsPlaying(2));
    EXPECT_FLOAT_EQ(Recorder().Events().back().gain, 0.7F);
    EXPECT_FLOAT_EQ(Recorder().Events().back().pan, -0.5F);
    // Still inside the 0.3 s clip, so the playback time is that of a running voice; after Stop it
    // falls back to 0.
    AdvanceSeconds(0.2);
    EXPECT_NEAR(NativeAudio::GetPlaybackTime(2), 0.2, 0.02);
    NativeAudio::Stop(2);
    EXPECT_FALSE(NativeAudio::IsPlaying(2));
    EXPECT_DOUBLE_EQ(NativeAudio::GetPlaybackTime(2), 0.0);
}

TEST_F(AudioTest, WaveClipsReadTheirLengthFromTheHeader) {
    const auto file = std::filesystem::temp_directory_path() / "zolto_audio_test.wav";
    WriteWave(file, 8000, std::vector<int16_t>(2000)); // 0.25 s of silence
    const auto clip = AudioClip::FromFile("silence", file);
    // 2000 samples at 8000 a second are 0.25 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    std::filesystem::remove(file);
    // The file has just been removed. The result is still a clip, one whose load state is Failed,
    // so callers check the state and not for null.
    const auto broken = AudioClip::FromFile("missing", file);
    EXPECT_EQ(broken->LoadState(), AudioDataLoadState::Failed);
}

TEST_F(AudioTest, OggClipsReadTheirLengthFromTheStreamWithoutADevice) {
    const auto file = std::filesystem::temp_directory_path() / "zolto_audio_test.ogg";
    // Integer arithmetic gives 16537 samples, a little under 0.75 s, which is one reason why the
    // length is compared with a tolerance.
    std::vector<float> tone(22050 * 3 / 4); // 0.75 s
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i) * 0.1));
    WriteOgg(file, 22050, tone);
    const auto clip = AudioClip::FromFile("tone", file);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_NEAR(clip->Length(), 0.75, 1e-3);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // not a Vorbis stream: a failed load, not a clip of length 0 that plays
    std::ofstream(file, std::ios::trunc) << "OggS but not really";
    EXPECT_EQ(AudioClip::FromFile("damaged", file)->LoadState(), AudioDataLoadState::Failed);
    std::filesystem::remove(file);
}

TEST_F(AudioTest, BackgroundLoadsFinishOnTheNextFrame) {
    auto clip = AudioClip::Create("streamed", 1.0);
    // Unloaded first, so that the load below has work to do and its passing state can be seen.
    clip->UnloadAudioData();
    clip->SetLoadInBackground(true);
    clip->LoadAudioData();
    // With background loading on, the call returns before the data is there, and the next frame
    // completes it.
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loading);
    AdvanceFrames(1);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST_F(AudioTest, TheSdlMixerPlaysAndStopsWaveClipsOnTheDummyDevice) {
    // Set before the mixer is opened, since SDL reads the variable when it starts its audio. The
    // dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto file = std::filesystem::temp_directory_path() / "zolto_sdl_mixer_test.wav";
    WriteWave(file, 22050, std::vector<int16_t>(11025)); // 0.5 s of silence
    if (!Audio::UseSdlMixer()) {
        std::filesystem::remove(file);
        GTEST_SKIP() << "no SDL audio driver";
    }
    EXPECT_EQ(Audio::Recorder(), nullptr);
    auto* source = SceneObject::Create("voice")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromFile("tone", file));
    // Looping keeps the voice alive until Stop, however long the lines between take to run.
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(0.25F);
    source->SetPanStereo(-1.0F);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    VoiceParameters parameters;
    // A clip made without a file has no samples for SDL to play, so no voice starts and the id is
    // 0.
    EXPECT_EQ(Audio::Backend().Start(AudioClip::Create("memory only", 1.0), parameters), 0U);
    // Later tests read the recorder, which is null as long as the SDL mixer is in use.
    Audio::UseSilentRecorder();
    std::filesystem::remove(file);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST_F(AudioTest, APitchedVoicePlaysItsClipResampledOnceForThatPitch) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto file = std::filesystem::temp_directory_path() / "zolto_pitch_test.wav";
    std::vector<int16_t> tone(13230); // 0.3 s of 440 Hz at the device's rate
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0));
    WriteWave(file, 44100, tone);
    if (!Audio::UseSdlMixer()) {
        std::filesystem::remove(file);
        GTEST_SKIP() << "no SDL audio driver";
    }
    // The cast to a reference throws if another backend is current, so the calls below that only
    // this class has cannot run on the wrong one.
    auto& mixer = dynamic_cast<SdlMixerBackend&>(Audio::Backend());
    const auto clip = AudioClip::FromFile("tone", file);
    VoiceParameters plain;
    VoiceParameters higher;
    higher.pitch = 1.5F;
    const VoiceId plainVoice = mixer.Start(clip, plain);
    const VoiceId pitchedVoice = mixer.Start(clip, higher);
    const auto plainData = mixer.PlayedData(plainVoice);
    const auto pitchedData = mixer.PlayedData(pitchedVoice);
    ASSERT_FALSE(plainData.empty());
    // At pitch 1.5 the clip lasts two thirds as long: 13230 source frames become 8820. A stereo
    // frame of 16-bit samples is 4 bytes, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(pitchedData.size()), plainData.size() * 2.0 / 3.0, 4.0) << "one frame";
    // Compares only as many bytes as the shorter, pitched data has. A difference there shows that
    // the clip was resampled and not just cut off.
    EXPECT_NE(std::memcmp(plainData.data(), pitchedData.data(), pitchedData.size()), 0);
    // Two voices have started but only one pitched chunk exists: pitch 1 plays the clip's own
    // data.
    EXPECT_EQ(mixer.PitchedChunkCount(), 1u);

    const VoiceId again = mixer.Start(clip, higher);
    // The addresses are compared, not the contents, so this shows that the data is reused rather
    // than made again.
    EXPECT_EQ(mixer.PlayedData(again).data(), pitchedData.data()) << "made once per clip and pitch";
    // One step away counts as another pitch and gets a chunk of its own.
    higher.pitch = 1.5F + SdlMixerBackend::PITCH_STEP;
    mixer.Start(clip, higher);
    EXPECT_EQ(mixer.PitchedChunkCount(), 2u);
    mixer.Stop(plainVoice);
    Audio::UseSilentRecorder();
    std::filesystem::remove(file);
}

TEST(PcmResamplerTest, PitchesThatAreNoPositiveNumberPlayAsTheyAreOthersWithinTheirRange) {
    // NaN, infinity, zero and negative values become 1, while a positive pitch outside the range
    // goes to the nearer limit and one inside it is left alone.
    EXPECT_EQ(PcmResampler::PlayablePitch(std::numeric_limits<float>::quiet_NaN()), 1.0F);
    EXPECT_EQ(PcmResampler::PlayablePitch(std::numeric_limits<float>::infinity()), 1.0F);
    EXPECT_EQ(PcmResampler::PlayablePitch(0.0F), 1.0F);
    EXPECT_EQ(PcmResampler::PlayablePitch(-2.0F), 1.0F);
    EXPECT_EQ(PcmResampler::PlayablePitch(0.1F), PcmResampler::MIN_PITCH);
    EXPECT_EQ(PcmResampler::PlayablePitch(10.0F), PcmResampler::MAX_PITCH);
    EXPECT_EQ(PcmResampler::PlayablePitch(1.78F), 1.78F);
    // With no channels there are no frames to count, and the result is empty instead of a division
    // by zero.
    EXPECT_TRUE(PcmResampler::Resample(std::vector<int16_t>{1, 2, 3}, 0, 1.0F).empty());
}

// Any clip at any pitch: 1/pitch of its frames, each sample between the clip's extremes on its
// channel, the first frame kept, and the clip itself at pitch 1.
RC_GTEST_PROP(PcmResamplerProperty, AClipAtAPitchLastsOneOverThePitchWithinItsOwnRange,
              (const std::vector<int16_t>& samples, bool stereo)) {
    const int channels = stereo ? 2 : 1;
    // Draws hundredths from -100 to 599, so pitches run from -1.00 to 5.99 and include zero and
    // negative ones.
    const float pitch =
        *rc::gen::map(rc::gen::inRange(-100, 600), [](int hundredths) { return hundredths / 100.0F; });
    // Rounds down, so an odd sample left over in stereo belongs to no frame and is ignored.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const auto out = PcmResampler::Resample(samples, channels, pitch);
    if (frames == 0) {
        RC_ASSERT(out.empty());
        return;
    }
    const double playable = PcmResampler::PlayablePitch(pitch);
    // Rounded to the nearest frame and never below one, so a very short clip does not vanish at a
    // high pitch. Ten frames at pitch 1.5 give 6.67, so 7.
    const auto expected = std::max<size_t>(1, static_cast<size_t>(std::llround(frames / playable)));
    RC_ASSERT(out.size() == expected * static_cast<size_t>(channels));
    for (int channel = 0; channel < channels; ++channel) {
        // The extremes are taken for each channel by itself; a sample mixed in from the other
        // channel could then fall outside them.
        int16_t low = samples[static_cast<size_t>(channel)];
        int16_t high = low;
        for (size_t f = 0; f < frames; ++f) {
            low = std::min(low, samples[f * channels + channel]);
            high = std::max(high, samples[f * channels + channel]);
        }
        RC_ASSERT(out[static_cast<size_t>(channel)] == samples[static_cast<size_t>(channel)]);
        for (size_t f = 0; f < expected; ++f)
            RC_ASSERT(out[f * channels + channel] >= low && out[f * channels + channel] <= high);
    }
    // Uses the pitch after correction, so zero and negative draws, which play at 1, must also
    // return the clip unchanged.
    if (playable == 1.0)
        RC_ASSERT(std::equal(out.begin(), out.end(), samples.begin()));
}

} // namespace
} // namespace Engine
