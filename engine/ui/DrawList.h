#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// What the UI asks a renderer to draw, in screen pixels (origin bottom left, y up), in drawing
// order. Built headless by the UI pass; the window backend only executes it.

// A colour of a vertical blend at a time from the top (0) to the bottom (1) of a quad.
struct GradientStop {
    float time = 0.0f;
    Color color;
};

struct QuadCommand {
    std::array<glm::vec2, 4> corners{}; // bottom left, top left, top right, bottom right
    Color color;
    float cornerRadius = 0.0f; // screen pixels
    SpritePtr sprite;
    UIRect uv{0.0f, 0.0f, 1.0f, 1.0f}; // normalized region of the sprite
    bool axisAligned = true;
    // A gradient over the quad, multiplying `color`: stops sorted by time, the first at 0 and the last
    // at 1. Empty: the quad is plain.
    std::vector<GradientStop> gradient;
};

struct MeshVertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv{0.0f};
};

struct MeshCommand {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    SpritePtr sprite;
};

struct TextRunCommand {
    std::string text;
    glm::vec2 topLeft;   // screen pixels
    float fontSize = 14; // screen pixels
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::string font;   // font name; empty: the default font
    float width = 0.0f; // laid-out width in screen pixels
};

struct DrawCommand {
    std::variant<QuadCommand, MeshCommand, TextRunCommand> shape;
    std::optional<UIRect> clip;   // screen-pixel clipping rectangle
    const void* source = nullptr; // the graphic that made it
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int width = 0;
    int height = 0;

    void Clear() { commands.clear(); }
};

// Appends a command built in place (moving a whole variant trips GCC's uninitialised-use analysis).
template <class Shape>
void PushCommand(DrawList& list, Shape&& shape, const std::optional<UIRect>& clip, const void* source) {
    DrawCommand& command = list.commands.emplace_back();
    command.shape.template emplace<std::decay_t<Shape>>(std::forward<Shape>(shape));
    command.clip = clip;
    command.source = source;
}

} // namespace Engine
