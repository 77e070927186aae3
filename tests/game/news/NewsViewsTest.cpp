#include "game/news/NewsViews.h"

#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/images/RemoteImageCache.h"
#include "framework/rewards/IRewardsManagerHandler.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/server/NetworkChecker.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/news/MailboxButton.h"
#include "game/news/MailboxPopup.h"
#include "game/news/NewsPopup.h"
#include "platform/UrlLauncher.h"
#include "tests/game/news/NewsFixture.h"
#include "tests/support/images/PngBytes.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Driver = Engine::Testing::UITestDriver;
using Engine::LogLevel;

// Coins as the game counts them; each reward popup stays open until the test lets it close.
class GiftRewards final : public Quorvanel::Common::IRewardsManagerHandler {
public:
    // Each entry joins the reward id and its source, as in "200_COIN news_gift", so one comparison
    // proves what was granted and why.
    std::vector<std::string> granted;
    // All calls share this one source: once it is completed, the task of a later reward is already
    // finished too.
    Engine::TaskCompletionSource<void> popupClosed;

    Quorvanel::Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "coin"}}};
    }
    Quorvanel::Common::Reward GiveReward(const Quorvanel::Common::Reward& reward,
                                         const std::string& source) override {
        granted.push_back(reward.Id() + " " + source);
        return reward;
    }
    Engine::Task<void> OpenRewardPopup(Quorvanel::Common::Reward, std::string, std::string, bool) override {
        return popupClosed.Task();
    }
    bool DoFastRewardAnim(const Quorvanel::Common::Reward&, glm::vec3) override { return false; }
};

// The path contains the "HomePage" object that AddMailboxButton creates, so the two names must
// change together.
const std::string BUTTON = "UIManager/HomePage/MailboxButton";
const std::string MAILBOX = "UIManager/MailboxPopup";
// Ends with a slash so that a row name can be appended directly. It must stay below MAILBOX,
// because globals in one file are initialised from top to bottom.
const std::string ROWS = MAILBOX + "/Panel/Rows/Content/";
const std::string POPUP = "UIManager/NewsPopup";

class NewsViewsTest : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        InitializeOnline();
        ConfigureRemote(); // the news switch and the gateway together
        // A fixed screen size gives taps at raw coordinates a stable meaning, such as the {20, 20}
        // used beside the chest box.
        Engine::Screen::SetSize(540, 960);
        Quorvanel::Common::UITemplates::RegisterDefaults();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        // The root has to exist before AddMailboxButton runs, since that method hangs its page
        // below it.
        Quorvanel::Common::UIManager::Initialize();
        NewsViews::Register();
        NewsViews::FillSeams();
        Quorvanel::Common::RewardsManager::Instance().Initialize(rewards);
        Platform::UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // A news without gift, one with a gift and one of next year.
    static void LoadThreeNews() {
        Load({NewsJson("plain", "2026-01-01T10:00:00"), Gift("gift", "2026-01-02T10:00:00"),
              NewsJson("future", "2027-01-01T10:00:00")});
    }

    void TearDown() override {
        Platform::UrlLauncher::SetOpener({});
        NewsFixture::TearDown();
    }

    static nlohmann::json Gift(const std::string& id, const std::string& date) {
        auto news = NewsJson(id, date);
        // The braces build a JSON array with one string, not a plain string. The double braces on
        // the next line build an object that maps "en" to its label.
        news["rewards"] = {"200_COIN"};
        news["actionButtonLabels"] = {{"en", "Collect"}};
        return news;
    }

    MailboxButton* AddMailboxButton() {
        Engine::SceneObject* page =
            Engine::UIFactory::CreateStretched("HomePage", &Quorvanel::Common::UIManager::Root()->Owner());
        auto* button = MailboxButton::AddTo(page);
        Frames();
        return button;
    }

    void Frames(double seconds = 1.0) {
        // Requests are drained on both sides of the time step: first so that pending answers reach
        // the views before time moves, then again for requests that the elapsed time has started.
        PumpHttpUntilIdle();
        Engine::Application::Instance().AdvanceSeconds(seconds);
        PumpHttpUntilIdle();
    }

    bool Tap(const std::string& path) {
        // The frames run even when the click hits nothing. The result only tells whether something
        // was tapped, so callers that depend on the tap assert it.
        const bool tapped = Driver::Click(path);
        Frames();
        return tapped;
    }

    // Gives null when no popup is in the scene. Tests that use the result directly rely on having
    // just opened one.
    static NewsPopup* OpenPopup() {
        Engine::SceneObject* object = Driver::Find(POPUP);
        return object != nullptr ? object->GetComponent<NewsPopup>() : nullptr;
    }

    // Shared with the rewards manager in SetUp, while the test keeps its own pointer to read the
    // grants and to release the reward popup.
    std::shared_ptr<GiftRewards> rewards = std::make_shared<GiftRewards>();
    std::vector<std::string> opened;
};

TEST_F(NewsViewsTest, TheMailboxListsTheNewsNewFirstAndClosingOneWithoutGiftLowersTheBadge) {
    LoadThreeNews();
    AddMailboxButton();
    // The plain and the gift news count. The one dated 2027 lies ahead of the fixture's clock and
    // is left out.
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "2");
    ASSERT_TRUE(Tap(BUTTON));
    ASSERT_TRUE(Driver::IsActive(MAILBOX));
    // Both news are still new here, and the plain one of 1 January stands above the gift one of 2
    // January.
    EXPECT_EQ(Driver::TextOf(ROWS + "News0/Texts/Title/Text"), "Title plain");
    EXPECT_EQ(Driver::TextOf(ROWS + "News1/Texts/Title/Text"), "Title gift");
    EXPECT_FALSE(Driver::Exists(ROWS + "News2")); // the future news
    EXPECT_TRUE(Driver::IsActive(ROWS + "News0/Badge"));

    ASSERT_TRUE(Tap(ROWS + "News0"));
    ASSERT_TRUE(Driver::IsActive(POPUP));
    EXPECT_EQ(Driver::TextOf(POPUP + "/Panel/Title/Text"), "Title plain");
    EXPECT_EQ(Driver::TextOf(POPUP + "/Panel/DateAndAuthor/Text"), "1/1/26"); // no author
    EXPECT_FALSE(Driver::IsActive(POPUP + "/Panel/ScrollBar"));               // no description
    EXPECT_FALSE(Driver::IsActive(POPUP + "/Panel/ContactButton"));
    EXPECT_FALSE(Driver::IsActive(POPUP + "/Panel/GiftChest"));
    ASSERT_TRUE(Tap(POPUP + "/Panel/CloseButton"));
    EXPECT_FALSE(Driver::Exists(POPUP));
    // The rows keep their places while the mailbox stays open: row 0 is still the plain news, now
    // without its badge, and row 1 is still the gift.
    EXPECT_FALSE(Driver::IsActive(ROWS + "News0/Badge"));
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "1");

    // Opening the gift news marks it read but keeps it new until its gift is claimed.
    ASSERT_TRUE(Tap(ROWS + "News1"));
    ASSERT_TRUE(Tap(POPUP + "/Panel/CloseButton"));
    EXPECT_TRUE(Driver::IsActive(ROWS + "News1/Badge"));
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "1");
    ASSERT_TRUE(Tap(MAILBOX + "/Panel/CloseButton"));
    EXPECT_FALSE(Driver::Exists(MAILBOX));
    EXPECT_TRUE(Tap(BUTTON)); // interactive again
    EXPECT_TRUE(Driver::IsActive(MAILBOX));
}

TEST_F(NewsViewsTest, AGiftIsGrantedOnceEvenWhenItsPopupIsKilledWhileTheGiftShows) {
    LoadThreeNews();
    AddMailboxButton();
    ASSERT_TRUE(Tap(BUTTON));
    ASSERT_TRUE(Tap(ROWS + "News1"));
    EXPECT_TRUE(OpenPopup()->chest->IsTopShown());
    ASSERT_TRUE(Tap(POPUP + "/Panel/ActionButton"));
    // The grant happens on the tap itself, while the task of the reward popup is still pending.
    EXPECT_EQ(rewards->granted, std::vector<std::string>{"200_COIN news_gift"});
    EXPECT_TRUE(NewsManager::IsNewsGiftCollected("gift"));
    EXPECT_EQ(persisted->count(NewsManager::NEWS_REWARD_COLLECTED_KEY), 1u) << "saved before the display";

    Quorvanel::Common::UIManager::CloseAllPopups(); // killed while the reward shows
    Frames();
    EXPECT_FALSE(Driver::Exists(POPUP));
    // The count fell from 2 to 1, so the claimed gift is no longer new although its popup never
    // finished its own closing.
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "1");
    // CloseAllPopups took the mailbox away as well, so it has to be opened again to reach the row.
    ASSERT_TRUE(Tap(BUTTON));
    ASSERT_TRUE(Tap(ROWS + "News1"));
    EXPECT_EQ(Driver::TextOf(POPUP + "/Panel/Title/Text"), "Title gift");
    NewsPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The reopened popup must show the claimed state in three places: chest, button and shine.
    EXPECT_FALSE(popup->chest->IsTopShown());
    EXPECT_FALSE(popup->actionButton->Interactable());
    EXPECT_FALSE(popup->actionShine->IsPlaying());
    // The result is ignored because the button is no longer interactable. What matters is the
    // grant count below.
    Tap(POPUP + "/Panel/ActionButton");
    // Lets the first claim continue after its popup is gone. That late continuation must not grant
    // the gift a second time.
    rewards->popupClosed.TrySetResult();
    Frames();
    EXPECT_EQ(rewards->granted.size(), 1u);
}

TEST_F(NewsViewsTest, ClaimingAGiftClosesThePopupOnceTheGiftHasShown) {
    LoadThreeNews();
    // Shown directly and not through the mailbox, so the test holds the task and can see when the
    // popup answers. FindNews is dereferenced unchecked, so the news must be loaded first.
    auto result = NewsPopup::Show(*NewsManager::FindNews("gift"));
    Frames();
    ASSERT_TRUE(Tap(POPUP + "/Panel/GiftChest/Button"));
    EXPECT_EQ(Driver::TextOf("UIManager/ChestInfoPopup/Box/Rewards/Reward/Amount"), "+200 Coins");
    ASSERT_TRUE(Driver::ClickAt({20, 20})); // the box closes on a tap beside it
    // Gives the box longer than the usual second to close, because the next tap aims at the popup
    // behind it.
    Frames(2);
    ASSERT_TRUE(Tap(POPUP + "/Panel/ActionButton"));
    EXPECT_FALSE(result.IsCompleted()); // the reward still shows
    rewards->popupClosed.TrySetResult();
    Frames();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), NewsPopup::Result::Close);
    EXPECT_EQ(NewsManager::UnreadNewsAmount(), 1);
}

TEST_F(NewsViewsTest, ANewsThatRedirectsClosesTheMailboxAndKeepsItsGift) {
    // This news carries both a gift and a redirection. The redirection wins: the button opens the
    // address and leaves the gift unclaimed.
    auto news = Gift("shop", "2026-01-03T10:00:00");
    news["redirectionConfig"] = {
        {"screen", "Webpage"}, {"page", 0}, {"element", "https://zolto.example/sale"}};
    news["author"] = "Ada";
    Load({news});
    AddMailboxButton();
    ASSERT_TRUE(Tap(BUTTON));
    ASSERT_TRUE(Tap(ROWS + "News0"));
    // The month comes first and has no leading zero: 2026-01-03 is shown as 1/3/26.
    EXPECT_EQ(Driver::TextOf(POPUP + "/Panel/DateAndAuthor/Text"), "1/3/26, by Ada");
    ASSERT_TRUE(Tap(POPUP + "/Panel/ActionButton"));
    EXPECT_FALSE(Driver::Exists(POPUP));
    EXPECT_FALSE(Driver::Exists(MAILBOX));
    EXPECT_EQ(opened, std::vector<std::string>{"https://zolto.example/sale"});
    EXPECT_TRUE(rewards->granted.empty());
    EXPECT_FALSE(NewsManager::IsNewsGiftCollected("shop"));
}

TEST_F(NewsViewsTest, ThePopupAnswersCloseWhenDestroyedAndTheButtonHidesWithoutNews) {
    LoadThreeNews();
    auto result = NewsPopup::Show(*NewsManager::FindNews("plain"));
    Frames();
    // Destroying the object bypasses the close button. The popup must still complete its task, or
    // whoever awaits it would wait forever.
    Engine::SceneObject::DestroyImmediate(&OpenPopup()->Owner());
    Frames();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), NewsPopup::Result::Close);

    // Replaces the three earlier news with a single one that is not yet due, so the button has
    // nothing to show and hides.
    Load({NewsJson("soon", "2026-06-02T10:00:00")});
    auto* button = AddMailboxButton();
    EXPECT_FALSE(Driver::IsActive(BUTTON));
    // Two days take the clock past 2 June, 10:00. Refresh is then called directly, so the check
    // does not depend on when the button would update by itself.
    now = now.AddDays(2);
    button->Refresh();
    EXPECT_TRUE(Driver::IsActive(BUTTON));
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "1");
}

TEST_F(NewsViewsTest, APopupDestroyedWhileItsLikesAreReadLogsTheCancellation) {
    LoadThreeNews();
    gateway.SetNewsLikes("plain", 4, false);
    // The hold must be in place before the popup opens, or the likes could be answered before the
    // popup is destroyed.
    const auto held = gateway.HoldBatches();
    auto result = NewsPopup::Show(*NewsManager::FindNews("plain"));
    // Frames is avoided here because it pumps the requests until idle, while this test needs the
    // one for the likes to stay unanswered.
    Engine::Application::Instance().AdvanceSeconds(1); // opened: the likes are asked for
    ASSERT_EQ(OpenPopup()->likes->NewsId(), "plain");
    Engine::SceneObject::DestroyImmediate(&OpenPopup()->Owner());
    held->Open();
    PumpHttpUntilIdle();
    PumpHttpUntilIdle();
    EXPECT_TRUE(Logged(LogLevel::Info, "Task has been cancelled"));
    EXPECT_EQ(Await(NewsManager::GetNewsLike("plain"))->count, 4); // the answer was still cached
}

TEST_F(NewsViewsTest, AnImageThatCannotBeHadLeavesThePlaceholderAndAWarning) {
    auto news = NewsJson("pictured");
    // Nothing normally listens on loopback port 1, so the download fails without leaving the
    // machine.
    news["imageUrl"] = "https://127.0.0.1:1/banner.png";
    Load({news});
    auto result = NewsPopup::Show(*NewsManager::FindNews("pictured"));
    Frames();
    // Waits for the state and not for a fixed time, since the moment at which a connection fails
    // can vary. The popup must stay open meanwhile, because the condition dereferences it on each
    // try.
    PumpHttpUntil([] { return !OpenPopup()->banner->IsLoading(); });
    EXPECT_TRUE(OpenPopup()->banner->IsShowingFailure());
    EXPECT_TRUE(Driver::IsActive(POPUP + "/Panel/NewsBanner/Failure"));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "Fail to load an image of pictured with the localized url : "
                       "https://127.0.0.1:1/banner.png. Action : Check the url in the config"));
}

TEST_F(NewsViewsTest, OfflineTheImageWaitsForTheNetworkThenShows) {
    using Quorvanel::Common::NetworkChecker;
    // The test server speaks plain http on the loopback address, which the image cache has to be
    // told to accept.
    Quorvanel::Common::RemoteImageCache::SetLoopbackHttpAllowed(true);
    bool up = false;
    const std::string png = PngBytes(60, 40);
    // The handler reads the flag by reference, so setting it later changes the answer from 503 to
    // the picture without registering a new route.
    server.Get("/banner.png", [&](const httplib::Request&, httplib::Response& response) {
        response.status = up ? 200 : 503;
        response.set_content(up ? png : "down", "image/png");
    });
    // Keeps the working probe address so that the connection can be brought back below.
    const std::string probe = NetworkChecker::Url();
    // No route answers this path, so the check reports offline while the server itself still runs.
    NetworkChecker::SetUrl(server.Url("/nowhere"));
    Await(NetworkChecker::UpdateIsConnectedState());
    ASSERT_FALSE(NetworkChecker::IsConnected());
    auto news = NewsJson("pictured");
    news["imageUrl"] = server.Url("/banner.png");
    Load({news});
    auto result = NewsPopup::Show(*NewsManager::FindNews("pictured"));
    Frames();
    NewsBanner* banner = OpenPopup()->banner.Get();
    // Being offline counts as waiting and not as a failure: the banner keeps loading and shows no
    // placeholder.
    EXPECT_TRUE(banner->IsLoading());
    EXPECT_FALSE(banner->IsShowingFailure());

    // The picture is made available before the network returns, because the banner may ask again
    // as soon as it is back and would otherwise meet the 503.
    up = true;
    NetworkChecker::SetUrl(probe);
    Await(NetworkChecker::UpdateIsConnectedState());
    PumpHttpUntil([&] { return banner->IsShowingImage(); });
    EXPECT_TRUE(banner->IsShowingImage());
    EXPECT_FALSE(banner->IsLoading());
    EXPECT_FALSE(Logged(LogLevel::Warning, "Fail to load an image"));
}

TEST_F(NewsViewsTest, TheBuiltInNewsShowInTheMailbox) {
    Await(NewsManager::InitializeIfEnabled());
    // Asserted, because the steps below open a row that would not exist without any news.
    ASSERT_GE(NewsManager::AvailableNewsAmount(), 2);
    AddMailboxButton();
    EXPECT_EQ(Driver::TextOf(BUTTON + "/Badge/Count"), "2");
    DrawPhoneFrame("mailbox-button");
    ASSERT_TRUE(Tap(BUTTON));
    EXPECT_EQ(Driver::TextOf(ROWS + "News0/Texts/Title/Text"), "Welcome to Zolto!");
    DrawPhoneFrame("mailbox");
    ASSERT_TRUE(Tap(ROWS + "News0"));
    EXPECT_EQ(Driver::TextOf(POPUP + "/Panel/ActionButton/Text"), "Collect");
    EXPECT_TRUE(Driver::IsActive(POPUP + "/Panel/ScrollBar"));
    DrawPhoneFrame("news-popup");
    ASSERT_TRUE(Tap(POPUP + "/Panel/ActionButton"));
    // The source is "news_" plus the id of the news, here "welcome", as "news_gift" is in the gift
    // test.
    EXPECT_EQ(rewards->granted, std::vector<std::string>{"200_COIN news_welcome"});
}

} // namespace
} // namespace ZoltoTest
