#include "game/tutorial/TutorialManifest.h"

#include "game/matchflow/MatchFlow.h"
#include "game/tutorial/TutorialCompletedOfferPopup.h"
#include "game/tutorial/TutorialGameScreen.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest TutorialManifest::Build() {
    return {
        .name = "TutorialManifest",
        // the tutorial's screen with its dialogue and offer popups
        .registerTemplates = &TutorialGameScreen::RegisterTemplates,
        .opensTemplates = {TutorialGameScreen::TEMPLATE_PATH, TutorialCompletedOfferPopup::TEMPLATE_PATH},
        // the dice-skin gift after the tutorial's match
        .addFlowSteps =
            [] {
                MatchFlow::Instance().Answers().TutorialCompletedOffer().Install(
                    "TutorialCompletedOffer", &TutorialCompletedOfferPopup::OpenAndWait);
            },
    };
}

} // namespace Quorvanel::Zolto
