/*
 * Describes the cloud feature to the UI framework: a callback that registers its four templates,
 * and the paths of the three popups it opens.
 */
#include "game/cloud/CloudManifest.h"

#include "game/cloud/CloudSaveConflictPopup.h"
#include "game/cloud/SignInMissionView.h"
#include "game/cloud/ThirdPartyLoginInProgressPopup.h"
#include "game/cloud/ThirdPartyLoginProvidersPopup.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest CloudManifest::Build() {
    return {
        .name = "CloudManifest",
        .registerTemplates =
            [] {
                CloudSaveConflictPopup::RegisterTemplate();
                ThirdPartyLoginProvidersPopup::RegisterTemplate();
                ThirdPartyLoginInProgressPopup::RegisterTemplate();
                // Registered with the popups but left out of opensTemplates, which lists popups
                // only.
                SignInMissionView::RegisterTemplate();
            },
        .opensTemplates = {CloudSaveConflictPopup::TEMPLATE_PATH,
                           ThirdPartyLoginProvidersPopup::TEMPLATE_PATH,
                           ThirdPartyLoginInProgressPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
