/*
 * Provides the common base for the UI tests: simple screens and a popup, the templates that create
 * them, and a fixture that starts the UI manager on a 540 by 960 screen. SetUp registers the
 * templates first and initializes the manager last, since the manager builds its root from a
 * template. Tests then call ShowScreen, which sets a screen by its template name, waits for the
 * task and lets the opening animation play.
 */
#pragma once

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <string>

namespace Quorvanel::Common::Testing {

// Counts its initializations, so a test can tell that showing the screen initialized it exactly
// once.
class TestScreen : public BaseScreen {
public:
    int initialized = 0;
    Engine::Task<void> InitializeAsync() override {
        ++initialized;
        return BaseScreen::InitializeAsync();
    }
};

class OtherScreen : public BaseScreen {};

class TestPopup : public BasePopup {
public:
    // The wait mode is a plain field, so a test can change it after AddPopup and before
    // OpenAndWaitClose.
    PopupWaitMode mode = PopupWaitMode::WAIT_UNTIL_CLOSING;
    PopupWaitMode WaitMode() const override { return mode; }
};

// A UI root, the input dispatcher and the templates "TestScreen", "OtherScreen" (each with a
// "Play" button) and "TestPopup" (a full-screen blocker with an "Ok" button).
class UIFixture : public Engine::Testing::EngineTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        RegisterScreen<TestScreen>("TestScreen");
        RegisterScreen<OtherScreen>("OtherScreen");
        Engine::Resources::RegisterTemplate("TestPopup", [](Engine::SceneObject* parent) {
            auto* popup =
                UITemplates::BeginElement<TestPopup>("TestPopup", parent, UIElementAnimations::Popup());
            Engine::UIFactory::AddImage(&popup->Owner(), Engine::Color(0, 0, 0, 0.5f));
            auto* ok = Engine::UIFactory::CreateButton(&popup->Owner(), "Ok", "Ok", Engine::Color::Green(),
                                                       Engine::Color::Black());
            // Ok is moved away from the default place, where the Play button of a screen stays. A
            // click aimed at Play then meets the popup's blocker and not Ok.
            ok->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -400});
            return UITemplates::Finish(popup);
        });
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
    }

    void TearDown() override { EngineTest::TearDown(); }

    template <class T>
    static void RegisterScreen(const std::string& name) {
        // The name is captured by value, because the factory runs long after RegisterScreen has
        // returned and its reference parameter has ended.
        Engine::Resources::RegisterTemplate(name, [name](Engine::SceneObject* parent) {
            auto* screen = UITemplates::BeginElement<T>(name, parent, UIElementAnimations::Screen());
            Engine::UIFactory::AddImage(&screen->Owner(), Engine::Color::White());
            Engine::UIFactory::CreateButton(&screen->Owner(), "Play", "Play", Engine::Color::Blue(),
                                            Engine::Color::White());
            return UITemplates::Finish(screen);
        });
    }

    // Returns the screen once it is set and its opening time has passed. T must be the type that
    // the template called name was registered with.
    template <class T>
    T* ShowScreen(const std::string& name) {
        auto task = UIManager::SetScreen<T>(name);
        T* screen = RunToCompletion(task);
        AdvanceSeconds(0.5); // opening animation
        return screen;
    }
};

} // namespace Quorvanel::Common::Testing
