#include "app/core/AppManifest.h"
#include "engine/resources/Resources.h"
#include "framework/tools/Slot.h"
#include "framework/tools/SlotRegistry.h"
#include "game/matchflow/EndGameLeagueViews.h"
#include "game/missions/MissionsManifest.h"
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

// What keeps the game's wiring from being whole: a seam neither filled nor declared off, a template a
// feature opens that no feature registered, a load step named twice or waiting for a step nobody runs.
std::vector<std::string> WiringProblems(const std::vector<FeatureManifest>& features) {
    std::vector<std::string> problems;
    for (const Common::SlotState& seam : Common::SlotRegistry::Unsettled())
        problems.push_back("seam " + seam.name + " is neither filled nor declared off (filled by " +
                           seam.installer + ")");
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

TEST_F(ManifestTest, ASeamDeclaredOffPassesTheCheck) {
    Common::Slot<IEndGameLeagueViews>::Fill(nullptr);
    Common::Slot<IEndGameLeagueViews>::DeclareOff("a game without leagues");

    EXPECT_FALSE(Mentions(WiringProblems(AppManifest::Features()), "IEndGameLeagueViews"));
}

} // namespace

} // namespace Quorvanel::Zolto
