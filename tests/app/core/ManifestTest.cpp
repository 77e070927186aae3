#include "app/core/AppManifest.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/rateus/RateUs.h"
#include "framework/tools/Slot.h"
#include "framework/tools/SlotRegistry.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/TesterTool.h"
#include "game/debug/DebugPopup.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "game/matchflow/MatchFlow.h"
#include "game/missions/MissionsManifest.h"
#include "game/shop/ShopView.h"
#include "game/tournament/screens/TournamentPage.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

namespace {

using Common::FeatureManifest;

// What keeps the game's wiring from being whole: a seam neither filled nor declared off, a template key
// that the code declares or a feature opens and that no feature registered, a load step named twice or
// waiting for a step nobody runs.
std::vector<std::string> WiringProblems(const std::vector<FeatureManifest>& features) {
    std::vector<std::string> problems;
    for (const Common::SlotState& seam : Common::SlotRegistry::Unsettled())
        problems.push_back("seam " + seam.name + " is neither filled nor declared off (filled by " +
                           seam.installer + ")");
    for (const Common::TemplateKey::Declaration& key : Common::TemplateKey::All()) {
        if (!Engine::Resources::HasTemplate(key.path))
            problems.push_back("template \"" + key.path + "\" declared at " + key.where +
                               " is registered by no manifest");
    }
    for (const FeatureManifest& feature : features) {
        for (const std::string& path : feature.opensTemplates) {
            if (!Engine::Resources::HasTemplate(path))
                problems.push_back("template \"" + path + "\" opened by " + feature.name +
                                   " is not registered");
        }
    }
    std::map<std::string, std::string> runBy;
    for (const FeatureManifest& feature : features) {
        for (const Common::ManifestLoadStep& step : feature.loadSteps) {
            if (!runBy.emplace(step.key.id, feature.name).second)
                problems.push_back(std::string("load step ") + step.key.id + " is run twice");
        }
    }
    for (const FeatureManifest& feature : features) {
        for (const Common::ManifestLoadStep& step : feature.loadSteps) {
            for (const Common::LoadStepKey& required : step.prerequisites) {
                if (!runBy.contains(required.id))
                    problems.push_back(std::string("load step ") + step.key.id + " waits for " + required.id +
                                       ", which no feature runs");
            }
        }
    }
    return problems;
}

// Everything the match flow holds, as "list/name" in each list's order: the three pre-match step lists,
// then the answers to the end's questions.
std::vector<std::string> FlowContents() {
    MatchFlow& flow = MatchFlow::Instance();
    MatchFlowAnswers& answers = flow.Answers();
    std::vector<std::string> contents;
    const auto add = [&contents](const std::string& list, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            contents.push_back(list + "/" + name);
    };
    add("BeforeSetUp", flow.BeforeSetUpSteps().Names());
    add("OpponentChoice", flow.OpponentChoiceSteps().Names());
    add("AfterSidesStarted", flow.AfterSidesStartedSteps().Names());
    add("TournamentUnlockPopup", answers.TournamentUnlockPopup().Names());
    add("TournamentEndGamePopup", answers.TournamentEndGamePopup().Names());
    add("NoLongerChainingGames", answers.NoLongerChainingGames().Names());
    add("TournamentGameScreen", answers.TournamentGameScreen().Names());
    add("SoloGameScreen", answers.SoloGameScreen().Names());
    add("TutorialCompletedOffer", answers.TutorialCompletedOffer().Names());
    return contents;
}

std::string Listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(text) != std::string::npos; });
}

// The fixture applies the real manifest (AppTemplates::RegisterAll) before each test.
class ManifestTest : public FirstScreenTest {
protected:
    // The start-up runs to the home screen and its opening ends, so the seams filled by load steps are in.
    void StartAndOpenHome() {
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(2);
    }
};

TEST_F(ManifestTest, TheGameSettlesEverySeamAndRegistersEveryTemplateItsFeaturesOpen) {
    OfflineAssets offline;
    StartAndOpenHome();

    const auto problems = WiringProblems(AppManifest::Features());
    EXPECT_TRUE(problems.empty()) << Listed(problems);
    EXPECT_FALSE(Common::SlotRegistry::All().empty()) << "the game's seams are known to the check";
    // what the screens and popups asked for while the game started and the home opened
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception, "No template found"));
    EXPECT_FALSE(Logged(Engine::LogLevel::Error, "No template found"));
    EXPECT_FALSE(Logged(Engine::LogLevel::Warning, "neither filled nor declared off"));
}

// The flow brings no step or answer of its own: each comes from the manifest of the feature that owns
// it, and the manifests' order gives the pre-match steps the order in which a match runs them.
TEST_F(ManifestTest, EachFeatureAddsItsOwnPreMatchStepsAndEndAnswersToTheMatchFlow) {
    const std::vector<std::string> expected{
        "BeforeSetUp/DoubleCrownsAnnouncement",
        "OpponentChoice/LeagueOpponent",
        "AfterSidesStarted/StartInterstitial",
        "AfterSidesStarted/XpMultiplierOffer",
        "TournamentUnlockPopup/TournamentUnlockPopup",
        "TournamentEndGamePopup/TournamentEndGamePopup",
        "NoLongerChainingGames/TournamentChainedGames",
        "TournamentGameScreen/TournamentGameScreen",
        "SoloGameScreen/SoloGameScreen",
        "TutorialCompletedOffer/TutorialCompletedOffer",
    };
    EXPECT_EQ(FlowContents(), expected) << "the game's flow, each step and answer once";

    MatchFlow::Install();
    EXPECT_TRUE(FlowContents().empty()) << "a flow without the features' manifests";
    std::map<std::string, std::vector<std::string>> addedBy;
    std::set<std::string> held;
    for (const FeatureManifest& feature : AppManifest::Features()) {
        if (feature.addFlowSteps)
            feature.addFlowSteps();
        for (const std::string& entry : FlowContents())
            if (held.insert(entry).second)
                addedBy[feature.name].push_back(entry);
    }
    const std::map<std::string, std::vector<std::string>> owners{
        {"CoreManifest", {"AfterSidesStarted/StartInterstitial"}},
        {"LeaguesManifest", {"BeforeSetUp/DoubleCrownsAnnouncement", "OpponentChoice/LeagueOpponent"}},
        {"HomeManifest", {"AfterSidesStarted/XpMultiplierOffer"}},
        {"TournamentManifest",
         {"TournamentUnlockPopup/TournamentUnlockPopup", "TournamentEndGamePopup/TournamentEndGamePopup",
          "NoLongerChainingGames/TournamentChainedGames", "TournamentGameScreen/TournamentGameScreen",
          "SoloGameScreen/SoloGameScreen"}},
        {"TutorialManifest", {"TutorialCompletedOffer/TutorialCompletedOffer"}},
    };
    EXPECT_EQ(addedBy, owners);
    EXPECT_EQ(FlowContents(), expected);
}

TEST_F(ManifestTest, TheStartUpTableIsEveryFeaturesLoadStepsWithTheirPrerequisites) {
    const auto steps = StartupSteps::Build({});
    std::set<std::string> ids;
    for (const auto& step : steps)
        EXPECT_TRUE(ids.insert(step.id).second) << step.id << " twice";
    EXPECT_EQ(steps.size(), 31u);
    const auto missions =
        std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.id == "MissionsManager"; });
    ASSERT_NE(missions, steps.end());
    EXPECT_EQ(missions->requiredSteps,
              (std::vector<std::string>{"RemoteConfigManager", "PlayerProgressionManager", "EventsManager"}));
    // each step follows the steps it requires, so the loading screen never waits a polling period to find one
    std::set<std::string> before;
    for (const auto& step : steps) {
        for (const std::string& required : step.requiredSteps)
            EXPECT_TRUE(before.contains(required))
                << step.id << " comes before its prerequisite " << required;
        before.insert(step.id);
    }
}

// The check itself: a feature whose registration is missing is caught, whatever the seam or template.
TEST_F(ManifestTest, AMissingRegistrationOrSeamFailsTheCheck) {
    Engine::Resources::UnregisterTemplate(Common::MissionsManager::UNLOCK_POPUP_NAME);
    Common::Slot<IEndGameLeagueViews>::Fill(nullptr);

    const auto problems = WiringProblems(AppManifest::Features());

    EXPECT_TRUE(
        Mentions(problems, "template \"MissionsUnlockPopup\" opened by MissionsManifest is not registered"))
        << Listed(problems);
    EXPECT_TRUE(Mentions(problems,
                         "seam IEndGameLeagueViews is neither filled nor declared off (filled by "
                         "LeaguesManifest)"))
        << Listed(problems);
}

// The views a feature switches on are opened by path, so their templates are part of the check: a missing
// one is reported, never a view that silently stays away.
TEST_F(ManifestTest, TheGameSwitchesItsViewsOnAndTheirMissingTemplatesFailTheCheck) {
    EXPECT_TRUE(TournamentPage::RoadAndTrophiesEnabled());
    EXPECT_TRUE(ShopView::SubscriptionCartridgeEnabled());
    struct Case {
        const char* path;
        const char* manifest;
    };
    for (const Case& c : {Case{"TournamentRoadAndTrophiesView", "TournamentManifest"},
                          Case{"ShopCartridgeNoAdsSubscription", "OffersManifest"}}) {
        Engine::Resources::UnregisterTemplate(c.path);
        const auto problems = WiringProblems(AppManifest::Features());
        EXPECT_TRUE(Mentions(problems, std::string("template \"") + c.path + "\" opened by " + c.manifest +
                                           " is not registered"))
            << Listed(problems);
    }
}

// The popups and views that code opens on demand, long after the start-up: each is declared by the
// feature that opens it, so a manifest that stops registering one fails the check and not a player.
TEST_F(ManifestTest, ATemplateOpenedOnDemandThatNoManifestRegistersFailsTheCheck) {
    const std::vector<std::pair<std::string, std::string>> openedBy = {
        {"RewardPopup", "CoreManifest"},
        {"RewardFastAnim", "CoreManifest"},
        {"XpBonusPopup", "HomeManifest"},
        {"HomeScreen", "HomeManifest"},
        {"AskForNotifPopup", "NotificationsManifest"},
        {"AskForNotifPopup", "DebugManifest"},
        {"ShopPopup", "StoreManifest"},
        {"ShopView", "StoreManifest"},
        {"DesktopStoreConfirmationPopup", "StoreManifest"},
        {"LikesContainer", "NewsManifest"},
        {"MissionsListPopup", "MissionsManifest"},
        {"TournamentNewRoundUnlockedPopup", "TournamentManifest"},
        {"CollectionView", "CollectionManifest"},
    };
    const auto registered = WiringProblems(AppManifest::Features());
    for (const auto& [path, feature] : openedBy) {
        EXPECT_TRUE(Engine::Resources::HasTemplate(path)) << path << " is registered before the start-up";
        EXPECT_FALSE(Mentions(registered, "\"" + path + "\"")) << Listed(registered);
    }
    for (const auto& [path, feature] : openedBy)
        Engine::Resources::UnregisterTemplate(path);

    const auto problems = WiringProblems(AppManifest::Features());
    for (const auto& [path, feature] : openedBy)
        EXPECT_TRUE(
            Mentions(problems, "template \"" + path + "\" opened by " + feature + " is not registered"))
            << Listed(problems);
}

// Every template name the code can open is a declared key, so a key whose registration goes missing is
// named by the check wherever it is opened from, on demand or by the data.
TEST_F(ManifestTest, ADeclaredTemplateKeyThatNoManifestRegistersFailsTheCheckNamingIt) {
    const auto keys = Common::TemplateKey::All();
    const auto declared = [&keys](std::string_view path) {
        return std::any_of(keys.begin(), keys.end(),
                           [path](const Common::TemplateKey::Declaration& key) { return key.path == path; });
    };
    for (const char* path : {"RateUsPopup", "FailToGetRewardFromAdsFeedback", "UserLifeCycleCheatPopup",
                             "CompactMissionView", "DebugPopup", "LoadingScreen", "UIManager"})
        EXPECT_TRUE(declared(path)) << path << " is a declared key";
    ASSERT_FALSE(Mentions(WiringProblems(AppManifest::Features()), "registered by no manifest"))
        << Listed(WiringProblems(AppManifest::Features()));

    Engine::Resources::UnregisterTemplate(Common::RateUs::POPUP_TEMPLATE);
    const auto problems = WiringProblems(AppManifest::Features());

    EXPECT_TRUE(Mentions(problems, "template \"RateUsPopup\" declared at framework/rateus/RateUs.h:"))
        << Listed(problems);
}

// The testers' menu is built from the manifests' declarations: for a tester in the cheat mode every declared
// tool is on it, and its list scrolls, so the last row of the panel can be reached and tapped.
TEST_F(ManifestTest, TheTestersMenuHoldsEveryDeclaredToolAndItsListScrollsToTheEnd) {
    using Driver = Engine::Testing::UITestDriver;
    OfflineAssets offline;
    Common::QA::SetLocalTesterOverride(true);
    StartAndOpenHome();
    Common::CheatButton::SetCheatIsActive(true);
    Common::UIManager::AddPopup<DebugPopup>(DebugPopup::TEMPLATE_PATH)->OpenAndWaitClose().Forget();
    AdvanceSeconds(1);

    const std::string list = "UIManager/DebugPopup/Panel/Tools";
    std::vector<std::string> declared;
    for (const FeatureManifest& feature : AppManifest::Features())
        for (const Common::TesterTool& tool : feature.testerTools) {
            declared.push_back(tool.name);
            // a tool with nothing to act on (no saved match to restart) sits out this opening
            const bool available = !tool.available || tool.available();
            EXPECT_EQ(Driver::Exists(list + "/Content/" + tool.name), available)
                << tool.name << " of " << feature.name;
        }
    for (const char* tool : {"LeagueMovementButton", "SetLevelButton", "SetXpButton", "LifeCycleButton",
                             "AnalyticsDebugToggle", "ResetSaveButton", "MissionsDebugButton"})
        EXPECT_NE(std::find(declared.begin(), declared.end(), tool), declared.end())
            << tool << " is declared";

    // the lowest tool of the list, dragged into the panel, takes the tap
    Engine::SceneObject* lowest = nullptr;
    for (Engine::SceneObject* row : Driver::Get(list + "/Content").Children())
        if (row->ActiveSelf() &&
            (lowest == nullptr || row->GetComponent<Engine::RectTransform>()->WorldRect().yMin() <
                                      lowest->GetComponent<Engine::RectTransform>()->WorldRect().yMin()))
            lowest = row;
    ASSERT_NE(lowest, nullptr);
    const Engine::UIRect panel = Driver::Get(list).GetComponent<Engine::RectTransform>()->WorldRect();
    EXPECT_LT(lowest->GetComponent<Engine::RectTransform>()->WorldRect().yMin(), panel.yMin())
        << "more tools than the panel holds at once";
    ASSERT_TRUE(Driver::Drag(list, {0, 3000}, 12));
    AdvanceSeconds(1);
    EXPECT_GE(lowest->GetComponent<Engine::RectTransform>()->WorldRect().yMin(), panel.yMin() - 1)
        << lowest->Name() << " stands inside the panel";
}

TEST_F(ManifestTest, ASeamDeclaredOffPassesTheCheck) {
    Common::Slot<IEndGameLeagueViews>::Fill(nullptr);
    Common::Slot<IEndGameLeagueViews>::DeclareOff("a game without leagues");

    EXPECT_FALSE(Mentions(WiringProblems(AppManifest::Features()), "IEndGameLeagueViews"));
}

} // namespace

} // namespace Quorvanel::Zolto
