/*
 * Dresses league images by name, with a picture where one loads and otherwise a colour worked out
 * from the name. Apply is the entry for an existing image and tries Sprite before ColorOf, while
 * AddBadge creates a white round image that Apply can dress later.
 */
#include "game/leagues/views/LeagueArt.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/presentation/UiTheme.h"

#include <array>

namespace Quorvanel::Zolto {

Engine::SpritePtr LeagueArt::Sprite(const std::string& name) {
    return name.empty() ? nullptr : Engine::Sprites::Load(FOLDER + name);
}

Engine::Color LeagueArt::ColorOf(const std::string& name) {
    static constexpr std::array<Engine::Color, 6> palette = {UiTheme::Bronze(),
                                                             Engine::Color(0.72f, 0.76f, 0.82f, 1),
                                                             UiTheme::Gold(),
                                                             Engine::Color(0.3f, 0.85f, 0.75f, 1),
                                                             Engine::Color(0.55f, 0.45f, 0.95f, 1),
                                                             Engine::Color(0.95f, 0.35f, 0.45f, 1)};
    // The same name gives the same colour on every call: "ab" hashes to 97 * 31 + 98 = 3105, and
    // 3105 % 6 = 3 picks the fourth entry. An empty name stays at 0 and gets bronze.
    std::size_t hash = 0;
    for (const char c : name)
        hash = hash * 31 + static_cast<unsigned char>(c);
    return palette[hash % palette.size()];
}

void LeagueArt::Apply(Engine::Image* image, const std::string& name) {
    if (image == nullptr)
        return;
    if (Engine::SpritePtr sprite = Sprite(name)) {
        image->sprite = std::move(sprite);
        image->color = Engine::Color::White();
    } else {
        // Clears a picture left from an earlier name, which would otherwise stay under the new
        // colour.
        image->sprite = nullptr;
        image->color = ColorOf(name);
    }
}

Engine::Image* LeagueArt::AddBadge(Engine::SceneObject* parent, const std::string& name, float size) {
    auto* object = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(object, {0, 0}, {size, size});
    return Engine::UIFactory::AddImage(object, Engine::Color::White(), size / 2);
}

} // namespace Quorvanel::Zolto
