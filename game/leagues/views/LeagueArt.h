#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

// The league sprite atlas: pictures named by convention (the league's id, id + "_bg",
// "bottom_chest_" / "top_chest_" + chestType) under the resources folder "Leagues". Without a
// picture the image keeps a colour of its own for the name, so every league still looks apart.
class LeagueArt {
public:
    static constexpr const char* FOLDER = "Leagues/";
    static constexpr const char* CROWN_TAG = "<sprite name=\"icon_Crown\">";

    static Engine::SpritePtr Sprite(const std::string& name);
    static Engine::Color ColorOf(const std::string& name);
    // Shows the named picture, or the name's colour on a plain image.
    static void Apply(Engine::Image* image, const std::string& name);
    // A round badge with the league's initial: the drawn stand-in of its icon.
    static Engine::Image* AddBadge(Engine::SceneObject* parent, const std::string& name, float size);
};

} // namespace Quorvanel::Zolto
