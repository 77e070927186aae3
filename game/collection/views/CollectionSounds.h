#pragma once

namespace Quorvanel::Common {
class Sound;
}

namespace Quorvanel::Zolto {

// Plays a sound of the collection's views when it is set; a sound that fails is logged and never stops
// the view that plays it.
void PlayCollectionSound(const Common::Sound* sound);

} // namespace Quorvanel::Zolto
