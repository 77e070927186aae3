/*
 * Checks the widgets that tie buttons, toggles and sliders to the sound manager. Each test that
 * needs saved volumes writes them first, then runs SoundsManager's Initialize, builds a control
 * under the shared root canvas and lets a frame pass so the widget can show its state. After that
 * it drives the control by click or value and reads back volumes, started sounds or log lines. The
 * sound files written in SetUp have to exist before a test looks them up, and the canvas is named
 * "Root" because the click paths start with it.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ButtonSoundPlayer.h"
#include "framework/widgets/SoundOutputSlider.h"
#include "framework/widgets/SoundOutputToggle.h"
#include "framework/widgets/ToggleSoundPlayer.h"
#include "tests/framework/sounds/SoundsFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Engine::Testing::UITestDriver;

class SoundWidgetsTest : public Testing::SoundsFixture {
protected:
    // The base SetUp runs first because the rest builds on it. The default sounds of both players
    // are reached through static calls, so they are reset here to keep one test's default from
    // reaching the next.
    void SetUp() override {
        SoundsFixture::SetUp();
        ButtonSoundPlayer::ResetDefaultForTests();
        ToggleSoundPlayer::ResetDefaultForTests();
        WriteSound("ButtonClick", 0.05, {{"output", "SFX"}});
        WriteSound("ToggleSwitch", 0.05, {{"output", "SFX"}});
        WriteSound("MusicOn", 0.05, {{"output", "SFX"}});
        Engine::UIFactory::CreateEventSystem();
        _canvas = Engine::UIFactory::CreateRootCanvas("Root");
    }

    // The toggle hangs directly below the canvas, so a name such as "MusicToggle" is clicked as
    // "Root/MusicToggle".
    Engine::Toggle* CreateToggle(const std::string& name) {
        auto* object = Engine::UIFactory::CreateObject(name, _canvas);
        Engine::UIFactory::AddImage(object, Engine::Color::White());
        return object->AddComponent<Engine::Toggle>();
    }

    Engine::SceneObject* _canvas = nullptr;
};

TEST_F(SoundWidgetsTest, AToggleShowsTheOutputAndSwitchesBetweenFullAndSilent) {
    SaveManager::SetFloat("Music/Volume", -30.0F);
    RunToCompletion(SoundsManager::Instance().Initialize());
    auto* toggle = CreateToggle("MusicToggle");
    auto* soundToggle = toggle->Owner().AddComponent<SoundOutputToggle>();
    // The output and the sound are assigned after AddComponent but before the first frame, so the
    // widget has them when it first shows its state.
    soundToggle->_soundOutput = SoundOutput::Music;
    soundToggle->soundToPlayOnActivate = LoadSound("MusicOn");
    AdvanceFrames(1);
    EXPECT_TRUE(UITestDriver::IsOn("Root/MusicToggle"));
    // Showing the saved volume must not count as a user interaction; -30 is above the silent -80,
    // so the toggle starts on.
    EXPECT_TRUE(interactions.empty());

    UITestDriver::Click("Root/MusicToggle");
    EXPECT_FALSE(UITestDriver::IsOn("Root/MusicToggle"));
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::Music), -80.0F);
    // The activation sound belongs to switching on, so the first click, which switches off, leaves
    // the count at 0.
    EXPECT_EQ(Recorder().StartCount("MusicOn"), 0);

    UITestDriver::Click("Root/MusicToggle");
    // Switching back on goes to 0 dB and not to the -30 that was saved before.
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::Music), 0.0F);
    EXPECT_EQ(interactions, (std::vector<std::string>{"toggleMusic", "toggleMusic"}));
    EXPECT_EQ(Recorder().StartCount("MusicOn"), 1);
}

TEST_F(SoundWidgetsTest, ASilentOutputShowsItsToggleOff) {
    SaveManager::SetFloat("SFX/Volume", -80.0F);
    RunToCompletion(SoundsManager::Instance().Initialize());
    auto* toggle = CreateToggle("SfxToggle");
    // Forced on beforehand, so the off state seen below can come from the widget alone.
    toggle->SetIsOnWithoutNotify(true);
    toggle->Owner().AddComponent<SoundOutputToggle>()->_soundOutput = SoundOutput::SFX;
    AdvanceFrames(1);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(SoundWidgetsTest, ASliderShowsDecibelsAndSetsThem) {
    SaveManager::SetFloat("Music/Volume", -30.0F);
    RunToCompletion(SoundsManager::Instance().Initialize());
    auto* object = Engine::UIFactory::CreateObject("Slider", _canvas);
    auto* slider = object->AddComponent<Engine::Slider>();
    int changes = 0;
    // Subscribed before the widget is added, so a notification sent while it sets the range and
    // first value would be counted.
    const auto sliderValueChanged = slider->OnValueChanged().Subscribe([&](float) { ++changes; });
    object->AddComponent<SoundOutputSlider>()->_soundOutput = SoundOutput::Music;
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(slider->MinValue(), -80.0F);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 20.0F);
    EXPECT_FLOAT_EQ(slider->Value(), -30.0F);
    EXPECT_EQ(changes, 0);
    slider->SetValue(10.0F);
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::Music), 10.0F);
    // The ratio already reads 1 at 10 dB although the slider goes on to 20.
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetRatioVolume(SoundOutput::Music), 1.0F);
}

TEST_F(SoundWidgetsTest, ButtonsClickWithTheDefaultOrTheOverride) {
    RunToCompletion(SoundsManager::Instance().Initialize());
    auto* button = Engine::UIFactory::CreateButton(_canvas, "Play", "Play", Engine::Color::White(),
                                                   Engine::Color::Black());
    auto* player = button->Owner().AddComponent<ButtonSoundPlayer>();
    AdvanceFrames(1);
    UITestDriver::Click("Root/Play");
    EXPECT_EQ(Recorder().StartCount("ButtonClick"), 1);
    // From here the click starts the override; passing null later logs one warning and brings the
    // default back, which takes the ButtonClick count from 1 to 2.
    player->SetOverrideDefaultSound(LoadSound("MusicOn"));
    UITestDriver::Click("Root/Play");
    EXPECT_EQ(Recorder().StartCount("MusicOn"), 1);
    player->SetOverrideDefaultSound(nullptr);
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 1U);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Settings null to OverrideDefaultSound = back to"));
    UITestDriver::Click("Root/Play");
    EXPECT_EQ(Recorder().StartCount("ButtonClick"), 2);
}

TEST_F(SoundWidgetsTest, AToggleSoundCanStayQuietWhenSwitchedOff) {
    RunToCompletion(SoundsManager::Instance().Initialize());
    auto* toggle = CreateToggle("Option");
    // The first click switches the toggle on and plays the sound. The second switches it off, and
    // the count has to stay at 1.
    toggle->Owner().AddComponent<ToggleSoundPlayer>()->playSoundWhenToggleOff = false;
    AdvanceFrames(1);
    UITestDriver::Click("Root/Option");
    EXPECT_EQ(Recorder().StartCount("ToggleSwitch"), 1);
    UITestDriver::Click("Root/Option");
    EXPECT_EQ(Recorder().StartCount("ToggleSwitch"), 1);
}

TEST_F(SoundWidgetsTest, AMissingDefaultSoundFailsTheClickAndIsLookedUpAgain) {
    std::filesystem::remove(Engine::Resources::ResourcesFolder() / "Sounds" / "ButtonClick.json");
    RunToCompletion(SoundsManager::Instance().Initialize());
    // A failed lookup must not be remembered. Once the file is written again and the resource
    // cache is cleared, the same call has to find the sound.
    EXPECT_THROW(ButtonSoundPlayer::DefaultSound(), Engine::Exception);
    WriteSound("ButtonClick", 0.05, {{"output", "SFX"}});
    Engine::Resources::ClearCache();
    EXPECT_NE(ButtonSoundPlayer::DefaultSound(), nullptr);
}

} // namespace
} // namespace Quorvanel::Common
