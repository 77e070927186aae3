/*
 * Names the outcome of a save conflict; None means still undecided.
 */
#pragma once

namespace Quorvanel::Zolto {

enum class CloudSaveConflictResolutionChoice { None = 0, Remote = 1, Local = 2 };

} // namespace Quorvanel::Zolto
