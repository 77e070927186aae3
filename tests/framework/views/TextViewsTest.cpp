/*
 * Checks views that show text, copy it or open links, mostly by clicking buttons on a canvas built
 * in code. The fixture replaces the static URL opener with one that records each address, so tests
 * can see what would have been opened while no browser or mail program starts. A frame is advanced
 * before each click so that the components have started. Static hooks set here are cleared again
 * in TearDown.
 */
#include "engine/core/Exceptions.h"
#include "engine/ui/UIFactory.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/qa/IsTesterWitness.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/views/ContactUsButton.h"
#include "framework/views/CopyTextToClipboardOnClick.h"
#include "framework/views/FPSTextDisplay.h"
#include "framework/views/HyperlinkOpener.h"
#include "framework/views/LinkOpening.h"
#include "framework/views/OpenLinkButton.h"
#include "framework/views/RecButtonHandler.h"
#include "framework/views/TextView.h"
#include "framework/views/VersionView.h"
#include "platform/AppInfo.h"
#include "platform/Clipboard.h"
#include "platform/UrlLauncher.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quorvanel::Common;
using Engine::Testing::UITestDriver;

namespace {

// Returns the address it was built with, so a test can give a button any scheme it likes.
class FixedUrl : public IUrlContainer {
public:
    explicit FixedUrl(std::string url) : url_(std::move(url)) {}
    std::string Url() const override { return url_; }

private:
    std::string url_;
};

class TextViewsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The opener keeps a pointer to this fixture and is static, so TearDown has to remove it
        // before the fixture is destroyed. Returning true reports the link as opened.
        Platform::UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Engine::UIFactory::CreateEventSystem();
        canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
    }
    void TearDown() override {
        Platform::UrlLauncher::SetOpener({});
        // Static as well: a provider left behind would add debug lines to the mails of later
        // tests.
        ContactUsButton::GetInfoFunc = nullptr;
        EngineTest::TearDown();
    }

    // The name serves as both object name and label, so the button is found at \"Canvas/\"
    // followed by that name.
    Engine::Button* MakeButton(const std::string& name) {
        return Engine::UIFactory::CreateButton(canvas, name, name, Engine::Color::White(),
                                               Engine::Color::Black());
    }

    Engine::SceneObject* canvas = nullptr;
    std::vector<std::string> opened;
};

TEST_F(TextViewsTest, VersionViewFormatsTheVersion) {
    auto* text = Engine::UIFactory::AddText(canvas, "Version", "", 30.0f, Engine::Color::White());
    text->Owner().AddComponent<TextView>();
    text->Owner().AddComponent<VersionView>();
    // The label starts empty and is filled once the component has started.
    AdvanceFrames(1);
    EXPECT_EQ(text->GetText(), "Version " + Platform::AppInfo::Version());
}

TEST_F(TextViewsTest, FrameRateDisplayConvergesToTheSteadyRate) {
    auto* display = Engine::UIFactory::CreateObject("FPS", canvas)->AddComponent<FPSTextDisplay>();
    App().AdvanceFrames(1, 0.02);
    // The shown frame time is smoothed: from 0, one frame of 0.02 moves it a tenth of the way, to
    // 0.002.
    EXPECT_FLOAT_EQ(display->deltaTime, 0.002f);
    // With a tenth of the gap closed per frame, the remainder after 200 more frames is far too
    // small to show, so the text gives the exact 20 ms, or 1 / 0.02 = 50 frames per second.
    App().AdvanceFrames(200, 0.02);
    EXPECT_EQ(display->GetText(), "20.0 ms (50 fps)");
}

TEST_F(TextViewsTest, CopyButtonPutsTheSourceTextOnTheClipboard) {
    auto* source = Engine::UIFactory::AddText(canvas, "Code", "ABC-123", 30.0f, Engine::Color::White());
    source->Owner().AddComponent<TextView>();
    Engine::Button* button = MakeButton("Copy");
    auto* copy = button->Owner().AddComponent<CopyTextToClipboardOnClick>();
    // The source is given as a scene object, and the text is taken from it at the click.
    copy->textSourceObj = &source->Owner();
    std::string copied;
    const auto copyCopied = copy->Copied().Subscribe([&](const std::string& text) { copied = text; });
    AdvanceFrames(1);
    ASSERT_TRUE(UITestDriver::Click("Canvas/Copy"));
    EXPECT_EQ(Platform::Clipboard::GetText(), "ABC-123");
    // The event carries the same text that went to the clipboard.
    EXPECT_EQ(copied, "ABC-123");
    EXPECT_THROW(copy->SetTextSource(nullptr), Engine::ArgumentNullException);
}

TEST_F(TextViewsTest, LinkButtonOpensItsContainersUrl) {
    Engine::Button* button = MakeButton("Privacy");
    auto* link = button->Owner().AddComponent<OpenLinkButton>();
    link->SetUrlContainer(std::make_shared<FixedUrl>("https://example.org/privacy"));
    AdvanceFrames(1);
    ASSERT_TRUE(UITestDriver::Click("Canvas/Privacy"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_THROW(link->SetUrlContainer(nullptr), Engine::ArgumentNullException);
}

// The button checks the scheme before it calls the opener, so a file address never reaches the
// recording list.
TEST_F(TextViewsTest, LinksWithOtherSchemesAreNotOpened) {
    Engine::Button* button = MakeButton("Bad");
    button->Owner().AddComponent<OpenLinkButton>()->SetUrlContainer(
        std::make_shared<FixedUrl>("file:///etc/passwd"));
    AdvanceFrames(1);
    UITestDriver::Click("Canvas/Bad");
    EXPECT_TRUE(opened.empty());
}

TEST_F(TextViewsTest, ContactMailWithoutInfoProviderHasTheGreetingOnly) {
    Engine::Button* button = MakeButton("Contact");
    auto* contact = button->Owner().AddComponent<ContactUsButton>();
    contact->SetUrlContainer(std::make_shared<FixedUrl>("mailto:help@example.org"));
    AdvanceFrames(1);
    ASSERT_TRUE(UITestDriver::Click("Canvas/Contact"));
    ASSERT_EQ(opened.size(), 1u);
    // The mail address is percent-encoded, so the product name must be encoded the same way before
    // it is compared.
    const std::string product = LinkOpening::EscapeDataString(Platform::AppInfo::ProductName());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // encoded end of it is a space and an opening bracket; what stands inside the brackets is not
    // compared.
    EXPECT_EQ(opened[0].rfind("mailto:help@example.org?subject=" + product + "%20%28", 0), 0u) << opened[0];
    EXPECT_NE(opened[0].find("%29%20-%20I%20have%20a%20problem&body=Hi%20"), std::string::npos);
    // Without a provider the whole debug section is left out, including its heading.
    EXPECT_EQ(opened[0].find("Debug%20informations"), std::string::npos);

    // Set after the first click on the same button: the provider is looked up each time the
    // address is built, not kept from the start.
    ContactUsButton::GetInfoFunc = [] {
        return std::optional(ContactUsButton::DebugInformation{{"User", "42"}});
    };
    // Decoded, the heading is followed by a new line and the version, which the button adds
    // itself, as the provider returns only the user.
    EXPECT_NE(contact->MailAddress().find(
                  "Debug%20informations%20%28please%20do%20not%20erase%29%3A%0AVersion%3A%20"),
              std::string::npos);
    // Each provided entry stands on a line of its own as \"User: 42\".
    EXPECT_NE(contact->MailAddress().find("%0AUser%3A%2042%0A"), std::string::npos);
}

TEST_F(TextViewsTest, HyperlinksOpenWebLinksAndNameUnknownAssets) {
    // The scheme is matched without regard to case, and the link is passed on exactly as written.
    HyperlinkOpener::OpenLink("HTTPS://example.org/terms");
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://example.org/terms"});
    try {
        // Anything that is not a web link is treated as the ID of a link asset. None has this ID,
        // so the call throws and nothing is opened.
        HyperlinkOpener::OpenLink("javascript:alert(1)");
        // Records the failure without leaving the test, so the final count is still checked.
        ADD_FAILURE() << "no failure";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(std::string(error.what()).rfind("No url found for link with ID \"javascript:alert(1)\"", 0),
                  0u);
    }
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TextViewsTest, RecordingButtonCleansTheScreen) {
    // SaveManager is static, so the test starts it afresh on a store in memory and resets it at
    // the end.
    SaveManager::ResetForTests();
    SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    AnalyticsManager::SetDebugIsActive(true);
    Engine::UIFactory::CreateObject("TesterBadge", canvas)->AddComponent<IsTesterWitness>();
    MakeButton("Rec")->Owner().AddComponent<RecButtonHandler>();
    AdvanceFrames(1);
    ASSERT_TRUE(UITestDriver::Click("Canvas/Rec"));
    // The removed objects are looked up only after another frame, by which time they must be gone.
    // The button removes itself as well as the tester badge.
    AdvanceFrames(1);
    EXPECT_FALSE(AnalyticsManager::DebugIsActive());
    EXPECT_FALSE(UITestDriver::Exists("Canvas/TesterBadge"));
    EXPECT_FALSE(UITestDriver::Exists("Canvas/Rec"));
    SaveManager::ResetForTests();
}

} // namespace
