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

namespace Quorvanel::Zolto {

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
    AddFlowSteps();
}

std::vector<Common::LoadStep> AppManifest::LoadSteps(const StartupSteps::Options& options) {
    std::vector<Common::LoadStep> steps;
    for (const Common::FeatureManifest& feature : Features(options)) {
        for (const Common::ManifestLoadStep& step : feature.loadSteps)
            steps.push_back(step.ToLoadStep());
    }
    return steps;
}

void AppManifest::AddFlowSteps() {
    for (const Common::FeatureManifest& feature : Features()) {
        if (feature.addFlowSteps)
            feature.addFlowSteps();
    }
}

} // namespace Quorvanel::Zolto
