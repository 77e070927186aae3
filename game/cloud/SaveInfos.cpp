/*
 * Fills one save panel; each widget is written only if its weak reference still resolves, so a
 * missing one is skipped and the others are still updated.
 */
#include "game/cloud/SaveInfos.h"

#include "framework/tools/Log.h"

#include <string>

namespace Quorvanel::Zolto {

void SaveInfos::SetValues(int coins, int dice, int xp) {
    if (auto* text = coinsAmount.Get())
        text->SetText(std::to_string(coins));
    if (auto* text = diceAmount.Get())
        text->SetText(std::to_string(dice));
    if (auto* indicator = progressionIndicator.Get()) {
        try {
            // A failure of the widget ends here in the log and does not reach the caller.
            indicator->UpdateViewAndProgressWithXP(xp);
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
    }
}

void SaveInfos::ShowHigherProgressBanner(bool show) {
    if (auto* banner = higherProgressBanner.Get())
        banner->SetActive(show);
}

} // namespace Quorvanel::Zolto
