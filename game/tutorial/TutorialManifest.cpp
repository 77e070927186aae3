#include "game/tutorial/TutorialManifest.h"

#include "game/tutorial/TutorialCompletedOfferPopup.h"
#include "game/tutorial/TutorialGameScreen.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest TutorialManifest::Build() {
    return {
        .name = "TutorialManifest",
        .registerTemplates =
            [] {
                TutorialGameScreen::RegisterTemplates();
                TutorialCompletedOfferPopup::Install();
            },
        .opensTemplates = {TutorialGameScreen::TEMPLATE_PATH, TutorialCompletedOfferPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
