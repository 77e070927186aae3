#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/User.h"

namespace Quorvanel::Zolto {

// Shows the user's avatar picture (the bot users' loader's by avatarID, its default for an absent or
// unknown id) in the image, white so the picture keeps its colours, and hides the stand-in text;
// without any picture (no avatar atlas) the image keeps its colour and the stand-in shows. Either
// reference may be empty.
void ShowAvatar(const User& user, const Engine::WeakRef<Engine::Image>& image,
                const Engine::WeakRef<Engine::Text>& standIn);

} // namespace Quorvanel::Zolto
