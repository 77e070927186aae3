/*
 * Looks the picture up first and then updates whichever of the two widgets exists, so a failed
 * lookup ends as a missing picture instead of an exception reaching the caller.
 */
#include "game/matchengine/AvatarPicture.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/matchengine/MatchCosmetics.h"

namespace Quorvanel::Zolto {

void ShowAvatar(const User& user, const Engine::WeakRef<Engine::Image>& image,
                const Engine::WeakRef<Engine::Text>& standIn) {
    Engine::SpritePtr picture;
    try {
        // an absent or unknown id shows the default avatar
        picture = Common::Slot<MatchCosmetics>::Get().AvatarOf(user.avatarID.value_or(""));
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    if (auto* target = image.Get(); target != nullptr && picture) {
        target->sprite = picture;
        target->color = Engine::Color::White();
    }
    if (auto* text = standIn.Get())
        text->Owner().SetActive(!picture);
}

} // namespace Quorvanel::Zolto
