/*
 * Ties the popup's template key to a builder that hands the parent, the tournament's title and
 * text and their keys to the framework's unlock popup, which does the building.
 */
#include "game/tournament/TournamentUnlockPopupTemplate.h"

#include "engine/resources/Resources.h"
#include "framework/popups/UnlockPopupTemplate.h"

namespace Quorvanel::Zolto {

void TournamentUnlockPopupTemplate::Register() {
    Engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](Engine::SceneObject* parent) {
        return Common::UnlockPopupTemplate::Build(
            TEMPLATE_PATH, parent,
            {"Tournament/Unlocked/Title", "Tournament unlocked!", "Tournament/Unlocked/Text",
             "Beat the bots from the qualification to the final."},
            true);
    });
}

} // namespace Quorvanel::Zolto
