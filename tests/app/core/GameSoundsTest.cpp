/*
 * Reads the recorder's start events to check what is heard when buttons are tapped and when a
 * sound is played at a chosen pitch. The fixture readies the templates, the event system and the
 * sounds manager before it builds its two buttons, and taps then find them by hierarchy path.
 * Recorded events add up during a test, so the click counts are running totals, not one count per
 * tap.
 */
#include "app/core/AppTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/sounds/SoundsManager.h"
#include "game/app/SoundsList.h"
#include "game/presentation/UiTheme.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

// The app's templates and sounds, and a screen of the two kinds of buttons the templates build.
class GameSoundsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        AppTemplates::RegisterAll();
        Engine::UIFactory::CreateEventSystem();
        RunToCompletion(Common::SoundsManager::Instance().Initialize());
        Engine::SceneObject* root = Engine::UIFactory::CreateRootCanvas("Screen");
        UiTheme::Button(root, "Play", "Play", UiTheme::Gold(), UiTheme::Ink(), 48, {0, 300}, {400, 140});
        Engine::UIFactory::CreateButton(root, "Close", "Close", UiTheme::Steel(), UiTheme::Snow())
            ->Owner()
            .GetComponent<Engine::RectTransform>()
            ->SetAnchoredPosition({0, -300});
        AdvanceFrames(1);
    }
    // The clicks heard: voices of the click clip started with a gain above 0.
    static int Clicks() {
        int heard = 0;
        // Each matching event adds 1. A voice started at gain 0 adds nothing, so a muted tap
        // leaves the total alone whether or not it starts a voice.
        for (const Engine::AudioEvent& event : Engine::Audio::Recorder()->Events())
            heard += event.kind == Engine::AudioEvent::Kind::Start && event.clip == "ButtonClick" &&
                     event.gain > 0;
        return heard;
    }
};

TEST_F(GameSoundsTest, EveryBuiltButtonClicksOnATapUnlessTheSoundIsOff) {
    ASSERT_TRUE(Driver::Click("Screen/Play"));
    EXPECT_EQ(Clicks(), 1) << "a button of the theme";
    ASSERT_TRUE(Driver::Click("Screen/Close"));
    EXPECT_EQ(Clicks(), 2) << "a button of the factory";

    Common::SoundsManager::Instance().SetRatioVolume(Common::SoundOutput::SFX, 0);
    ASSERT_TRUE(Driver::Click("Screen/Play"));
    EXPECT_EQ(Clicks(), 2) << "the sounds are off";
    // The volume comes back before the button is disabled, so the silence of the next tap can only
    // come from the button. The last tap on Close, which raises the total to 3, proves the sound
    // is on again.
    Common::SoundsManager::Instance().SetRatioVolume(Common::SoundOutput::SFX, 1);
    Driver::Get("Screen/Play").GetComponent<Engine::Button>()->SetInteractable(false);
    Driver::Click("Screen/Play");
    EXPECT_EQ(Clicks(), 2) << "a disabled button does not click";
    ASSERT_TRUE(Driver::Click("Screen/Close"));
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(GameSoundsTest, TheScoreRatingsStarSoundRisesInPitchAsItIsPlayed) {
    const Common::Sound* star = SoundsList::Instance().SNDStarsXp1();
    ASSERT_NE(star, nullptr);
    auto& recorder = *Engine::Audio::Recorder();
    // The loop below collects starts of whatever clip, so earlier events must go first.
    recorder.ClearEvents();
    for (const float pitch : {1.06F, 1.42F, 1.78F})
        star->PlayWithPitch(pitch);
    std::vector<float> played;
    for (const Engine::AudioEvent& event : recorder.Events())
        if (event.kind == Engine::AudioEvent::Kind::Start)
            played.push_back(event.pitch);
    // Exact float equality holds only if the pitch reaches the recorder without any arithmetic on
    // it.
    EXPECT_EQ(played, (std::vector<float>{1.06F, 1.42F, 1.78F}))
        << "the star's voices go through the mixer, which plays the pitch";
}

} // namespace
} // namespace Quorvanel::Zolto
