/*
 * Reads and writes the saved marks of popups already shown. The how-to-play flag goes straight to
 * SaveManager, while the per-round flags go through UnlockPopup. Reading, setting and clearing a
 * round's flag all take the key from GetHasBeenDisplayedKey, so they cannot drift apart.
 */
#include "game/tournament/TournamentPopupFlags.h"

#include "framework/popups/UnlockPopup.h"
#include "framework/saves/SaveManager.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

bool TournamentPopupFlags::HowToPlayHasBeenDisplayed() {
    // A flag never saved reads as false, so the popup counts as not yet shown.
    return Common::SaveManager::GetBool(HOW_TO_PLAY_KEY, false);
}

void TournamentPopupFlags::SetHowToPlayHasBeenDisplayed(bool value) {
    Common::SaveManager::SetBool(HOW_TO_PLAY_KEY, value);
}

std::string TournamentPopupFlags::GetHasBeenDisplayedKey(TournamentRoundType type) {
    // fmt::runtime skips the compile-time format check, so a broken placeholder in the template
    // would only surface as an exception when the key is built.
    return fmt::format(fmt::runtime(NEW_ROUND_KEY_TEMPLATE), ToString(type));
}

bool TournamentPopupFlags::NewRoundHasBeenDisplayed(TournamentRoundType type) {
    return Common::UnlockPopup::HasBeenDisplayed(GetHasBeenDisplayedKey(type));
}

void TournamentPopupFlags::SetNewRoundHasBeenDisplayed(TournamentRoundType type, bool value) {
    Common::UnlockPopup::SetHasBeenDisplayed(GetHasBeenDisplayedKey(type), value);
}

void TournamentPopupFlags::ClearAllNewRoundHaveBeenDisplayed() {
    for (const auto type : TOURNAMENT_ROUND_TYPES)
        Common::UnlockPopup::ClearHasBeenDisplayed(GetHasBeenDisplayedKey(type));
}

} // namespace Quorvanel::Zolto
