#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Component;
}

namespace Quorvanel::Zolto {

// The six colours of an event's design; each names the field of EventConfig that holds it.
enum class EventColorType {
    PlayerMissions_DarkColor = 0,
    PlayerMissions_TopColor = 1,
    PlayerMissions_BottomColor = 2,
    CommonProgression_DarkColor = 3,
    CommonProgression_TopColor = 4,
    CommonProgression_BottomColor = 5,
};

// The kinds of event images; their names are part of the resource names.
enum class EventSpriteType { Background = 0, Header = 1, Icon = 2, EventPoint = 3 };

std::string ToString(EventColorType type);
std::string ToString(EventSpriteType type);

// The look of an event from its config and the built-in resources named after its bare id. Resource
// names are built only from ids of letters, digits, '_', '.' and '-': any other id counts as missing,
// so data from the server never reaches a path unchecked.
class EventDesignResources {
public:
    static constexpr const char* CUSTOM_ASSETS_FOLDER = "EventsCustomAssets/";
    static constexpr const char* SPRITE_ASSETS_FOLDER = "TMPSpritesAssets/";
    // The name texts use for the event point in their inline-icon set.
    static constexpr const char* EVENT_POINT_SPRITE_NAME = "EventPoint";

    // The colour of the event's config for the type; white, with a warning naming `context`, when the
    // event has no config or the colour text is not an HTML colour.
    static Engine::Color GetEventColorFromConfig(const std::string& eventID, EventColorType colorType,
                                                 const Engine::Component* context);
    // The same colour, or none (with the same warnings) where GetEventColorFromConfig gives white: the
    // design updaters then keep the colour their object was authored with.
    static std::optional<Engine::Color> TryGetEventColorFromConfig(const std::string& eventID,
                                                                   EventColorType colorType,
                                                                   const Engine::Component* context);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA".
    static std::optional<Engine::Color> ParseHtmlColor(std::string_view text);

    // The event's own image of the type, none when missing or when the id is not safe.
    static Engine::SpritePtr LoadEventSprite(const std::string& eventIDWithoutYear, EventSpriteType type);
    static Engine::SpritePtr LoadDefaultSprite(EventSpriteType type);
    // The inline-icon set of the event point: "TMPSpritesAssets/{id}_EventPoint" holds its image.
    static std::shared_ptr<const Engine::SpriteAtlas> LoadEventPointSpriteAsset(
        const std::string& eventIDWithoutYear);
    static std::string EventPointSpriteAssetPath(const std::string& eventIDWithoutYear);

    static bool IsSafeId(std::string_view id);
};

} // namespace Quorvanel::Zolto
