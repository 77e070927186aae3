/*
 * Checks which news the player gets to see, in what order, in which language, and when they are
 * pushed as popups. Tests load JSON entries into the NewsManager, move the fixture's clock, level
 * or remote values, and read the resulting list and counts. A presenter double replaces the popup
 * and records the ids it was given. Read and collected marks feed back into counting, sorting and
 * pushing, so many tests check the same list before and after a mark.
 */
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/localization/LocalizedDate.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "game/news/NewsFeatures.h"
#include "platform/localization/LocalizationService.h"
#include "tests/game/news/FakeNewsPopupPresenter.h"
#include "tests/game/news/NewsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Engine::LogLevel;
using Quorvanel::Common::SaveManager;
using Conditions = std::optional<std::vector<std::string>>;

// The XP multiplier on and the collective events unlocked, with the player in the spring edition only.
class SpringEventFeatures final : public NewsFeatures {
public:
    bool XpMultiplierAvailable() override { return true; }
    bool EventsEnabledAndUnlocked() override { return true; }
    bool HasJoinedEvent(const std::string& eventId) override { return eventId == "spring-2026"; }
};

class NewsManagerTest : public NewsFixture {
protected:
    // A fixed date before the fixture's clock goes with the conditions, which leaves them to
    // decide the result.
    bool Valid(std::vector<std::string> conditions) {
        return NewsManager::AreDisplayConditionsValid(DateTime(2026, 1, 1),
                                                      Conditions(std::move(conditions)));
    }

    // The manager is initialized before the state is forced, so the given date is the one the
    // conditions compare with.
    static void FirstPlayedOn(DateTime date) {
        Quorvanel::Common::UserLifeCycle lifeCycle;
        lifeCycle.firstPlayedDateTime = date;
        Quorvanel::Common::CurrentUserLifeCycleManager::Initialize();
        Quorvanel::Common::CurrentUserLifeCycleManager::ForceState(lifeCycle);
    }

    static std::vector<std::string> SortedIds() {
        std::vector<std::string> ids;
        for (const auto& news : NewsManager::SortedNewsConfig())
            ids.push_back(news.id);
        return ids;
    }
};

TEST_F(NewsManagerTest, LevelConditionsHoldFromTheirLevelAndUnreadableLevelsAreIgnored) {
    SetLevel(5);
    // The level is a lower bound: level 5 meets level_5 and level 4 does not. Spaces around a
    // condition are ignored, and a level that is no number is logged but counts as met.
    EXPECT_TRUE(Valid({"level_5"}));
    SetLevel(4);
    EXPECT_FALSE(Valid({"level_5"}));
    EXPECT_TRUE(Valid({"  level_4 "}));
    EXPECT_TRUE(Valid({"level_x"}));
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Unable to parse the level of the following display condition : level_x"));
}

TEST_F(NewsManagerTest, FirstPlayedConditionsCompareTheDateAndFailOnABadOperatorOrForm) {
    FirstPlayedOn(DateTime(2024, 1, 1));
    EXPECT_TRUE(Valid({"firstPlayedDateTime>=2024-01-01"}));
    EXPECT_TRUE(Valid({"firstPlayedDateTime >= 2024-01-01"}));
    // The first played date equals the date compared with, so >= holds and the strict > does not.
    EXPECT_FALSE(Valid({"firstPlayedDateTime>2024-01-01"}));
    EXPECT_TRUE(Valid({"firstPlayedDateTime<2024-01-02T00:00:00"}));

    // Without a comparison sign, the first dash of the date is taken for the operator, which is
    // why the log names "-". Unlike an unreadable level, a malformed date condition fails.
    EXPECT_FALSE(Valid({"firstPlayedDateTime 2024-01-01"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "Unsupported operator \"-\""));
    EXPECT_FALSE(Valid({"firstPlayedDateTime"}));
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Fail to parse condition operator and date from firstPlayedDateTime"));
    // Operator and form are fine here, but month 13 does not exist, so the failure comes from
    // reading the date.
    EXPECT_FALSE(Valid({"firstPlayedDateTime>=2024-13-45"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "Unable to parse the date from 2024-13-45"));
}

TEST_F(NewsManagerTest, RemoteBoolsFeaturesAndUnknownFormsFollowTheirRules) {
    EXPECT_TRUE(Valid({"remoteBool_shownFlag"}));
    // A key missing from the remote configuration counts as off and is logged, unlike an unknown
    // condition form, which counts as met.
    EXPECT_FALSE(Valid({"remoteBool_noSuchKeyAnywhere"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "\"noSuchKeyAnywhere\" does not exist in the remote configuration"));

    // Unsupported names and forms are logged and count as met.
    EXPECT_TRUE(Valid({"feature_teleport", "weather_sunny"}));
    EXPECT_TRUE(Logged(LogLevel::Error, "The feature \"feature_teleport\" is not supported"));
    EXPECT_TRUE(Logged(LogLevel::Error, "The \"weather_sunny\" display condition is not supported"));

    // Features that are not there yet answer off.
    EXPECT_FALSE(Valid({"feature_xpMultiplier"}));
    EXPECT_FALSE(Valid({"event_spring-2026"}));
    // From here on the feature answers come from the filled slot, so the two conditions that just
    // failed now hold.
    Quorvanel::Common::Slot<NewsFeatures>::Fill(std::make_shared<SpringEventFeatures>());
    EXPECT_TRUE(Valid({"feature_xpMultiplier"}));
    EXPECT_TRUE(Valid({"event_spring-2026"}));
    // The event id must match as a whole; the beginning of spring-2026 is not enough.
    EXPECT_FALSE(Valid({"event_spring"}));
    EXPECT_FALSE(Valid({"event_spring"}));

    // A failing condition stops the evaluation; an overlong one fails on its own.
    EXPECT_FALSE(Valid({"remoteBool_noSuchKeyAnywhere", "level_y"}));
    // The missing remote key already failed, so level_y was never parsed and left no error.
    EXPECT_FALSE(Logged(LogLevel::Error, "level_y"));
    // Trimmed, this would be a plain level_1 that holds. It fails because its 307 characters are
    // too many, spaces included.
    EXPECT_FALSE(Valid({"level_1" + std::string(300, ' ')}));
}

TEST_F(NewsManagerTest, AFutureNewsIsNeitherCountedNorPushedUntilItsDate) {
    auto future = NewsJson("future", "2026-06-02T09:00:00");
    future["pushToPlayer"] = true;
    Load({NewsJson("past"), future});
    EXPECT_EQ(NewsManager::AvailableNewsAmount(), 1);
    EXPECT_EQ(NewsManager::UnreadNewsAmount(), 1);

    std::vector<std::string> shown;
    // The double marks the news as read as it shows it, so what a later call pushes depends on the
    // read state.
    FakeNewsPopupPresenter::Install([&shown](const News& news) -> Engine::Task<void> {
        shown.push_back(news.id);
        NewsManager::MarkNewsAsRead(news.id);
        co_return;
    });
    Await(NewsManager::TryDisplayPushableNews());
    EXPECT_TRUE(shown.empty());

    // The clock stands exactly on the news date, which already counts as available. The other news
    // is available too but is not shown, as it does not ask to be pushed.
    now = DateTime(2026, 6, 2, 9, 0, 0);
    EXPECT_EQ(NewsManager::AvailableNewsAmount(), 2);
    Await(NewsManager::TryDisplayPushableNews());
    EXPECT_EQ(shown, std::vector<std::string>{"future"});
}

TEST_F(NewsManagerTest, AReadButUnclaimedGiftStaysUnreadAndSortsFirst) {
    auto gift = NewsJson("gift", "2026-03-01");
    gift["rewards"] = {"200_COIN"};
    Load({NewsJson("old", "2026-01-01"), gift, NewsJson("undated", "not a date"),
          NewsJson("mid", "2026-02-01")});

    NewsManager::MarkNewsAsRead("gift");
    NewsManager::MarkNewsAsRead("old");
    // Two of the four were marked as read, but the gift still counts as unread until it is
    // collected: undated, mid and gift make 3.
    EXPECT_EQ(NewsManager::UnreadNewsAmount(), 3);
    EXPECT_FALSE(NewsManager::IsNewsGiftCollected("gift"));
    // News not yet read lead, then the read one with its gift still open, then the read one
    // without. The undated entry stands before mid because an unreadable date becomes the smallest
    // date and earlier dates come first.
    EXPECT_EQ(SortedIds(), (std::vector<std::string>{"undated", "mid", "gift", "old"}));

    NewsManager::MarkNewsRewardAsCollected("gift");
    EXPECT_EQ(NewsManager::UnreadNewsAmount(), 2);
    // With its gift collected, the news is an ordinary read one and falls behind old, whose
    // January date is earlier than its March date.
    EXPECT_EQ(SortedIds(), (std::vector<std::string>{"undated", "mid", "old", "gift"}));
    // An id that left the list counts as a news without gift.
    EXPECT_TRUE(NewsManager::IsNewsGiftCollected("gone"));
}

TEST_F(NewsManagerTest, MarkingTwiceSavesAndNotifiesOnce) {
    Load({NewsJson("a")});
    int updates = 0;
    const auto subscription = NewsManager::OnNewsStateUpdated().Subscribe([&updates] { ++updates; });
    NewsManager::MarkNewsAsRead("a");
    // This copy is taken between the two marks, so finding the key in it shows that the first mark
    // was saved by itself.
    const auto saved = *persisted;
    NewsManager::MarkNewsAsRead("a");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(NewsManager::ReadedNewsIds(), std::vector<std::string>{"a"});
    EXPECT_EQ(saved.count(NewsManager::NEWS_READ_KEY), 1u) << "saved at once";
}

TEST_F(NewsManagerTest, FourPushableNewsShowThreeNowAndTheFourthLater) {
    std::vector<nlohmann::json> entries;
    for (const char* id : {"n1", "n2", "n3", "n4"}) {
        auto news = NewsJson(id);
        news["pushToPlayer"] = true;
        // The reward keeps each news pushable after the double has marked it as read; without it,
        // the second round would have only n4 left.
        news["rewards"] = {"100_COIN"};
        entries.push_back(news);
    }
    Load(entries);
    std::vector<std::string> shown;
    FakeNewsPopupPresenter::Install([&shown](const News& news) -> Engine::Task<void> {
        shown.push_back(news.id);
        NewsManager::MarkNewsAsRead(news.id);
        co_return;
    });
    Await(NewsManager::TryDisplayPushableNews());
    // One call shows at most three news, in list order here. In the next round n2 is collected and
    // drops out, so n1 and n3 come again and n4 moves up.
    EXPECT_EQ(shown, (std::vector<std::string>{"n1", "n2", "n3"}));

    // Unclaimed gifts are pushed again; a claimed one makes room for the fourth.
    shown.clear();
    NewsManager::MarkNewsRewardAsCollected("n2");
    Await(NewsManager::TryDisplayPushableNews());
    EXPECT_EQ(shown, (std::vector<std::string>{"n1", "n3", "n4"}));

    remote["newsEnabled"] = "false";
    // Changing the map alone has no effect; the values reach the remote configuration through this
    // call.
    ConfigureRemote();
    shown.clear();
    Await(NewsManager::TryDisplayPushableNews());
    EXPECT_TRUE(shown.empty());
}

TEST_F(NewsManagerTest, TextsFallBackToEnglishThenToAnEmptyTextWithAnError) {
    auto news = NewsJson("texts");
    news["descriptions"] = {{"fr", "Bonjour"}, {"en", "Hello"}};
    news["actionButtonLabels"] = {{"de", "Los"}};
    Load({news});
    auto& localization = Platform::LocalizationService::Instance();
    localization.SetCurrentLanguageCode("fr");
    // The same item is asked again after the language changes, so its texts are looked up at each
    // call and not fixed when the news are loaded.
    const auto& item = NewsManager::NewsList().front();
    EXPECT_EQ(item.LocalizedTitle(), "Title texts");
    EXPECT_EQ(item.LocalizedDescription(), "Bonjour");
    // The label exists in German only, so neither French nor the English fallback finds one and
    // the error is logged.
    EXPECT_EQ(item.LocalizedActionButtonLabel(), "");
    EXPECT_TRUE(Logged(LogLevel::Error, "No localised values found for news texts"));
    localization.SetCurrentLanguageCode("en");
    EXPECT_EQ(item.LocalizedDescription(), "Hello");
    EXPECT_EQ(item.LocalizedDate(), "1/1/26");
}

// Dates are read leniently in the device's culture and shown in the short date pattern of the language the
// game shows, in the culture's region when it speaks that language.
TEST_F(NewsManagerTest, DatesAreReadInTheDevicesCultureAndShownInTheGamesLanguage) {
    using Quorvanel::Common::LocalizedDate;
    struct Case {
        const char* culture;
        const char* language;
        const char* written;
        const char* shown;
    };
    // The region counts only when culture and language agree: en_GB with English gives 05/03/2026,
    // while fr_FR with English gives 3/5/26. Written forms such as "5 mars 2026" need the matching
    // culture to be read, and a text that cannot be read is shown as written.
    const std::vector<Case> cases{
        {"en_US", "en", "2026-03-05T10:00:00", "3/5/26"},
        {"en_US", "fr", "2026-03-05T10:00:00", "05/03/2026"},
        {"fr_FR", "en", "2026-03-05T10:00:00", "3/5/26"},
        {"en_GB", "en", "2026-03-05", "05/03/2026"},
        {"en_US", "de", "2026-03-05", "05.03.26"},
        {"en_US", "en", "March 5, 2026", "3/5/26"},
        {"fr_FR", "de", "5 mars 2026", "05.03.26"},
        {"de_DE", "zz", "2026-03-05", "05.03.26"}, // a language ICU has no data for writes in the culture's
        {"en_US", "en", "not a date", "not a date"}};
    for (const Case& c : cases) {
        LocalizedDate::SetCulture(c.culture);
        Platform::LocalizationService::Instance().SetCurrentLanguageCode(c.language);
        // Each case loads its news after setting the culture, because the written date is read in
        // that culture.
        Load({NewsJson("dated", c.written)});
        EXPECT_EQ(NewsManager::NewsList().front().LocalizedDate(), c.shown)
            << c.culture << " " << c.language << " " << c.written;
    }
    // The list still holds the last case, whose text is no date.
    EXPECT_EQ(NewsManager::NewsList().front().GetDateTime(), DateTime::MinValue()) << "an unreadable date";
}

TEST_F(NewsManagerTest, ABadEntryIsSkippedAndABadContentKeepsTheList) {
    // The number as id and the bare text are dropped one by one, so the entry at index 3 ends up
    // second in the list. The log counts by the position in the source, hence index 1 for the
    // first bad one.
    Load({NewsJson("good"), nlohmann::json{{"id", 12}}, nlohmann::json("text"), NewsJson("also")});
    ASSERT_EQ(NewsManager::NewsList().size(), 2u);
    EXPECT_EQ(NewsManager::NewsList()[1].id, "also");
    EXPECT_TRUE(Logged(LogLevel::Warning, "The news at index 1 cannot be read"));

    // An object in place of the list is refused as a whole with an exception, and the two news
    // loaded before stay.
    EXPECT_ANY_THROW(
        NewsManager::Instance().ParseConfigThenRegisterKey({"news", "https://x.example/2", "{}"}));
    EXPECT_ANY_THROW(NewsManager::Instance().ParseConfigThenRegisterKey({"news", "https://x.example/3", ""}));
    EXPECT_EQ(NewsManager::NewsList().size(), 2u);
}

TEST_F(NewsManagerTest, TheBuiltInNewsLoadWhenNewsAreEnabled) {
    // Nothing is loaded by the test itself, so whatever the list holds comes from this call. The
    // checks set a lower bound and leave room for more built-in news.
    Await(NewsManager::InitializeIfEnabled());
    EXPECT_GE(NewsManager::NewsList().size(), 2u);
    EXPECT_GE(NewsManager::AvailableNewsAmount(), 2);
}

TEST_F(NewsManagerTest, NoNewsLoadWhileNewsAreDisabled) {
    remote["newsEnabled"] = "false";
    // The switch must be off in the remote configuration before InitializeIfEnabled runs, since
    // that call decides whether anything is loaded.
    ConfigureRemote();
    Await(NewsManager::InitializeIfEnabled());
    EXPECT_TRUE(NewsManager::NewsList().empty());
    EXPECT_EQ(NewsManager::UnreadNewsAmount(), 0);
}

} // namespace
} // namespace ZoltoTest
