#pragma once

#include "game/app/UserDatas.h"

namespace Quorvanel::Zolto {

// The store of a player who has been through the tutorial: the start-up then opens the home screen.
inline void CompleteTutorialForTests() { UserDatas::SetTutorialIsCompleted(true); }

} // namespace Quorvanel::Zolto
