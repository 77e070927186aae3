/*
 * These tests work the settings and profile popups through their real buttons and then look at the
 * result in remote values, sound volumes, the signed-in account, the recorded routes or the
 * current language. The fixture puts a scripted screen into the slot from which the popup learns
 * what lies beneath it, and a fake route that notes each target instead of changing screens. An
 * open helper adds the popup, starts its wait task, runs the clock for a second and hands back the
 * still pending task. A test then clicks, advances the clock again and checks that the task has
 * completed. Screen kind and remote values are set before the popup opens. The name cleaning cases
 * at the end call a plain function and need none of this.
 */
#include "engine/ui/Dropdown.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/sounds/SoundsManager.h"
#include "framework/tools/Slot.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/HomeScreenRoute.h"
#include "game/home/AvatarButtonHandler.h"
#include "game/home/DisplayName.h"
#include "game/home/PausePopup.h"
#include "game/home/PauseScreenContext.h"
#include "game/home/ProfileButtonHandler.h"
#include "game/home/ProfilePopup.h"
#include "game/offers/SubscriptionManagement.h"
#include "platform/UrlLauncher.h"
#include "platform/localization/LocalizationService.h"
#include "platform/store/Store.h"
#include "tests/game/app/FakeHomeScreenRoute.h"
#include "tests/game/app/ZoltoServerTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::CleanDisplayName;
using Quorvanel::Zolto::HomeScreenPage;
using Quorvanel::Zolto::HomeScreenTargetParams;
using Quorvanel::Zolto::PausePopup;
using Quorvanel::Zolto::PauseScreenContext;
using Quorvanel::Zolto::ProfilePopup;
using Quorvanel::Zolto::SubscriptionManagement;
using Kind = PauseScreenContext::ScreenKind;

// Both prefixes end in a slash so that a child name can be appended directly, giving for example
// "UIManager/PausePopup/Panel/HomeButton".
constexpr const char* PAUSE = "UIManager/PausePopup/Panel/";
constexpr const char* PROFILE = "UIManager/ProfilePopup/Panel/";

// The screen under the popup, as the test says it is.
class ScriptedScreen : public PauseScreenContext {
public:
    // A match is the default, so tests that never set this get a popup with the Home button; the
    // account, sound and subscription tests switch it to Home first.
    Kind kind = Kind::Match;
    bool homeActive = true;
    bool tournament = false;
    // Counts the calls to NoLongerChainingGames, so that a test can tell one call from none or
    // from a repeated one.
    int unchained = 0;

    ScreenKind CurrentScreenKind() const override { return kind; }
    // Being active is not enough: once a test sets another kind this is false whatever homeActive
    // says, so the two answers cannot contradict each other.
    bool HomeScreenActiveAndEnabled() const override { return kind == Kind::Home && homeActive; }
    bool MatchControllerPresent() const override { return kind == Kind::Match; }
    bool IsTournamentGameScreen() const override { return tournament; }
    void NoLongerChainingGames() override { ++unchained; }
};

// Shares one scripted screen and one route log between the test body and the popups it opens. The
// helpers return engine tasks, so a test can see both that a popup closed and with what result.
class SettingsPanelTest : public ZoltoServerTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // The order matters: the base fixture comes first, the screen size and UI root exist before
    // any popup, and both templates are registered before AddPopup asks for them by path. The
    // screen slot and the route are filled last, still ahead of going online.
    void SetUp() override {
        ZoltoServerTestFixture::SetUp();
        using namespace Quorvanel::Common;
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
        PausePopup::RegisterTemplate();
        ProfilePopup::RegisterTemplate();
        Quorvanel::Common::Slot<PauseScreenContext>::Fill(screen);
        // The target is appended and nothing is awaited, so the route adds no waiting of its own
        // to a press. The lambda keeps the fixture pointer and must not be called after the
        // fixture is gone. The bool argument is ignored.
        FakeHomeScreenRoute::Install([this](HomeScreenTargetParams target, bool) -> Engine::Task<void> {
            routes.push_back(target);
            co_return;
        });
        InitializeOnline();
    }

    // Writes both keys on each call, so leaving out the second argument switches VIP subscriptions
    // off again rather than keeping an earlier value. Remote values are text, hence "true" and
    // "false" instead of booleans.
    void Remote(bool thirdPartyLogin, bool vip = false) {
        Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"thirdPartyLoginEnabled", thirdPartyLogin ? "true" : "false"},
             {PausePopup::VIP_SUBSCRIPTION_ENABLED_KEY, vip ? "true" : "false"}}));
    }

    // The wait task is started before the clock moves, so a close during that second would not be
    // missed. Callers keep the returned task and check it after their click and a further advance.
    Engine::Task<bool> OpenPause() {
        auto* popup = Quorvanel::Common::UIManager::AddPopup<PausePopup>(PausePopup::TEMPLATE_PATH);
        auto closed = popup->OpenAndWaitClose();
        Engine::Application::Instance().AdvanceSeconds(1);
        return closed;
    }

    // Works like OpenPause, but the task also carries which way the popup was left, Avatar or
    // Continue.
    Engine::Task<ProfilePopup::Result> OpenProfile() {
        auto* popup = Quorvanel::Common::UIManager::AddPopup<ProfilePopup>(ProfilePopup::TEMPLATE_PATH);
        auto result = popup->OpenAndWaitResult();
        Engine::Application::Instance().AdvanceSeconds(1);
        return result;
    }

    // Takes the name of a child of the pause panel, not a full path.
    static bool Shown(const std::string& row) { return Driver::IsActive(std::string(PAUSE) + row); }
    // A user without a display name reads as an empty string, so comparisons need no separate
    // check for a missing value.
    static std::string LocalName() { return ZoltoServer::GetLocalUser().displayName.value_or(""); }

    // The slot and the test share this object, so changing its fields between two openings changes
    // what the next popup finds.
    std::shared_ptr<ScriptedScreen> screen = std::make_shared<ScriptedScreen>();
    // Targets in the order they were requested. An empty list proves that no press led to a route.
    std::vector<HomeScreenTargetParams> routes;
};

// Opens one popup for each screen kind and closes it with Continue, so that no popup is left over
// when the next kind is tried.
TEST_F(SettingsPanelTest, TheHomeButtonShowsOnlyAboveAMatch) {
    Remote(false);
    const struct {
        Kind kind;
        bool home;
    } cases[] = {{Kind::Home, false}, {Kind::Match, true}, {Kind::Tutorial, false}};
    for (const auto& c : cases) {
        // Set before opening, because the rows are checked as they stand once the popup has
        // opened.
        screen->kind = c.kind;
        auto closed = OpenPause();
        EXPECT_EQ(Shown("HomeButton"), c.home) << static_cast<int>(c.kind);
        EXPECT_TRUE(Shown("ContinueButton"));
        EXPECT_FALSE(Shown("RestoreIAPButton")) << "no store here asks for a restore button";
        ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "ContinueButton"));
        // Closing takes time on the engine clock, so the task is checked after this advance and
        // not right after the click.
        Engine::Application::Instance().AdvanceSeconds(1);
        EXPECT_TRUE(closed.IsCompleted());
    }
}

// Each switch owns one output. After the music press the volumes are -80 for music and still 0 for
// SFX; the sound press then lowers SFX, and a second music press brings music back to 0 while SFX
// is left alone.
TEST_F(SettingsPanelTest, TheSoundAndMusicSwitchesSilenceTheirOwnOutput) {
    using Quorvanel::Common::SoundOutput;
    using Quorvanel::Common::SoundsManager;
    screen->kind = Kind::Home;
    Remote(false);
    auto closed = OpenPause();
    // Both switches must start on, otherwise the first press would turn music on and the
    // expectations below would be reversed.
    EXPECT_TRUE(Driver::IsOn(std::string(PAUSE) + "SoundToggle"));
    EXPECT_TRUE(Driver::IsOn(std::string(PAUSE) + "MusicToggle"));
    ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "MusicToggle"));
    EXPECT_FALSE(Driver::IsOn(std::string(PAUSE) + "MusicToggle"));
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::Music), -80.0F);
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::SFX), 0.0F);
    ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "SoundToggle"));
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::SFX), -80.0F);
    ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "MusicToggle"));
    EXPECT_FLOAT_EQ(SoundsManager::Instance().GetVolume(SoundOutput::Music), 0.0F);
    ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "ContinueButton"));
    Engine::Application::Instance().AdvanceSeconds(1);
    EXPECT_TRUE(closed.IsCompleted());
}

// The sign-out row depends on the account alone, while the sign-in row needs both the remote
// switch and no signed-in account. With login disabled and a player signed in, the case {false,
// true, false, true} still offers sign-out, so turning the switch off does not lock anyone into an
// account.
TEST_F(SettingsPanelTest, TheAccountRowsFollowTheSignInStateAndTheSwitch) {
    screen->kind = Kind::Home;
    const struct {
        bool loginEnabled;
        bool signedIn;
        bool signInRow;
        bool signOutRow;
    } cases[] = {{false, false, false, false},
                 {true, false, true, false},
                 {false, true, false, true},
                 {true, true, false, true}};
    for (const auto& c : cases) {
        Remote(c.loginEnabled);
        // The second argument makes the user anonymous. An anonymous user counts as not signed in,
        // so the cases with signedIn false still have a user.
        auth->SignInAs("player-1", !c.signedIn);
        auto closed = OpenPause();
        EXPECT_EQ(Shown("SignInButton"), c.signInRow) << c.loginEnabled << c.signedIn;
        EXPECT_EQ(Shown("SignOutButton"), c.signOutRow) << c.loginEnabled << c.signedIn;
        // Leaves by the close button instead of Continue; either way the popup must be gone before
        // the next case opens its own.
        ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "CloseButton"));
        Engine::Application::Instance().AdvanceSeconds(1);
    }
}

// Checks the rows in the short time between the sign-out press and the closing of the popup. The
// clock is not advanced until these checks are done, so they see the still open view.
TEST_F(SettingsPanelTest, SigningOutWhileOpenHidesTheRowAndOnlyTheFirstPressCounts) {
    screen->kind = Kind::Home;
    Remote(true, true);
    auth->SignInAs("player-1", false);
    auto closed = OpenPause();
    // The second Remote argument turns the subscription rows on; of the two store rows only the
    // Google Play one is expected here.
    EXPECT_TRUE(Shown("ManageGooglePlaySubscriptionsButton"));
    EXPECT_FALSE(Shown("ManageAppleStoreSubscriptionsButton"));
    ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "SignOutButton"));
    // Passes both when there is no user left and when an anonymous one has taken the account's
    // place, since either counts as signed out.
    EXPECT_FALSE(auth->user.has_value() && !auth->user->isAnonymous) << "signed out";
    EXPECT_FALSE(Shown("SignOutButton")) << "the view follows the account";
    EXPECT_TRUE(Shown("SignInButton"));
    (void)Driver::Click(std::string(PAUSE) + "HomeButton");
    // The sign-out press has already started the close, and this second lets it finish. The empty
    // route list below shows that the later press was not acted on.
    Engine::Application::Instance().AdvanceSeconds(1);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(routes.empty()) << "a second press does nothing";
}

// The page a phone build sets, else the desktop store's own from its settings (they ship one).
TEST_F(SettingsPanelTest, ManageSubscriptionsOpensTheStoresSubscriptionPage) {
    // On Home the popup has no Home button, but the subscription row does not depend on that.
    screen->kind = Kind::Home;
    Remote(false, true);
    std::vector<std::string> opened;
    // Replaces the real launcher so that no browser opens. Returning true reports the page as
    // opened.
    Platform::UrlLauncher::SetOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Platform::IStore::SetCurrent(nullptr);
    for (const std::string& page :
         {std::string("https://store.example/account/subscriptions"), std::string()}) {
        SubscriptionManagement::SetStorePageAddress(page);
        auto closed = OpenPause();
        ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "ManageGooglePlaySubscriptionsButton"));
        // The popups are closed from outside, so each pass begins with a fresh one whatever the
        // subscription button itself does to the popup.
        Quorvanel::Common::UIManager::CloseAllPopups();
        Engine::Application::Instance().AdvanceSeconds(1);
    }
    // The order is checked along with the addresses: the page that was set comes first, the one
    // from the store's settings second.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/account/subscriptions",
                                                "https://store.quorvanel.example/account/subscriptions"}));
    // The opener holds a reference to the local vector, so it has to be removed before the test
    // returns; a later call would write to a destroyed object.
    Platform::UrlLauncher::SetOpener({});
}

// The screen kind stays at its default, a match, so the Home button is present in both passes and
// only the tournament flag differs.
TEST_F(SettingsPanelTest, HomeLeadsToTheTournamentPageFromATournamentMatchElseToTheMainPage) {
    Remote(false);
    for (const bool tournament : {false, true}) {
        screen->tournament = tournament;
        auto closed = OpenPause();
        ASSERT_TRUE(Driver::Click(std::string(PAUSE) + "HomeButton"));
        Engine::Application::Instance().AdvanceSeconds(1);
        EXPECT_TRUE(closed.IsCompleted());
    }
    // An assertion rather than an expectation, because the lines below index both entries and
    // would read past the end of a shorter list.
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0].page, HomeScreenPage::Main);
    EXPECT_EQ(routes[1].page, HomeScreenPage::Tournament);
    // Two Home presses lead to exactly one call, so a press does not always end the chaining of
    // games.
    EXPECT_EQ(screen->unchained, 1);
}

// Opens three popups in a row against the same user, so each part starts from the name the
// previous one left: "Ada" stays after the avatar button, becomes "Bea" by Continue, and survives
// a blank entry.
TEST_F(SettingsPanelTest, ATypedNameIsKeptByContinueOrSubmitButNotByTheAvatarButton) {
    // The flag is false before the first opening and true once a popup has been opened, so this
    // check has to come before OpenProfile.
    EXPECT_FALSE(ProfilePopup::HasBeenDisplayed());
    auto avatar = OpenProfile();
    EXPECT_TRUE(ProfilePopup::HasBeenDisplayed());
    EXPECT_EQ(Driver::TextOf(std::string(PROFILE) + "NameInput"), "Ada");
    ASSERT_TRUE(Driver::Type(std::string(PROFILE) + "NameInput", "Zed"));
    ASSERT_TRUE(Driver::Click(std::string(PROFILE) + "AvatarButton"));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(avatar.IsCompleted());
    // The result tells the caller which button was pressed; here it is what separates leaving for
    // the avatar from a plain Continue.
    EXPECT_EQ(avatar.Result(), ProfilePopup::Result::Avatar);
    EXPECT_EQ(LocalName(), "Ada") << "an unsubmitted name is not saved";

    auto next = OpenProfile();
    auto* input = Driver::Get(std::string(PROFILE) + "NameInput").GetComponent<Engine::InputField>();
    // The text is set on the field directly, control character included. Continue cleans it before
    // saving: \x01 is removed and the spaces at both ends are trimmed, so "  Bea\x01  " is kept as
    // "Bea".
    input->SetText("  Bea\x01  ");
    ASSERT_TRUE(Driver::Click(std::string(PROFILE) + "ContinueButton"));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_EQ(next.Result(), ProfilePopup::Result::Continue);
    EXPECT_EQ(LocalName(), "Bea");

    auto blank = OpenProfile();
    // Spaces alone leave nothing after trimming, and a name with nothing left must not overwrite
    // the stored one.
    Driver::Get(std::string(PROFILE) + "NameInput").GetComponent<Engine::InputField>()->SetText("   ");
    ASSERT_TRUE(Driver::Click(std::string(PROFILE) + "ContinueButton"));
    Engine::Application::Instance().AdvanceSeconds(1);
    EXPECT_EQ(LocalName(), "Bea") << "an empty name keeps the old one";
}

// The wait task has to finish even if the popup's object disappears, or its caller would wait
// forever. Since it then reports Continue, that result alone does not prove that a name was saved.
TEST_F(SettingsPanelTest, AProfilePopupDestroyedWithoutAPressCompletesAsContinueWithoutSaving) {
    auto result = OpenProfile();
    // Puts an unsaved name in the field, so that a save during destruction would show up as "Zed"
    // instead of "Ada".
    Driver::Get(std::string(PROFILE) + "NameInput").GetComponent<Engine::InputField>()->SetText("Zed");
    Engine::SceneObject::Destroy(Driver::Find("UIManager/ProfilePopup"));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), ProfilePopup::Result::Continue);
    EXPECT_EQ(LocalName(), "Ada");
}

// First picks a language the service has, then one that exists only as an entry in the dropdown,
// to show that the service and not the list decides what is valid.
TEST_F(SettingsPanelTest, TheLanguageChoiceSwitchesToAKnownLanguageOnly) {
    auto& service = Platform::LocalizationService::Instance();
    auto source = std::make_shared<Platform::LanguageSource>();
    // The first column is the key and each further column a language, with its code in brackets.
    // "French [fr]" is therefore listed as French and becomes the current code "fr" when chosen.
    source->ImportCsv("Key,English,French [fr]\nHello,Hello,Bonjour\n");
    service.AddSource(source);
    int changes = 0;
    // Counts change notices, so the test can tell a real switch from a choice that was turned
    // down. The subscription is held until the test ends.
    const auto changed = service.LanguageChanged().Subscribe([&] { ++changes; });
    auto closed = OpenPause();
    const std::string dropdown = std::string(PAUSE) + "LanguageDropdown";
    EXPECT_EQ(Driver::TextOf(dropdown + "/Label"), "English");
    DrawPhoneFrame("settings_language");

    ASSERT_TRUE(Driver::Click(dropdown));
    // List entries are named by zero-based position and text, so the second language is "Item 1:
    // French".
    ASSERT_TRUE(Driver::Click(dropdown + "/Dropdown List/Content/Item 1: French"));
    EXPECT_EQ(service.CurrentLanguageCode(), "fr");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Driver::TextOf(dropdown + "/Label"), "French");

    // an option the localization service does not know changes nothing
    Driver::Get(dropdown).GetComponent<Engine::Dropdown>()->AddOptions(std::vector<std::string>{"Klingon"});
    Engine::Application::Instance().AdvanceFrames(1); // the closed list goes
    // The extra option was added to the widget alone, so the list now offers something the service
    // cannot resolve.
    ASSERT_TRUE(Driver::Click(dropdown));
    ASSERT_TRUE(Driver::Click(dropdown + "/Dropdown List/Content/Item 2: Klingon"));
    EXPECT_EQ(service.CurrentLanguageCode(), "fr");
    EXPECT_EQ(changes, 1);
    // The label has to return to the language really in use, or the popup would show Klingon while
    // the game stays in French.
    EXPECT_EQ(Driver::TextOf(dropdown + "/Label"), "French");
}

// Ten languages are more than the list can show at once, so this covers what a short list cannot:
// where it opens, what it is clipped to and how it scrolls. It ends by choosing an entry that was
// out of view when the list opened.
TEST_F(SettingsPanelTest, TheLanguageListIsAScrollingPanelAboveContinueWithTheCurrentLanguageMarked) {
    auto& service = Platform::LocalizationService::Instance();
    auto source = std::make_shared<Platform::LanguageSource>();
    source->ImportCsv(
        "Key,English [en],French [fr],German [de],Spanish [es],Italian [it],Dutch [nl],"
        "Polish [pl],Portuguese [pt],Swedish [sv],Turkish [tr]\n"
        "Hello,Hello,Bonjour,Hallo,Hola,Ciao,Hoi,Cześć,Olá,Hej,Merhaba\n");
    service.AddSource(source);
    // Swedish is chosen before the popup opens, so the dropdown starts on an entry near the end
    // and has to scroll to reveal it.
    ASSERT_TRUE(Quorvanel::Common::LocalizationConfigManager::ChooseLanguage("sv"));
    auto closed = OpenPause();
    const std::string dropdown = std::string(PAUSE) + "LanguageDropdown";
    ASSERT_TRUE(Driver::Click(dropdown));
    Engine::Application::Instance().AdvanceFrames(2); // the scroll view settles where it opened
    const std::string list = dropdown + "/Dropdown List";
    DrawPhoneFrame("settings_language_list");

    // World rectangles let objects with different parents be compared. Y grows upwards here, so
    // "above Continue" means that the list's lower edge is at or over the button's upper edge.
    const auto rectOf = [](const std::string& path) {
        return Driver::Get(path).GetComponent<Engine::RectTransform>()->WorldRect();
    };
    const auto listRect = rectOf(list);
    const auto continueRect = rectOf(std::string(PAUSE) + "ContinueButton");
    const auto panelRect = rectOf("UIManager/PausePopup/Panel");
    // the list stays inside the panel and ends above Continue
    EXPECT_GE(listRect.yMin(), continueRect.yMax());
    EXPECT_GE(listRect.xMin(), panelRect.xMin());
    EXPECT_LE(listRect.xMax(), panelRect.xMax());
    // ten languages, six in view: the current one (Swedish, the ninth) is scrolled into view and marked
    const auto swedish = rectOf(list + "/Content/Item 8: Swedish");
    // Half a unit of slack on both edges absorbs rounding in the scroll position without letting a
    // clipped row pass.
    EXPECT_GE(swedish.yMin(), listRect.yMin() - 0.5f);
    EXPECT_LE(swedish.yMax(), listRect.yMax() + 0.5f);
    // The mark is an object of its own under the row, so its presence is tested by path; the row
    // of a language not in use has none.
    EXPECT_TRUE(Driver::Exists(list + "/Content/Item 8: Swedish/Selected Mark"));
    EXPECT_FALSE(Driver::Exists(list + "/Content/Item 0: English/Selected Mark"));
    // the first language has scrolled out of view, above the list's top
    EXPECT_GT(rectOf(list + "/Content/Item 0: English").center().y, listRect.yMax());
    // drag the list back to its top and choose English
    ASSERT_TRUE(Driver::Drag(list, {0, -800}));
    Engine::Application::Instance().AdvanceFrames(2);
    ASSERT_TRUE(Driver::Click(list + "/Content/Item 0: English"));
    EXPECT_EQ(service.CurrentLanguageCode(), "en");
    Engine::Application::Instance().AdvanceFrames(1); // the closed list goes
    // Closing removes the list object rather than hiding it, which is why existence is checked and
    // not visibility.
    EXPECT_FALSE(Driver::Exists(list));
}

TEST_F(SettingsPanelTest, TheAvatarButtonLeadsToThePlayersAvatarInTheCollection) {
    // The button is built by hand directly under the UI root, which gives it the path
    // "UIManager/Avatar" used by the click below.
    auto* button = Engine::UIFactory::CreateButton(&Quorvanel::Common::UIManager::Root()->Owner(), "Avatar",
                                                   "", Engine::Color::White(), Engine::Color::Black());
    Engine::UIFactory::PlaceCentered(button, {0, 0}, {200, 200});
    // The handler gets a weak reference to the button's own image, so it does not keep that image
    // alive.
    button->Owner().AddComponent<Quorvanel::Zolto::AvatarButtonHandler>()->avatar =
        Engine::WeakRef<Engine::Image>(button->Owner().GetComponent<Engine::Image>());
    // Gives the newly added component a frame before it is clicked.
    Engine::Application::Instance().AdvanceFrames(1);
    ASSERT_TRUE(Driver::Click("UIManager/Avatar"));
    Engine::Application::Instance().AdvanceSeconds(1);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].page, HomeScreenPage::Collection);
    // The avatar's ID doubles as the reward name to scroll to. A user without an avatar gives an
    // empty string on the expected side.
    EXPECT_EQ(routes[0].collectionPageParams.scrollToRewardName,
              ZoltoServer::GetLocalUser().avatarID.value_or(""));
}

// A plain TEST, since the cleaning needs no server, UI or user. Control characters vanish wherever
// they stand, so "A\tda\n" becomes "Ada", and a name with nothing left gives no value instead of
// an empty string.
TEST(DisplayNameTest, NamesAreTrimmedStrippedAndCapped) {
    // The literal with \xC2\x85 is split in two because a hex escape takes every hex digit that
    // follows, and "da" would be read as part of it.
    const struct {
        std::string typed;
        std::optional<std::string> kept;
    } cases[] = {
        {"  Ada  ", "Ada"},
        {"A\tda\n", "Ada"},
        {"A\xC2\x85"
         "da",
         "Ada"},
        {"\x7F\x1B", std::nullopt},
        {"", std::nullopt},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
        {"abcdefghijklmnopqrs tuv", "abcdefghijklmnopqrs"},
    };
    // Names that start with the byte C3 are cut to 2 characters, the others to 20. Three "é" are
    // six bytes and keep two letters, or four bytes, so the limit counts characters and never
    // splits one. In "abcdefghijklmnopqrs tuv" the 20th character is the space, which is trimmed
    // after the cut and leaves 19 letters.
    for (const auto& c : cases)
        EXPECT_EQ(CleanDisplayName(c.typed, c.typed.rfind("\xC3", 0) == 0 ? 2 : 20), c.kept) << c.typed;
}

} // namespace
} // namespace ZoltoTest
