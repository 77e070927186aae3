/*
 * Turns an event's id into its colours and sprites. Colours come from the event's config as HTML
 * hex text, and a failed lookup logs a warning and gives no colour, or white through
 * GetEventColorFromConfig. Sprites are loaded from paths built from the id without its year and
 * the name of the sprite type. An id is checked before it goes into a path that is loaded, and a
 * refused id gives a null result.
 */
#include "game/events/EventDesignResources.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/collection/UsersLoader.h"
#include "game/events/EventsManager.h"

#include <fmt/format.h>

#include <vector>

namespace Quorvanel::Zolto {

namespace {

// Gives the value 0 to 15 of a hex digit in either case, or nothing for another character.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Returns a pointer into config, so the config must outlive its use. A value outside the enum
// gives null.
const std::string* ColorField(const EventConfig& config, EventColorType type) {
    switch (type) {
        case EventColorType::PlayerMissions_DarkColor:
            return &config.PlayerMissions_DarkColor;
        case EventColorType::PlayerMissions_TopColor:
            return &config.PlayerMissions_TopColor;
        case EventColorType::PlayerMissions_BottomColor:
            return &config.PlayerMissions_BottomColor;
        case EventColorType::CommonProgression_DarkColor:
            return &config.CommonProgression_DarkColor;
        case EventColorType::CommonProgression_TopColor:
            return &config.CommonProgression_TopColor;
        case EventColorType::CommonProgression_BottomColor:
            return &config.CommonProgression_BottomColor;
    }
    return nullptr;
}

// Sprites are cached by the engine; a missing file is remembered there too.
Engine::SpritePtr LoadSprite(const std::string& path) { return Engine::Sprites::Load(path); }

} // namespace

std::string ToString(EventColorType type) {
    switch (type) {
        case EventColorType::PlayerMissions_DarkColor:
            return "PlayerMissions_DarkColor";
        case EventColorType::PlayerMissions_TopColor:
            return "PlayerMissions_TopColor";
        case EventColorType::PlayerMissions_BottomColor:
            return "PlayerMissions_BottomColor";
        case EventColorType::CommonProgression_DarkColor:
            return "CommonProgression_DarkColor";
        case EventColorType::CommonProgression_TopColor:
            return "CommonProgression_TopColor";
        case EventColorType::CommonProgression_BottomColor:
            return "CommonProgression_BottomColor";
    }
    // Reached only for a value outside the enum, which is shown as its number.
    return std::to_string(static_cast<int>(type));
}

// These names form the end of the sprite paths, so changing one also changes which asset is
// loaded.
std::string ToString(EventSpriteType type) {
    switch (type) {
        case EventSpriteType::Background:
            return "Background";
        case EventSpriteType::Header:
            return "Header";
        case EventSpriteType::Icon:
            return "Icon";
        case EventSpriteType::EventPoint:
            return "EventPoint";
    }
    return std::to_string(static_cast<int>(type));
}

Engine::Color EventDesignResources::GetEventColorFromConfig(const std::string& eventID,
                                                            EventColorType colorType,
                                                            const Engine::Component* context) {
    // White is the fallback here; a caller that must tell a missing colour from a white one should
    // use TryGetEventColorFromConfig.
    return TryGetEventColorFromConfig(eventID, colorType, context).value_or(Engine::Color::White());
}

std::optional<Engine::Color> EventDesignResources::TryGetEventColorFromConfig(
    const std::string& eventID, EventColorType colorType, const Engine::Component* context) {
    const std::string currentId =
        EventsManager::Configs() ? EventsManager::CurrentEventId().value_or("") : "";
    EventConfig config;
    if (!EventsManager::TryGetConfigFromEventID(eventID, config)) {
        Common::Log::Warning(fmt::format("We don't find the color with the color type {0}. Action: check the "
                                         "eventsConfig for the event {1}",
                                         ToString(colorType), currentId),
                             context);
        return std::nullopt;
    }
    const std::string* field = ColorField(config, colorType);
    // An unknown colour type becomes empty text, which ParseHtmlColor refuses, so it ends in the
    // same warning as an unset or malformed colour.
    const std::string text = field ? *field : std::string();
    if (const auto color = ParseHtmlColor(text))
        return *color;
    Common::Log::Warning(
        fmt::format("We don't find the color from hexa code {0}. Action: check the eventsConfig "
                    "for the event {1} and the object {2}.",
                    text, currentId, context ? context->Owner().Name() : std::string("null")),
        context);
    return std::nullopt;
}

// Accepts a '#' followed by 3, 4, 6 or 8 hex digits, where the 4 and 8 digit forms carry alpha
// last. Colour names and other lengths give no value.
std::optional<Engine::Color> EventDesignResources::ParseHtmlColor(std::string_view text) {
    // The size test comes first because front() must not be called on an empty view.
    if (text.size() < 2 || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    std::vector<int> digits;
    for (const char c : text) {
        const auto digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        digits.push_back(*digit);
    }
    std::vector<float> channels;
    if (digits.size() == 3 || digits.size() == 4) {
        // Multiplying by 17 equals writing the digit twice: 8 becomes 136, which is hex 88, and F
        // becomes 255. "#F80" thus gives 1, about 0.53 and 0.
        for (const int d : digits)
            channels.push_back(static_cast<float>(d * 17) / 255.0f);
    } else if (digits.size() == 6 || digits.size() == 8) {
        // Each pair of digits forms one byte: "80" is 8 * 16 + 0 = 128, or about 0.5. The length
        // is even here, so i + 1 stays in range.
        for (std::size_t i = 0; i < digits.size(); i += 2)
            channels.push_back(static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f);
    } else {
        return std::nullopt;
    }
    // There are 3 or 4 channels at this point; without the fourth the colour is opaque.
    return Engine::Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
}

// Uses the same rule as UsersLoader, so event ids and the ids checked there are accepted or
// refused alike.
bool EventDesignResources::IsSafeId(std::string_view id) { return UsersLoader::IsSafeResourceId(id); }

Engine::SpritePtr EventDesignResources::LoadEventSprite(const std::string& eventIDWithoutYear,
                                                        EventSpriteType type) {
    if (!IsSafeId(eventIDWithoutYear))
        return nullptr;
    // For the id "Summer" and the type Icon the file name is "Summer_Icon", so the id must come
    // without its year.
    return LoadSprite(std::string(CUSTOM_ASSETS_FOLDER) + eventIDWithoutYear + "_" + ToString(type));
}

Engine::SpritePtr EventDesignResources::LoadDefaultSprite(EventSpriteType type) {
    // The name is built from fixed text, so no id check is needed; "Default_Icon" is one such
    // name.
    return LoadSprite(std::string(CUSTOM_ASSETS_FOLDER) + "Default_" + ToString(type));
}

// Only builds the path and checks nothing; LoadEventPointSpriteAsset checks the id before calling
// it.
std::string EventDesignResources::EventPointSpriteAssetPath(const std::string& eventIDWithoutYear) {
    return std::string(SPRITE_ASSETS_FOLDER) + eventIDWithoutYear + "_EventPoint";
}

std::shared_ptr<const Engine::SpriteAtlas> EventDesignResources::LoadEventPointSpriteAsset(
    const std::string& eventIDWithoutYear) {
    if (!IsSafeId(eventIDWithoutYear))
        return nullptr;
    const Engine::SpritePtr icon = LoadSprite(EventPointSpriteAssetPath(eventIDWithoutYear));
    if (!icon)
        return nullptr;
    // A new atlas is built on each call and carries the event's name, while the sprite inside it
    // has the same name for every event.
    auto atlas = std::make_shared<Engine::SpriteAtlas>(eventIDWithoutYear + "_EventPoint");
    // The sprite is copied before it is renamed, because the loaded one is shared through the
    // engine's cache and a new name would show up for its other users.
    auto named = std::make_shared<Engine::Sprite>(*icon);
    named->SetName(EVENT_POINT_SPRITE_NAME);
    atlas->Add(std::move(named));
    return atlas;
}

} // namespace Quorvanel::Zolto
