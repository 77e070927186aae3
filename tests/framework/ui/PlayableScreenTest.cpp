/*
 * Checks three things: the play, pause and reset cycle of a playable screen, the rules for which
 * instance of a behaviour is the main one, and the failure of the UI manager when its root lacks a
 * component. Playable counts the calls that its base class makes and records the states it is
 * told, so the tests can compare whole sequences. The root test replaces a shared template and has
 * to put the defaults back at its end.
 */
#include "engine/core/TaskUtils.h"
#include "framework/ui/APlayableScreen.h"
#include "framework/ui/MainBehaviour.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class Playable : public APlayableScreen {
public:
    int initializations = 0;
    int resets = 0;
    std::vector<PlayableState> seen;

protected:
    Engine::Task<void> FirstPlayOrRestartInitialize() override {
        ++initializations;
        // The delay keeps the initialization pending for half a second, long enough for a second
        // call to arrive while it runs.
        co_await Engine::Delay(0.5);
    }
    void OnReset() override { ++resets; }
    void OnPlayableStateUpdated(PlayableState state) override { seen.push_back(state); }
};

// The class passes itself as the template argument, so Main() is typed as Single.
class Single : public MainBehaviour<Single> {};

class PlayableScreenTest : public UIFixture {};

TEST_F(PlayableScreenTest, FirstPlayInitializesOnceAndStatesAreReported) {
    auto* object = Engine::SceneObject::Create("Playable");
    auto* screen = object->AddComponent<Playable>();
    int raised = 0;
    const auto screenStateUpdated = screen->StateUpdated().Subscribe([&](IPlayableAsync&) { ++raised; });
    auto play = screen->Play();
    auto pause = screen->Pause(); // shares the pending initialization
    EXPECT_TRUE(RunToCompletion(play));
    RunToCompletion(pause);
    EXPECT_EQ(screen->initializations, 1);
    EXPECT_EQ(screen->State(), PlayableState::Paused);
    EXPECT_TRUE(RunToCompletion(screen->Play()));
    // Play answers false when the state is already Playing. It reports no state change either, as
    // the list below shows.
    EXPECT_FALSE(RunToCompletion(screen->Play())); // already playing
    RunToCompletion(screen->ResetAndPause());
    EXPECT_EQ(screen->resets, 1);
    // The reset makes the screen initialize again: one run for the first Play and Pause together,
    // one for ResetAndPause.
    EXPECT_EQ(screen->initializations, 2);
    // ResetAndPause passes through None before Paused, which gives the last two entries. The five
    // entries match the five StateUpdated events.
    EXPECT_EQ(screen->seen, (std::vector<PlayableState>{PlayableState::Playing, PlayableState::Paused,
                                                        PlayableState::Playing, PlayableState::None,
                                                        PlayableState::Paused}));
    EXPECT_EQ(raised, 5);
}

TEST_F(PlayableScreenTest, MainBehaviourModes) {
    auto make = [](MainBehaviourMode mode) {
        auto* object = Engine::SceneObject::Create("Single");
        // The object is inactive while the component gets its two settings, so they are in place
        // when activation starts it.
        object->SetActive(false);
        auto* single = object->AddComponent<Single>();
        single->isMainAtCreation = true;
        single->mainMode = mode;
        object->SetActive(true);
        return single;
    };
    Single* first = make(MainBehaviourMode::ReplaceExisting);
    // The weak reference is taken while first is alive. After the replacement the raw pointer may
    // be compared but must not be followed.
    Engine::WeakRef<Single> firstRef(first);
    EXPECT_EQ(Single::Main(), first);
    Single* keepsFirst = make(MainBehaviourMode::SetSelfAsNoMainIfAlreadyExists);
    EXPECT_EQ(Single::Main(), first);
    EXPECT_FALSE(keepsFirst->IsMain());
    Single* replacing = make(MainBehaviourMode::ReplaceExisting);
    AdvanceFrames(1);
    EXPECT_EQ(Single::Main(), replacing);
    EXPECT_FALSE(firstRef); // the replaced main instance's object is destroyed
}

TEST_F(PlayableScreenTest, RootTemplateWithoutItsRequiredComponentsFails) {
    // The fixture has already initialized the manager, and a second Initialize would just log a
    // warning. The reset makes it load the root template again.
    UIManager::ResetForTests();
    Engine::Resources::RegisterTemplate("UIManager", [](Engine::SceneObject* parent) {
        auto* root = Engine::UIFactory::CreateRootCanvas("UIManager");
        if (parent)
            root->SetParent(parent, false);
        return root;
    });
    ResourcesTools::ResetForTests();
    try {
        UIManager::Initialize();
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        // rfind with position 0 can match at the start alone, so this tests that the message
        // begins with the text, whatever follows it.
        EXPECT_EQ(std::string(e.what()).rfind("Required component is not here.", 0), 0u);
    }
    // The failed call leaves the state at IsInitializing; it does not fall back to the state
    // before the call.
    EXPECT_EQ(UIManager::State(), InitializationState::IsInitializing);
    // Puts the default templates back in place of the bare root registered above.
    UITemplates::RegisterDefaults();
}

} // namespace
} // namespace Quorvanel::Common::Testing
