#include "app/core/Starter.h"
#include "engine/core/ExternalJson.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/ConfigWithDownloadableContent.h"
#include "framework/missions/MissionController.h"
#include "framework/missions/MissionView.h"
#include "framework/missions/MissionsManager.h"
#include "framework/rateus/RateUs.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/timing/TimeSpan.h"
#include "framework/ui/UIManager.h"
#include "game/app/LocalNotifsSettings.h"
#include "game/app/NotifsManager.h"
#include "game/app/ZoltoServer.h"
#include "game/collection/views/BaseCollectionElementNotifView.h"
#include "game/events/EventsManager.h"
#include "game/home/XpBonusManager.h"
#include "game/home/screen/HomeInfoSlideshowManager.h"
#include "game/home/screen/HomeScreen.h"
#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeaderboardsManager.h"
#include "game/leagues/LeaguesManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/ScoreRatingManager.h"
#include "game/matchflow/LeaderboardReward.h"
#include "game/missions/CompactMissionsContainer.h"
#include "game/offers/FlashOffersLoader.h"
#include "game/shop/FreeBoostersPopup.h"
#include "game/store/IAPLoader.h"
#include "game/tournament/TournamentBotPlanner.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/match/BestOpenBox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rapidcheck.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Json = nlohmann::json;

// What a number of the shipped remote defaults is written as: a JSON number, a duration text
// ("06:00:00") or a range text ("0.2-0.22").
enum class LeafKind { Number, Duration, Range };

// One number of the shipped defaults: the remote key, the path inside the key's JSON value (member
// names and list indices) and its kind.
struct Leaf {
    std::string key;
    std::vector<Json> path;
    LeafKind kind = LeafKind::Number;

    // "key/member/[]/member": the place the bounded reader names.
    std::string Place() const {
        std::string place = key;
        for (const Json& step : path)
            place += "/" + (step.is_string() ? step.get<std::string>() : std::string("[]"));
        return place;
    }
};

std::ostream& operator<<(std::ostream& out, const Leaf& leaf) { return out << leaf.Place(); }

std::string BuiltInAsset(const std::string& name) {
    const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
    return std::string(assets != nullptr ? assets : "assets") + "/StreamingAssets/" + name;
}

Common::ConfigWithDownloadableContent BuiltInConfig(const std::string& name) {
    std::ifstream file(BuiltInAsset(name));
    return Json::parse(file).get<Common::ConfigWithDownloadableContent>();
}

std::map<std::string, Json> ShippedDefaults() {
    std::ifstream file(BuiltInAsset("remoteConfigDefaults.json"));
    const Json parsed = Json::parse(file);
    std::map<std::string, Json> defaults;
    for (const auto& [key, value] : parsed.items())
        defaults[key] = value;
    return defaults;
}

bool IsDurationText(const std::string& text) {
    return text.find(':') != std::string::npos && Common::TimeSpan::TryParse(text).has_value();
}

bool IsRangeText(const std::string& text) {
    static const std::regex range(R"(^-?[0-9]+(\.[0-9]+)?-[0-9]+(\.[0-9]+)?$)");
    return std::regex_match(text, range);
}

void CollectLeaves(const std::string& key, const Json& value, std::vector<Json>& path,
                   std::vector<Leaf>& out) {
    if (value.is_number()) {
        out.push_back({key, path, LeafKind::Number});
    } else if (value.is_string()) {
        const auto text = value.get<std::string>();
        if (IsDurationText(text))
            out.push_back({key, path, LeafKind::Duration});
        else if (IsRangeText(text))
            out.push_back({key, path, LeafKind::Range});
    } else if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            path.emplace_back(name);
            CollectLeaves(key, member, path, out);
            path.pop_back();
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            path.emplace_back(index);
            CollectLeaves(key, value[index], path, out);
            path.pop_back();
        }
    }
}

// Every number of every key, inside the JSON text of the keys that hold one.
std::vector<Leaf> Leaves(const std::map<std::string, Json>& defaults) {
    std::vector<Leaf> leaves;
    for (const auto& [key, value] : defaults) {
        std::vector<Json> path;
        if (value.is_number()) {
            CollectLeaves(key, value, path, leaves);
            continue;
        }
        if (!value.is_string())
            continue;
        const Json inner = Engine::ParseExternalJsonOrDiscarded(value.get<std::string>());
        if (!inner.is_discarded())
            CollectLeaves(key, inner, path, leaves);
    }
    return leaves;
}

// The value as the remote service stores it: a text as it is, anything else as its JSON.
std::string StoredText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::map<std::string, std::string> StoredTexts(const std::map<std::string, Json>& defaults) {
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults)
        texts[key] = value.is_boolean() ? (value.get<bool>() ? "true" : "false") : StoredText(value);
    return texts;
}

// The stored texts with the leaf's value replaced.
void Replace(std::map<std::string, std::string>& texts, const Leaf& leaf, const Json& value) {
    if (leaf.path.empty()) {
        texts[leaf.key] = StoredText(value);
        return;
    }
    Json inner = Json::parse(texts.at(leaf.key));
    Json* at = &inner;
    for (const Json& step : leaf.path)
        at = step.is_string() ? &(*at)[step.get<std::string>()] : &(*at)[step.get<std::size_t>()];
    *at = value;
    texts[leaf.key] = inner.dump();
}

// The hostile values every leaf of a kind is tried with: below any minimum, above any maximum, the
// type's extremes, a negative, a fraction, a text and other kinds.
std::vector<Json> FixedHostileValues(LeafKind kind) {
    switch (kind) {
        case LeafKind::Number:
            return {-1,
                    0,
                    std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(),
                    std::numeric_limits<std::int64_t>::max(),
                    std::numeric_limits<std::uint64_t>::max(),
                    3000000000LL,
                    100000000,
                    1e300,
                    -1e300,
                    2.5,
                    -0.5,
                    "text",
                    true};
        case LeafKind::Duration:
            return {"4000000.00:00:00",
                    "-4000000.00:00:00",
                    "10675199.02:48:05",
                    "-1.00:00:00",
                    "00:00:00",
                    "25:99:99",
                    "text",
                    12};
        case LeafKind::Range:
            return {"0.2-100000000", "-100000000-5", "1e30-1e31", "5", "x-y", "-0.5-1.5", 3};
    }
    return {};
}

rc::Gen<Json> HostileValue(LeafKind kind) {
    const auto fixed = rc::gen::elementOf(FixedHostileValues(kind));
    switch (kind) {
        case LeafKind::Number:
            return rc::gen::oneOf(
                fixed,
                rc::gen::map(rc::gen::arbitrary<std::int64_t>(), [](std::int64_t n) { return Json(n); }),
                rc::gen::map(rc::gen::arbitrary<double>(),
                             [](double d) { return std::isfinite(d) ? Json(d) : Json(1e308); }));
        case LeafKind::Duration:
            return rc::gen::oneOf(fixed,
                                  rc::gen::map(rc::gen::arbitrary<std::int32_t>(), [](std::int32_t days) {
                                      return Json(std::to_string(days) + ".00:00:00");
                                  }));
        case LeafKind::Range:
            return rc::gen::oneOf(fixed, rc::gen::map(rc::gen::pair(rc::gen::arbitrary<std::int32_t>(),
                                                                    rc::gen::arbitrary<std::int32_t>()),
                                                      [](std::pair<std::int32_t, std::int32_t> ends) {
                                                          return Json(std::to_string(ends.first) + "-" +
                                                                      std::to_string(ends.second));
                                                      }));
    }
    return fixed;
}

// The place the reader names for a leaf: the leaf itself, a list of values read whole, or one entry of
// a map of values.
bool ReadThroughTheBoundedReader(const Leaf& leaf) {
    const auto& read = Common::BoundedReader::ReadPlaces();
    const std::string place = leaf.Place();
    if (read.contains(place))
        return true;
    if (place.ends_with("/[]") && read.contains(place.substr(0, place.size() - 3)))
        return true;
    const auto slash = place.rfind('/');
    return slash != std::string::npos && read.contains(place.substr(0, slash) + "/*");
}

class RemoteValuesWalkTest : public FirstScreenTest {
protected:
    void SetRemote(std::map<std::string, std::string> texts) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(std::move(texts)));
    }

    // The features' reads of remote numbers, each with the queries that use what it read, by the keys
    // they read (a key ending in "*" names every key it begins); none may fail.
    struct Reader {
        std::vector<std::string> keys;
        std::function<void(RemoteValuesWalkTest&)> read;
    };
    static const std::vector<Reader>& Readers() {
        static const std::vector<Reader> readers{
            {{"tournament*"},
             [](RemoteValuesWalkTest&) {
                 const Common::DateTime now = Common::DateTimeNowProvider::GetNow()();
                 TournamentSettings tournament = TournamentSettings::FromRemoteConfig();
                 tournament.Validate();
                 for (const auto type : TOURNAMENT_ROUND_TYPES) {
                     if (const auto* round = tournament.TryGetRoundSettings(type))
                         (void)TournamentBotPlanner::GenerateBotPlayTime(tournament.MatchDuration, now,
                                                                         *round);
                 }
                 (void)(now + tournament.StartTimeSettings.DelayFromLastEnd);
                 (void)(now - tournament.SkipTimerRules.Interval);
             }},
            {{"missionsSettings"},
             [](RemoteValuesWalkTest&) {
                 auto& missions = Common::MissionsManager::Instance();
                 (void)missions.AreMissionsAvailable();
                 missions.UpdateMissions();
                 for (const auto& mission : missions.VisibleMissionControllers()) {
                     EXPECT_GE(mission->GetValueToReach(), 1);
                     (void)mission->GetReward();
                 }
             }},
            {{"eventsConfig", "daysBeforeAnnounceIncomingEvents"},
             [](RemoteValuesWalkTest& test) {
                 test.RunToCompletion(EventsManager::LoadStep());
                 (void)EventsManager::CurrentEventId();
                 (void)EventsManager::IncomingEventId();
                 (void)EventsManager::DaysBeforeAnnounceIncomingEvents();
             }},
            {{"xpMultiplier*"},
             [](RemoteValuesWalkTest&) {
                 XpBonusManager::ResetForTests();
                 XpBonusManager::Initialize();
                 (void)XpBonusManager::GetRandomBonus();
                 XpBonusManager::RecalculateOdds(XpBonusManager::GetHighestBonus());
                 (void)XpBonusManager::GetFinalXp(30, XpBonusManager::OfferedBonus("x2"));
             }},
            {{"ScoreRating*"},
             [](RemoteValuesWalkTest&) {
                 ScoreRatingManager::ResetForTests();
                 ScoreRatingManager::Initialize();
                 (void)ScoreRatingManager::FillOf(250, ScoreRatingManager::GetCurrentPlayerScoreRange(250));
             }},
            {{"leaguesConfig", "leaderboards", "doubleCrownsPeriodSettings"},
             [](RemoteValuesWalkTest&) {
                 LeaguesManager::ResetForTests();
                 (void)LeaguesManager::Settings();
                 LeaderboardsManager::ResetForTests();
                 LeaderboardsManager::Instance().Initialize();
                 DoubleCrownsPeriodManager::ResetForTests();
                 (void)DoubleCrownsPeriodManager::Settings();
             }},
            {{"rateUs"},
             [](RemoteValuesWalkTest&) {
                 Common::RateUs::ResetForTests();
                 Common::RateUs::Initialize();
             }},
            {{"localNotif*", "notificationAuthorizationRequestDisplayRules"},
             [](RemoteValuesWalkTest&) {
                 // the notifications' lists are read again with each parse of their config
                 LocalNotifsSettings::Instance().ParseConfig(BuiltInConfig("localNotifsConfig.json"));
                 (void)LocalNotifsSettings::Instance().GetNextScheduledDateTimes();
                 auto* notifications =
                     Engine::SceneObject::Create("WalkNotifications")->AddComponent<NotifsManager>();
                 (void)notifications->AuthorizationDisplayRules();
                 Engine::SceneObject::Destroy(&notifications->Owner());
             }},
            {{"redDotsMinLevel", "freeBoostersPopupCoolDown", "minLevelForSurveyJan2024",
              "shopFlashOffersGeneralCooldownInHoursAfterOpening", "shopNLevelsToPurchaseStarterPack",
              "doubleRewardMinLevel", "initialCoinAmount", "difficulty", "perfectBonus", "ads"},
             [](RemoteValuesWalkTest&) {
                 (void)BaseCollectionElementNotifView::LevelAllowsRedDots();
                 // the reads behind switches a new player's defaults keep off, and those of a new match,
                 // a new wallet and the ads, which the whole runs below go through
                 (void)Common::BoundedReader::GetInt(FreeBoostersPopup::COOLDOWN_MINUTES);
                 (void)Common::BoundedReader::GetInt(HomeInfoSlideshowManager::SURVEY_MIN_LEVEL);
                 (void)Common::BoundedReader::GetFloat(FlashOffersLoader::GENERAL_COOLDOWN_HOURS);
                 (void)Common::BoundedReader::GetInt(IAPLoader::STARTER_PACK_LEVELS);
                 (void)Common::BoundedReader::GetInt(LeaderboardReward::DOUBLE_REWARD_MIN_LEVEL);
             }},
        };
        return readers;
    }

    static bool Reads(const Reader& reader, const std::string& key) {
        return std::any_of(reader.keys.begin(), reader.keys.end(), [&key](const std::string& name) {
            return name.ends_with('*') ? key.starts_with(name.substr(0, name.size() - 1)) : key == name;
        });
    }

    // The reads of the features that read the key.
    void ReadKey(const std::string& key) {
        bool read = false;
        for (const Reader& reader : Readers()) {
            if (Reads(reader, key)) {
                reader.read(*this);
                read = true;
            }
        }
        EXPECT_TRUE(read) << "no feature's read is listed for \"" << key << "\"";
    }

    void ReadEverything() {
        for (const Reader& reader : Readers())
            reader.read(*this);
        AdvanceFrames(1);
    }

    // The missions the first screen lists, as "description: progress".
    static std::vector<std::string> ShownMissions() {
        std::vector<std::string> shown;
        HomeScreen* home = nullptr;
        if (!Common::UIManager::TryGetScreen(home))
            return shown;
        if (auto* list = home->GetComponentInChildren<CompactMissionsContainer>()) {
            for (auto* row : list->GetComponentsInChildren<Common::MissionView>())
                shown.push_back(row->description->VisibleText() + ": " + row->progressLabel->VisibleText());
        }
        return shown;
    }

    // Answers the XP multiplier's offer before a match as a player does: declines it, or rolls and keeps
    // what the first (free) roll gives. Looks twice a second: finding the popup by path walks the tree.
    bool AnswerTheXpOffer() {
        using Driver = Engine::Testing::UITestDriver;
        if (++framesSinceLook_ < 30)
            return false;
        framesSinceLook_ = 0;
        const std::string content = "UIManager/XpBonusPopup/Content/";
        for (const char* button : {"CloseButton", "SpecialKeepItButton", "FreeRollButton"}) {
            const std::string path = content + button;
            if (Driver::IsActive(path) && Driver::Get(path).GetComponent<Engine::Button>()->IsInteractable())
                return Driver::Click(path);
        }
        return false;
    }
    int framesSinceLook_ = 0;

    // The start-up, the home opening, a Normal match to its end and back home, the missions list and a
    // tournament round's game, as a player meets them.
    void PlayTheWholeGame() {
        GameController* match = OpenGameByPlay();
        ASSERT_NE(match, nullptr) << "Play opens a match";
        ASSERT_TRUE(App().RunUntil(
            [&] {
                AnswerTheXpOffer();
                return match->GetInitializationState() == Common::InitializationState::Initialized;
            },
            30));
        Engine::WeakRef<GameController> alive(match);
        PlayerController* me = match->Player();
        while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13) {
            ASSERT_TRUE(App().RunUntil(
                [&] {
                    AnswerTheXpOffer();
                    return me->IsMyTurn() && !me->IsRolling() && !me->IsMovingDice();
                },
                120));
            if (me->GetCurrentRoll() == 0) {
                me->StartRolls(false).Forget();
                App().RunUntil([&] { return me->HasRolled() && !me->IsRolling() && !me->IsAnyRolling(); }, 5);
            }
            me->SelectAndSaveCombination(ZoltoTest::BestOpenBox(*me), -1);
        }
        ASSERT_TRUE(App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 300));
        ASSERT_TRUE(LeaveEndPopupBy("Home"));
        ASSERT_TRUE(App().RunUntil(
            [] {
                HomeScreen* home = nullptr;
                return Common::UIManager::TryGetScreen(home) &&
                       home->CurrentState() == Common::UIState::Opened;
            },
            30));
        AdvanceSeconds(1);
        static const std::regex progress(R"(^.*: [0-9]+/[0-9]+$)");
        for (const std::string& mission : ShownMissions())
            EXPECT_TRUE(std::regex_match(mission, progress)) << mission;

        (void)TournamentManager::GetCurrentRoundType();
        (void)TournamentManager::TryRegisterGame(PlayerState::Default(ZoltoServer::GetLocalUser()));
        (void)TournamentManager::CanDisplaySkipTimer(TournamentRoundType::None);
        EXPECT_FALSE(Logged(Engine::LogLevel::Info, "Analytics debug event: exception_in_initializer"))
            << "every load step of the start-up ends";
    }
};

// The shipped defaults are within every bound, and every number they hold is read through the bounded
// reader by the start-up, a match, the home and the features' reads.
TEST_F(RemoteValuesWalkTest, EveryShippedNumberIsReadWithinItsBound) {
    OfflineAssets offline;
    PlayTheWholeGame();
    ReadEverything();
    EXPECT_TRUE(Common::BoundedReader::RefusedPlaces().empty())
        << "refused: " << Json(Common::BoundedReader::RefusedPlaces()).dump();
    const auto leaves = Leaves(ShippedDefaults());
    ASSERT_GT(leaves.size(), 100u);
    std::set<std::string> unread;
    for (const Leaf& leaf : leaves) {
        if (!ReadThroughTheBoundedReader(leaf))
            unread.insert(leaf.Place());
    }
    EXPECT_TRUE(unread.empty()) << "read without a bound: " << Json(unread).dump();
}

// Each hostile value, set alone at each number of the defaults, goes through every read and the
// queries that use it without a failure; random values of every kind follow the fixed ones.
TEST_F(RemoteValuesWalkTest, EachHostileValueAloneLeavesEveryReadAnswering) {
    OfflineAssets offline;
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(1);
    const auto defaults = ShippedDefaults();
    const auto texts = StoredTexts(defaults);
    const auto leaves = Leaves(defaults);
    for (const Leaf& leaf : leaves) {
        for (const Json& value : FixedHostileValues(leaf.kind)) {
            auto hostile = texts;
            Replace(hostile, leaf, value);
            SetRemote(std::move(hostile));
            EXPECT_NO_THROW(ReadKey(leaf.key)) << leaf.Place() << " = " << value.dump();
        }
    }
    EXPECT_TRUE(rc::check("any value at any number", [&] {
        const Leaf leaf = *rc::gen::elementOf(leaves);
        const Json value = *HostileValue(leaf.kind);
        auto hostile = texts;
        Replace(hostile, leaf, value);
        SetRemote(std::move(hostile));
        ReadKey(leaf.key);
    }));
    SetRemote(texts);
}

// Many numbers hostile at once, built into the defaults the start-up reads: the whole game still plays.
class RemoteValuesWholeRunTest : public RemoteValuesWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(RemoteValuesWholeRunTest, TheGamePlaysWithHostileNumbersEverywhere) {
    auto defaults = ShippedDefaults();
    auto texts = StoredTexts(defaults);
    const auto leaves = Leaves(defaults);
    const rc::Random random(static_cast<std::uint64_t>(GetParam()));
    rc::Random draw = random;
    int changed = 0;
    for (const Leaf& leaf : leaves) {
        // half of the numbers, each with one of its kind's fixed hostile values (the random ones in range,
        // a hundred missions at once, say, are played by the property above)
        const bool hostile = rc::gen::arbitrary<bool>()(draw.split(), 1).value();
        if (!hostile)
            continue;
        Replace(texts, leaf, rc::gen::elementOf(FixedHostileValues(leaf.kind))(draw.split(), 100).value());
        ++changed;
    }
    ASSERT_GT(changed, 20);
    Json file = Json::object();
    for (const auto& [key, value] : defaults)
        file[key] =
            value.is_string() ? Json(texts.at(key)) : Engine::ParseExternalJsonOrDiscarded(texts.at(key));
    for (auto& [key, value] : file.items()) {
        if (value.is_discarded())
            value = texts.at(key);
    }
    OfflineAssets offline(OfflineAssets::Options{"", "", false, file.dump()});
    PlayTheWholeGame();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RemoteValuesWholeRunTest, ::testing::Values(20261228, 7));

} // namespace
} // namespace Quorvanel::Zolto
