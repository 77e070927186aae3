#include "game/debug/DebugManifest.h"

#include "game/app/AskForNotifPopup.h"
#include "game/debug/DebugPopup.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest DebugManifest::Build() {
    return {
        .name = "DebugManifest",
        .registerTemplates = &DebugPopup::RegisterTemplates,
        // the notifications cheat asks through the notifications' own popup
        .opensTemplates = {DebugPopup::TEMPLATE_PATH, AskForNotifPopup::TEMPLATE_PATH},
        .testerTools = DebugPopup::Tools(),
    };
}

} // namespace Quorvanel::Zolto
