/*
 * Paints the XP bonus badges in memory from colour pairs in a JSON settings asset and keeps them
 * for later use. The first call to Instance loads the asset, draws the default badge and one badge
 * for each well-formed bonus entry, and stores the finished object in Holder; later calls return
 * that same object. ResetForTests empties the holder, so a reference taken before it must not be
 * used afterwards, and the next Instance call loads again.
 */
#include "game/home/XpBonusSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

#include <cmath>

namespace Quorvanel::Zolto {

namespace {

constexpr int BADGE_SIZE = 128;
constexpr float RIM_WIDTH = 7.0f;
// How far the badge's gradient goes from its deep colour to its light one, at the top.
constexpr float LIGHT_SHARE = 0.35f;

// A value that is null, not a string or not a readable colour gives the fallback, so one bad
// colour does not stop the load.
Engine::Color ParseColor(const nlohmann::json& text, const Engine::Color& fallback) {
    if (!text.is_string())
        return fallback;
    return Engine::Color::Parse(text.get<std::string>()).value_or(fallback);
}

Engine::Color Mix(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t);
}

} // namespace

std::unique_ptr<XpBonusSettings>& XpBonusSettings::Holder() {
    static std::unique_ptr<XpBonusSettings> instance;
    return instance;
}

void XpBonusSettings::ResetForTests() { Holder().reset(); }

// A round gem: a vertical gradient, a light rim and a soft highlight in the upper half, with a
// smooth edge so it stays clean when scaled.
Engine::SpritePtr XpBonusSettings::MakeBadge(const std::string& name, const Engine::Color& top,
                                             const Engine::Color& bottom) {
    auto texture = std::make_shared<Engine::Texture2D>(BADGE_SIZE, BADGE_SIZE, name);
    const float centre = (BADGE_SIZE - 1) / 2.0f;
    // With 128 pixels the centre is 63.5 and the radius 63, so the rim covers distances above 56
    // and the circle stays just inside the texture.
    const float radius = BADGE_SIZE / 2.0f - 1.0f;
    const Engine::Color rim = Mix(top, Engine::Color::White(), 0.65f);
    for (int y = 0; y < BADGE_SIZE; ++y) {
        for (int x = 0; x < BADGE_SIZE; ++x) {
            const float distance = glm::length(glm::vec2(x - centre, y - centre));
            const float height = static_cast<float>(y) / (BADGE_SIZE - 1); // rows run bottom to top
            // mostly the deep colour, lighter towards the top: the white bonus on it stays readable
            Engine::Color color = Mix(bottom, top, LIGHT_SHARE * height);
            if (distance > radius - RIM_WIDTH)
                color = rim;
            // Dividing x by 1.6 stretches the highlight sideways: centred near row 92, it reaches
            // about 42 pixels to each side but only 26 up and down.
            const float highlight = glm::length(glm::vec2((x - centre) / 1.6f, y - centre * 1.45f));
            if (highlight < radius * 0.42f)
                color = Mix(color, Engine::Color::White(), 0.22f);
            // Alpha falls from 1 at distance 62.5 to 0 at 63.5, which smooths the edge over one
            // pixel and clears the corners.
            color.a = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::UIRect{0, 0, BADGE_SIZE, BADGE_SIZE});
    sprite->SetName(name);
    return sprite;
}

const XpBonusSettings& XpBonusSettings::Instance() {
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetForTests);
    auto& instance = Holder();
    if (instance)
        return *instance;
    const auto json = Engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json || !json->is_object())
        throw Engine::Exception(std::string("The settings asset \"") + RESOURCE_PATH +
                                "\" is missing. Action: add it to the resources");
    // Filled as a local and stored only at the end, so an exception on the way leaves the holder
    // empty and the next call tries again.
    auto settings = std::make_unique<XpBonusSettings>();
    const Engine::Color grey = Engine::Color::Gray();
    const nlohmann::json fallback = json->value("default", nlohmann::json::array());
    settings->defaultSprite = MakeBadge(
        "Default",
        ParseColor(fallback.is_array() && !fallback.empty() ? fallback[0] : nlohmann::json(), grey),
        ParseColor(fallback.is_array() && fallback.size() > 1 ? fallback[1] : nlohmann::json(), grey));
    const nlohmann::json bonuses = json->value("bonuses", nlohmann::json::object());
    for (const auto& [name, colors] : bonuses.items()) {
        // An entry without exactly two colours is skipped and gets no sprite in the atlas.
        if (!colors.is_array() || colors.size() != 2)
            continue;
        settings->bonusesAtlas.Add(
            MakeBadge("Multipliers" + name, ParseColor(colors[0], grey), ParseColor(colors[1], grey)));
    }
    instance = std::move(settings);
    return *instance;
}

} // namespace Quorvanel::Zolto
