/*
 * Registers a builder that makes the missions' unlock popup from the shared unlock popup template,
 * passing each text as a localization term with its English wording, under the key that
 * MissionsManager declares.
 */
#include "framework/missions/MissionsUnlockPopupTemplate.h"

#include "engine/resources/Resources.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopupTemplate.h"

namespace Quorvanel::Common {

void MissionsUnlockPopupTemplate::Register() {
    Engine::Resources::RegisterTemplate(MissionsManager::UNLOCK_POPUP_NAME, [](Engine::SceneObject* parent) {
        return UnlockPopupTemplate::Build(
            MissionsManager::UNLOCK_POPUP_NAME, parent,
            {"Missions/Unlocked/Title", "Missions unlocked!", "Missions/Unlocked/Text",
             "Complete daily and weekly missions to earn rewards."},
            false);
    });
}

} // namespace Quorvanel::Common
