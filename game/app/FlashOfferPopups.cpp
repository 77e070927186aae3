/*
 * Default coroutine body: ignores the location and returns without awaiting anything.
 */
#include "game/app/FlashOfferPopups.h"

namespace Quorvanel::Zolto {

Engine::Task<void> FlashOfferPopups::TryToOpenFlashOfferPopups(GameFlowLocation /*location*/) { co_return; }

} // namespace Quorvanel::Zolto
