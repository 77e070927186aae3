/*
 * Forwards to AppManifest and MissionsManifest, so callers get the load steps and the missions key
 * without including AppManifest themselves.
 */
#include "app/core/StartupSteps.h"

#include "app/core/AppManifest.h"
#include "game/missions/MissionsManifest.h"

namespace Quorvanel::Zolto {

const char* StartupSteps::MissionsConfigKey() { return MissionsManifest::MissionsConfigKey(); }

std::vector<Common::LoadStep> StartupSteps::Build(const Options& options) {
    return AppManifest::LoadSteps(options);
}

} // namespace Quorvanel::Zolto
