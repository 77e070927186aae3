/*
 * Writes the tournament unlock level into the text on its own object at every enable, and does
 * nothing when that object has no text.
 */
#include "game/tournament/screens/TournamentUnlockedLevelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/tournament/TournamentManager.h"

#include <string>

namespace Quorvanel::Zolto {

void TournamentUnlockedLevelView::OnEnable() {
    if (auto* text = Owner().GetComponent<Engine::Text>())
        text->SetText(std::to_string(TournamentManager::UnlockAtXPLevel()));
}

} // namespace Quorvanel::Zolto
