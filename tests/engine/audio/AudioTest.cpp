#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NativeAudio.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

class AudioTest : public Testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    SilentAudioBackend& Recorder() { return *Audio::Recorder(); }
};

TEST_F(AudioTest, MixerVolumesAreDecibelsThroughTheParentGroups) {
    auto& mixer = Audio::Mixer();
    auto* sfx = mixer.FindGroup("SFX");
    ASSERT_NE(sfx, nullptr);
    EXPECT_FLOAT_EQ(mixer.Gain(sfx), 1.0F);
    EXPECT_TRUE(mixer.SetFloat("Master/Volume", -20.0F));
    EXPECT_TRUE(mixer.SetFloat("SFX/Volume", -6.0F));
    EXPECT_NEAR(mixer.Gain(sfx), 0.1F * 0.501187F, 1e-5F);
    EXPECT_TRUE(mixer.SetFloat("SFX/Volume", -80.0F));
    EXPECT_FLOAT_EQ(mixer.Gain(sfx), 0.0F);
    float value = 0.0F;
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
    const VoiceId voice = Recorder().Events().back().voice;
    EXPECT_FLOAT_EQ(Recorder().Gain(voice), 0.5F);

    Audio::Mixer().SetFloat("Master/Volume", -80.0F);
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Recorder().Gain(voice), 0.0F);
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
    EXPECT_LT(source->Time(), 1.0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, NativeSourcesBypassTheMixer) {
    NativeAudio::Initialize();
    const auto pointer = NativeAudio::Load(AudioClip::Create("dice", 0.3));
    ASSERT_NE(pointer.id, 0);
    EXPECT_DOUBLE_EQ(pointer.length, 0.3);
    Audio::Mixer().SetFloat("Master/Volume", -80.0F);
    NativeAudio::Play(pointer, 2, {0.7F, -0.5F, 0.0, false});
    EXPECT_TRUE(NativeAudio::IsPlaying(2));
    EXPECT_FLOAT_EQ(Recorder().Events().back().gain, 0.7F);
    EXPECT_FLOAT_EQ(Recorder().Events().back().pan, -0.5F);
    AdvanceSeconds(0.2);
    EXPECT_NEAR(NativeAudio::GetPlaybackTime(2), 0.2, 0.02);
    NativeAudio::Stop(2);
    EXPECT_FALSE(NativeAudio::IsPlaying(2));
    EXPECT_DOUBLE_EQ(NativeAudio::GetPlaybackTime(2), 0.0);
}

TEST_F(AudioTest, WaveClipsReadTheirLengthFromTheHeader) {
    const auto file = std::filesystem::temp_directory_path() / "zolto_audio_test.wav";
    {
        // 0.25 s of 8 kHz 16-bit mono silence.
        const uint32_t dataSize = 4000;
        std::ofstream out(file, std::ios::binary);
        const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + dataSize);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataSize);
        out.write(std::string(dataSize, '\0').data(), dataSize);
    }
    const auto clip = AudioClip::FromFile("silence", file);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    std::filesystem::remove(file);
    const auto broken = AudioClip::FromFile("missing", file);
    EXPECT_EQ(broken->LoadState(), AudioDataLoadState::Failed);
}

TEST_F(AudioTest, BackgroundLoadsFinishOnTheNextFrame) {
    auto clip = AudioClip::Create("streamed", 1.0);
    clip->UnloadAudioData();
    clip->SetLoadInBackground(true);
    clip->LoadAudioData();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loading);
    AdvanceFrames(1);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST_F(AudioTest, TheSdlMixerPlaysAndStopsWaveClipsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto file = std::filesystem::temp_directory_path() / "zolto_sdl_mixer_test.wav";
    {
        const uint32_t dataSize = 22050; // 0.5 s of 22.05 kHz 16-bit mono
        std::ofstream out(file, std::ios::binary);
        const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + dataSize);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataSize);
        out.write(std::string(dataSize, '\0').data(), dataSize);
    }
    if (!Audio::UseSdlMixer()) {
        std::filesystem::remove(file);
        GTEST_SKIP() << "no SDL audio driver";
    }
    EXPECT_EQ(Audio::Recorder(), nullptr);
    auto* source = SceneObject::Create("voice")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromFile("tone", file));
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(0.25F);
    source->SetPanStereo(-1.0F);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    VoiceParameters parameters;
    EXPECT_EQ(Audio::Backend().Start(AudioClip::Create("memory only", 1.0), parameters), 0U);
    Audio::UseSilentRecorder();
    std::filesystem::remove(file);
}

} // namespace
} // namespace Engine
