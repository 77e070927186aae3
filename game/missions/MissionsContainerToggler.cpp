/*
 * Decides visibility once at creation, through a static check that CompactMissionsContainer also
 * calls on each update.
 */
#include "game/missions/MissionsContainerToggler.h"

#include "engine/scene/SceneObject.h"
#include "framework/missions/MissionsManager.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

void MissionsContainerToggler::Awake() { Owner().SetActive(MissionsAreAvailable()); }

bool MissionsContainerToggler::MissionsAreAvailable() {
    try {
        return Common::MissionsManager::Instance().AreMissionsAvailable();
    } catch (...) {
        // A failure counts as unavailable, so callers need no handling of their own.
        Common::Log::Exception(std::current_exception());
        return false;
    }
}

} // namespace Quorvanel::Zolto
