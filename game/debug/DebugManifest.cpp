#include "game/debug/DebugManifest.h"

#include "game/debug/DebugPopup.h"

namespace Quorvanel::Zolto {

Common::FeatureManifest DebugManifest::Build() {
    return {
        .name = "DebugManifest",
        .registerTemplates = &DebugPopup::RegisterTemplates,
        .opensTemplates = {DebugPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
