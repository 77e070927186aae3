/*
 * Plays an optional sound: null is skipped, and whatever Play throws is logged here instead of
 * reaching the caller.
 */
#include "game/collection/views/CollectionSounds.h"

#include "framework/sounds/Sound.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

void PlayCollectionSound(const Common::Sound* sound) {
    if (sound == nullptr)
        return;
    try {
        sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace Quorvanel::Zolto
