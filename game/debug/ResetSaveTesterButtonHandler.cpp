/*
 * Hands an accepted tester click to the save store's own delete-and-quit routine.
 */
#include "game/debug/ResetSaveTesterButtonHandler.h"

#include "framework/saves/ResetSaveButton.h"

namespace Quorvanel::Zolto {

void ResetSaveTesterButtonHandler::OnTesterClick() { Common::ResetSaveButton::DeleteAllAndQuit(); }

} // namespace Quorvanel::Zolto
