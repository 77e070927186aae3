/*
 * Checks the SoundsManager from saved volumes to the voices that play. Tests write their assets
 * and saved values, initialize the manager, play sounds, then look up the voice behind a play ID
 * or read the recorder to see what was really started. Ordinary sounds use AudioSourceProxy voices
 * and low-latency ones use NativeSourceProxy voices, which follow different rules when all are
 * busy. Time moves only when a test advances it, so clip ends and fades fall at known moments.
 */
#include "engine/audio/NativeAudio.h"
#include "framework/sounds/AudioSourceProxy.h"
#include "framework/sounds/NativeSourceProxy.h"
#include "tests/framework/sounds/SoundsFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Engine::LogLevel;

class SoundsManagerTest : public Testing::SoundsFixture {
protected:
    // Runs the task to its end, so saved volumes, the first music and anything else Initialize
    // reads must be in place before this call.
    SoundsManager& InitializedManager() {
        auto& manager = SoundsManager::Instance();
        RunToCompletion(manager.Initialize());
        return manager;
    }
};

TEST_F(SoundsManagerTest, SavedVolumesReadBackAsRatios) {
    SaveManager::SetFloat("Music/Volume", -80.0F);
    SaveManager::SetFloat("SFX/Volume", 20.0F);
    SaveManager::SetFloat("Master/Volume", -40.0F);
    auto& manager = InitializedManager();
    // The ratio maps -80..0 onto 0..1, so -40 gives (-40 + 80) / 80 = 0.5. The saved 20 lies above
    // the range and is held at 1.
    EXPECT_FLOAT_EQ(manager.GetRatioVolume(SoundOutput::Music), 0.0F);
    EXPECT_FLOAT_EQ(manager.GetRatioVolume(SoundOutput::SFX), 1.0F);
    EXPECT_FLOAT_EQ(manager.GetRatioVolume(SoundOutput::Master), 0.5F);
    // Only the ratio is limited: the volume itself still reads back as the saved 20.
    EXPECT_FLOAT_EQ(manager.GetVolume(SoundOutput::SFX), 20.0F);
    manager.SetRatioVolume(SoundOutput::SFX, 0.25F);
    // The reverse mapping gives 0.25 * 80 - 80 = -60, and it is saved at once.
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("SFX/Volume"), -60.0F);
    EXPECT_EQ(manager.GetInitializationState(), InitializationState::Initialized);
}

TEST_F(SoundsManagerTest, OnlyCrossingTheFloorIsReported) {
    auto& manager = InitializedManager();
    settings.clear();
    manager.SetVolume(SoundOutput::Music, -80.0F);
    // The move to the floor may itself have been reported, so the list is emptied to start
    // counting from a known silent state.
    settings.clear();
    manager.SetVolume(SoundOutput::Music, -30.0F);
    manager.SetVolume(SoundOutput::Music, -10.0F);
    // Going from -80 to -30 leaves the floor and reports on. Going from -30 to -10 stays above it
    // and adds nothing.
    EXPECT_EQ(settings, (std::vector<std::pair<std::string, std::string>>{{"music", "on"}}));
    manager.SetVolume(SoundOutput::Music, -80.0F);
    manager.SetVolume(SoundOutput::Music, -80.0F);
    EXPECT_EQ(settings.back(), (std::pair<std::string, std::string>{"music", "off"}));
    // Setting -80 a second time crosses nothing, so one on and one off are all there is.
    EXPECT_EQ(settings.size(), 2U);
}

TEST_F(SoundsManagerTest, AMissingVolumeParameterFailsBeforeAnythingIsSaved) {
    auto& manager = SoundsManager::Instance();
    // A mixer with no exposed parameters, so the lookup of the volume key fails.
    Engine::AudioMixer bare("bare");
    manager.audioMixer = &bare;
    try {
        manager.SetVolume(SoundOutput::SFX, -10.0F);
        FAIL();
    } catch (const Engine::Exception& error) {
        EXPECT_STREQ(error.what(),
                     "key \"SFX/Volume\" not found on audioMixer. Action: open audioMixer defined on "
                     "SoundsManager and define this key (expose params)");
    }
    float saved = 0.0F;
    // The mixer is checked before the save, so a failed call leaves no value behind that a later
    // start would read.
    EXPECT_FALSE(SaveManager::TryGetFloat("SFX/Volume", saved));
    EXPECT_THROW(RunToCompletion(manager.Initialize()), Engine::Exception);
    // A failed initialization stays in this state and does not go back to None.
    EXPECT_EQ(manager.GetInitializationState(), InitializationState::IsInitializing);
}

TEST_F(SoundsManagerTest, PlayIdsStopTheirVoiceUntilItIsReused) {
    WriteSound("Click", 0.2, {{"output", "SFX"}});
    auto& manager = InitializedManager();
    const auto click = LoadSound("Click");
    // An empty or unknown ID is answered with false and is not an error, so callers may pass on
    // the ID of a refused play.
    EXPECT_FALSE(manager.Stop(""));
    EXPECT_FALSE(manager.Stop("not-an-id"));

    const auto first = click->Play();
    // The ID is a version 4 UUID in its usual text form: 36 characters with dashes, and the
    // version digit at index 14.
    ASSERT_EQ(first.size(), 36U);
    EXPECT_EQ(first[14], '4');
    AdvanceSeconds(0.5);
    // Finished but not reused: still found, and stopping it releases the idle voice.
    EXPECT_TRUE(manager.Stop(first));
    const auto second = click->Play();
    EXPECT_NE(second, first);
    // The old ID no longer finds a voice, so stopping with it cannot cut off the sound now playing
    // under the second ID.
    EXPECT_FALSE(manager.Stop(first));
    EXPECT_TRUE(manager.Stop(second));
    EXPECT_FALSE(manager.IsPlaying(click->Settings().clip));
}

TEST_F(SoundsManagerTest, APlayWithoutClipIsRefused) {
    auto& manager = InitializedManager();
    // A refused play returns an empty ID instead of throwing, and the reason goes to the log at
    // exception level.
    EXPECT_EQ(manager.Play(SoundSettings::Default()), "");
    EXPECT_TRUE(Logged(LogLevel::Exception, "Cannot play soundSettings without a clip"));
    // A null sound turns into settings without a clip, with a warning of its own, and is then
    // refused in the same way.
    EXPECT_EQ(manager.Play(Sound::ToSettings(nullptr)), "");
    EXPECT_TRUE(Logged(LogLevel::Warning, "Implicit conversion of null sound"));
}

TEST_F(SoundsManagerTest, ThePoolGrowsOnlyWhenEveryVoicePlays) {
    WriteSound("Roll", 1.0, {{"output", "SFX"}});
    auto& manager = InitializedManager();
    const auto roll = LoadSound("Roll");
    roll->Play();
    roll->Play();
    // Counted while two plays are sounding, so the third finds no idle voice and has to add one.
    const auto voices = AudioSourceProxy::Sources().size();
    roll->Play();
    EXPECT_EQ(AudioSourceProxy::Sources().size(), voices + 1);
    AdvanceSeconds(1.5);
    // After 1.5 s the 1 s clips have all ended, so this play takes an idle voice and the pool
    // keeps its size.
    roll->Play();
    EXPECT_EQ(AudioSourceProxy::Sources().size(), voices + 1);
    EXPECT_TRUE(manager.IsPlaying(roll->Settings().clip));
    manager.StopAll(roll->Settings().clip);
    EXPECT_FALSE(manager.IsPlaying(roll->Settings().clip));
}

TEST_F(SoundsManagerTest, AVoiceFollowsItsOutputVolume) {
    // Equal ends leave 0.5 as the only volume the range can give, so the gain below can be
    // compared exactly.
    WriteSound("Roll", 5.0, {{"output", "SFX"}, {"volumeRange", "0.5-0.5"}});
    auto& manager = InitializedManager();
    const auto id = LoadSound("Roll")->Play();
    SourceProxy* voice = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(id, voice));
    const auto played = Recorder().Events().back();
    EXPECT_FLOAT_EQ(played.gain, 0.5F);
    // The sound goes out through SFX, yet Master at its floor silences it too. The playing voice
    // picks the change up in the next frame, not in the call.
    manager.SetVolume(SoundOutput::Master, -80.0F);
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Recorder().Gain(played.voice), 0.0F);
}

TEST_F(SoundsManagerTest, TheFirstMusicStartsAtOnceAndTheNextCrossFades) {
    WriteSound("Theme", 10.0, {{"output", "Music"}, {"loop", true}});
    WriteSound("Battle", 10.0, {{"output", "Music"}, {"loop", true}});
    auto& manager = SoundsManager::Instance();
    // Set before Initialize, because that is where the first music is started.
    manager.firstMainMusic = LoadSound("Theme");
    RunToCompletion(manager.Initialize());
    SourceProxy* theme = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(manager.MusicAudioSourceID(), theme));
    // No time has passed since the start, so full volume here means the first music is not faded
    // in.
    EXPECT_FLOAT_EQ(theme->Volume(), 1.0F);
    EXPECT_EQ(theme->AudioClip()->Name(), "Theme");

    manager.SetMainMusic(LoadSound("Battle")->Settings());
    SourceProxy* battle = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(manager.MusicAudioSourceID(), battle));
    // The fade needs both tracks to sound together, so the new one must get a voice of its own.
    EXPECT_NE(battle, theme);
    AdvanceSeconds(0.5);
    // The fade takes about 1 s: halfway through, both voices are near 0.5. At 1.1 s the old voice
    // has stopped and the new one is at full volume.
    EXPECT_NEAR(theme->Volume(), 0.5F, 0.05F);
    EXPECT_NEAR(battle->Volume(), 0.5F, 0.05F);
    AdvanceSeconds(0.6);
    EXPECT_FALSE(theme->IsPlaying());
    EXPECT_FLOAT_EQ(battle->Volume(), 1.0F);
    EXPECT_TRUE(battle->IsPlaying());
}

TEST_F(SoundsManagerTest, WithoutFirstMusicTheFirstMusicSoundStartsWithOneWarning) {
    for (const char* name : {"MusicA", "MusicB", "MusicC"}) {
        WriteSound(name, 4.0, {{"output", "Music"}, {"loop", true}});
    }
    auto& manager = InitializedManager();
    SourceProxy* music = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(manager.MusicAudioSourceID(), music));
    // MusicA comes first both by name and by the order of writing, and the other two are passed
    // over.
    EXPECT_EQ(music->AudioClip()->Name(), "MusicA");
    EXPECT_EQ(CountLogged(LogLevel::Warning), 1U);
    EXPECT_TRUE(Logged(LogLevel::Warning, "You do not define firstMainMusic on SoundsManager"));

    RunToCompletion(manager.Initialize());
    EXPECT_TRUE(Logged(LogLevel::Warning, "Double initialization detected for SoundsManager"));
    // The second call only warns. Starting the music again would have raised this count to 2.
    EXPECT_EQ(Recorder().StartCount("MusicA"), 1);
}

TEST_F(SoundsManagerTest, LowLatencySoundsArePreloadedAndReuseTheOldestVoice) {
    WriteSound("Tap", 0.5, {{"output", "SFX"}, {"lowLatencyWithNativePlayer", true}});
    auto& manager = InitializedManager();
    const auto tap = LoadSound("Tap");
    // Initialize has already preloaded the clip, since its asset asks for the native player.
    ASSERT_TRUE(manager.IsPreloaded(tap->Settings().clip));
    std::vector<std::string> ids;
    // Takes up every native voice, one frame apart, so that their ages differ.
    for (int i = 0; i < Engine::NativeAudio::GetNativeSourceCount(); ++i) {
        ids.push_back(tap->Play());
        AdvanceFrames(1);
    }
    ASSERT_EQ(NativeSourceProxy::Sources().size(),
              static_cast<size_t>(Engine::NativeAudio::GetNativeSourceCount()));
    const auto next = tap->Play();
    SourceProxy* voice = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(next, voice));
    // The native pool does not grow. With every voice taken, the next play takes over the one that
    // started first.
    EXPECT_EQ(voice, NativeSourceProxy::Sources().front().Get());
    // The first ID lost its voice to the new play and finds nothing, while the last one still owns
    // its voice.
    EXPECT_FALSE(manager.Stop(ids.front()));
    EXPECT_TRUE(manager.Stop(ids.back()));
}

TEST_F(SoundsManagerTest, ALowLatencySoundOnASilentOutputDoesNotStart) {
    WriteSound("Tap", 0.5, {{"output", "SFX"}, {"lowLatencyWithNativePlayer", true}});
    auto& manager = InitializedManager();
    manager.SetVolume(SoundOutput::SFX, -80.0F);
    // Read after initialization, so starts that preloading may have caused do not count against
    // the play.
    const auto starts = Recorder().StartCount("Tap");
    const auto id = LoadSound("Tap")->Play();
    // The caller still gets an ID that leads to a voice. Only the start on the backend is left
    // out, so a silent output is not reported as a failure.
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Recorder().StartCount("Tap"), starts);
    SourceProxy* voice = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(id, voice));
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SoundsManagerTest, ANativeSoundWithAPitchRangePlaysAtNormalPitchWithAWarning) {
    WriteSound("Tap", 0.5,
               {{"output", "SFX"}, {"lowLatencyWithNativePlayer", true}, {"pitchRange", "1-1.2"}});
    InitializedManager();
    LoadSound("Tap")->Play();
    // The whole range is ignored, not just the part above 1, so the pitch is exactly 1 and the
    // comparison can be exact.
    EXPECT_EQ(Recorder().Events().back().pitch, 1.0F);
    EXPECT_EQ(CountLogged(LogLevel::Warning), 1U);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Native audio does not handle pitch. Action: set pitch range to 1, 1 for sound"));
}

TEST_F(SoundsManagerTest, APitchRangeNoVoiceCanPlayFallsBackToTheClipAsItIsWithAWarning) {
    WriteSound("Low", 0.5, {{"output", "SFX"}, {"pitchRange", "0-1"}});
    WriteSound("High", 0.5, {{"output", "SFX"}, {"pitchRange", "1-9"}});
    WriteSound("Fine", 0.5, {{"output", "SFX"}, {"pitchRange", "0.5-1.5"}});
    InitializedManager();
    // A range with either end outside 0.25..4 is replaced by 1..1 as a whole. It is not trimmed:
    // 1-9 becomes 1..1 and not 1..4.
    EXPECT_EQ(LoadSound("Low")->Settings().pitchRange, Range(1.0F, 1.0F));
    EXPECT_EQ(LoadSound("High")->Settings().pitchRange, Range(1.0F, 1.0F));
    EXPECT_EQ(LoadSound("Fine")->Settings().pitchRange, Range(0.5F, 1.5F));
    // One warning each for Low and High, and none for Fine, which lies within the limits.
    EXPECT_EQ(CountLogged(LogLevel::Warning), 2U);
    EXPECT_TRUE(Logged(LogLevel::Warning, "the pitch range \"1-9\" is not within 0.25..4"));
}

TEST_F(SoundsManagerTest, AMissingMixerGroupIsLoggedAndTheVoicePlaysUngrouped) {
    WriteSound("Click", 0.2, {{"output", "SFX"}});
    auto& manager = InitializedManager();
    // Emptied after initialization, so the play is what meets the missing group. It logs at
    // exception level but goes on and returns an ID.
    manager.audioMixerGroups.clear();
    const auto id = LoadSound("Click")->Play();
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "No AudioMixerGroup found for SFX. Action: Open SoundsManager and add an "
                       "AudioMixerGroup with type SFX"));
}

TEST_F(SoundsManagerTest, APositionWithoutSpatialBlendWarns) {
    WriteSound("Click", 0.2, {{"output", "SFX"}});
    InitializedManager();
    // The asset sets no spatialBlend, which leaves it at 0, where a position has no audible
    // effect.
    LoadSound("Click")->Play(glm::vec3(1, 0, 0));
    EXPECT_TRUE(Logged(LogLevel::Warning, "has spatialBlend set to 0 but you set a specific position"));
}

} // namespace
} // namespace Quorvanel::Common

namespace Quorvanel::Common {
namespace {

TEST_F(SoundsManagerTest, TheBuiltInSoundsLoadAndTheMainMusicStarts) {
    const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
    // Only an unset variable skips the test, because the built-in assets are not part of the
    // fixture's own folder.
    if (assets == nullptr) {
        GTEST_SKIP() << "ZOLTO_ASSETS_DIR is not set";
    }
    // Replaces the fixture's temporary root, and must come before the manager is first used so
    // that it loads from the real assets.
    Engine::Resources::SetRoot(assets);
    auto& manager = InitializedManager();
    SourceProxy* music = nullptr;
    ASSERT_TRUE(manager.TryGetSourceProxyByID(manager.MusicAudioSourceID(), music));
    EXPECT_EQ(music->AudioClip()->Name(), "MainMusic");
    EXPECT_GT(music->AudioClip()->Length(), 1.0);
    for (const char* name :
         {"ButtonClick", "ToggleSwitch", "DiceRoll", "DiceLock", "Reward", "Victory", "Defeat"}) {
        const auto sound = Engine::Resources::Load<Sound>(std::string("Sounds/") + name);
        // Stops at the first missing sound, since the next lines use the pointer. The name tells
        // which one it was.
        ASSERT_NE(sound, nullptr) << name;
        ASSERT_NE(sound->Settings().clip, nullptr) << name;
        EXPECT_FALSE(sound->Play().empty()) << name;
    }
    EXPECT_TRUE(manager.IsPreloaded(Engine::Resources::Load<Sound>("Sounds/ButtonClick")->Settings().clip));
    // Covers loading, the main music and all seven plays, so a bad pitch range or an undefined
    // first music in the real assets fails here.
    EXPECT_EQ(CountLogged(LogLevel::Warning), 0U);
}

} // namespace
} // namespace Quorvanel::Common

#include "framework/sounds/SoundsLoadStep.h"

namespace Quorvanel::Common {
namespace {

TEST_F(SoundsManagerTest, TheStartUpStepInitializesTheManager) {
    const auto step = SoundsLoadStep();
    EXPECT_EQ(step.id, "SoundsManager");
    EXPECT_TRUE(step.requiredSteps.empty());
    // The step lists no required steps, so its task is run here alone, with nothing set up beyond
    // the fixture, and must initialize the manager by itself.
    RunToCompletion(step.funcTask());
    EXPECT_EQ(SoundsManager::Instance().GetInitializationState(), InitializationState::Initialized);
}

} // namespace
} // namespace Quorvanel::Common
