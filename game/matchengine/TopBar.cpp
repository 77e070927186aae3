#include "game/matchengine/TopBar.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

Engine::Task<void> TopBar::ShowXpBonusIfNecessary(std::string xpBonus, bool /*animate*/) {
    if (auto* label = xpBonusLabel.Get()) {
        const bool shown = !xpBonus.empty() && xpBonus != "x1";
        label->SetText(shown ? "XP " + xpBonus : "");
        label->Owner().SetActive(shown);
    }
    co_return;
}

void TopBar::ShowDoubleCrownIconIfNecessary(
    std::optional<std::chrono::system_clock::time_point> /*startTime*/) {
    // No double-crowns period is ever running yet, so the icon stays hidden.
}

} // namespace Quorvanel::Zolto
