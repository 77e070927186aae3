#include "app/core/AppManifest.h"

#include "app/core/CoreManifest.h"
#include "game/cloud/CloudManifest.h"
#include "game/collection/views/CollectionManifest.h"
#include "game/debug/DebugManifest.h"
#include "game/events/views/EventsManifest.h"
#include "game/home/screen/HomeManifest.h"
#include "game/leagues/views/LeaguesManifest.h"
#include "game/missions/MissionsManifest.h"
#include "game/news/NewsManifest.h"
#include "game/notifications/NotificationsManifest.h"
#include "game/offers/OffersManifest.h"
#include "game/store/page/StoreManifest.h"
#include "game/tournament/screens/TournamentManifest.h"
#include "game/tutorial/TutorialManifest.h"

#include <algorithm>
#include <set>

namespace Quorvanel::Zolto {

namespace {

// The steps in list order, except that a step comes after the steps it requires: the loading screen finds
// an earlier prerequisite at once but waits one polling period for a later one. Steps in a cycle, or
// requiring a step that no manifest runs, keep their place and fail in the loading screen as before.
std::vector<Common::LoadStep> AfterTheirPrerequisites(std::vector<Common::LoadStep> remaining) {
    std::set<std::string> known;
    for (const Common::LoadStep& step : remaining)
        known.insert(step.id);
    std::set<std::string> placed;
    std::vector<Common::LoadStep> ordered;
    ordered.reserve(remaining.size());
    while (!remaining.empty()) {
        auto ready = std::find_if(remaining.begin(), remaining.end(), [&](const Common::LoadStep& step) {
            return std::all_of(
                step.requiredSteps.begin(), step.requiredSteps.end(),
                [&](const std::string& id) { return placed.contains(id) || !known.contains(id); });
        });
        if (ready == remaining.end())
            ready = remaining.begin();
        placed.insert(ready->id);
        ordered.push_back(std::move(*ready));
        remaining.erase(ready);
    }
    return ordered;
}

} // namespace

std::vector<Common::FeatureManifest> AppManifest::Features(const StartupSteps::Options& options) {
    // The main page's widgets stand in this order: the event button, the tournament's entry points, the
    // info carousel.
    // clang-format off
    return {
        CoreManifest::Build(options),
        MissionsManifest::Build(),
        CloudManifest::Build(),
        TutorialManifest::Build(),
        NewsManifest::Build(),
        StoreManifest::Build(),
        CollectionManifest::Build(),
        EventsManifest::Build(),
        LeaguesManifest::Build(),
        TournamentManifest::Build(),
        HomeManifest::Build(),
        OffersManifest::Build(),
        DebugManifest::Build(),
        NotificationsManifest::Build(),
    };
    // clang-format on
}

void AppManifest::ApplyTemplatesAndSeams() {
    const auto features = Features();
    for (const Common::FeatureManifest& feature : features) {
        if (feature.registerTemplates)
            feature.registerTemplates();
    }
    for (const Common::FeatureManifest& feature : features) {
        if (feature.fillSeams)
            feature.fillSeams();
    }
    Common::TesterTools::Clear();
    for (const Common::FeatureManifest& feature : features) {
        for (const Common::TesterTool& tool : feature.testerTools)
            Common::TesterTools::Add(tool);
    }
    AddFlowSteps();
}

std::vector<Common::LoadStep> AppManifest::LoadSteps(const StartupSteps::Options& options) {
    std::vector<Common::LoadStep> steps;
    for (const Common::FeatureManifest& feature : Features(options)) {
        for (const Common::ManifestLoadStep& step : feature.loadSteps)
            steps.push_back(step.ToLoadStep());
    }
    return AfterTheirPrerequisites(std::move(steps));
}

void AppManifest::AddFlowSteps() {
    for (const Common::FeatureManifest& feature : Features()) {
        if (feature.addFlowSteps)
            feature.addFlowSteps();
    }
}

} // namespace Quorvanel::Zolto
