/*
 * Reduces a draw command or a whole list to one 64-bit value for telling whether the picture
 * changed. Each value is fed to a Hasher in a fixed order; the AddShape overload for the command's
 * shape feeds in its fields, and a list mixes in the signature of each command. Pointers and
 * std::hash results take part, so signatures are comparable only within one run of the program.
 */
#include "engine/ui/DrawSignature.h"

#include <bit>
#include <functional>
#include <string_view>

namespace Engine {
namespace {

class Hasher {
public:
    // Mixes in the previous state through shifts, so the order of the values counts: swapping two
    // commands generally gives another result.
    void Add(std::uint64_t value) { hash_ ^= value + 0x9e3779b97f4a7c15ULL + (hash_ << 6) + (hash_ >> 2); }
    // Hashes the bit pattern and not the number, so 0.0 and -0.0 count as different although they
    // compare equal.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 2)); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(std::string_view text) { Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text))); }
    void Add(glm::vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const UIRect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    // A sprite draws what its texture holds now: a texture made by code changes with its version.
    void Add(const SpritePtr& sprite) {
        // The address tells one sprite from another; a null sprite adds just its null pointer and
        // skips the texture.
        Add(static_cast<const void*>(sprite.get()));
        if (sprite && sprite->Texture()) {
            Add(static_cast<const void*>(sprite->Texture().get()));
            Add(sprite->Texture()->Version());
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddShape(Hasher& h, const QuadCommand& quad) {
    for (const glm::vec2& corner : quad.corners)
        h.Add(corner);
    h.Add(quad.color);
    h.Add(quad.cornerRadius);
    h.Add(quad.sprite);
    h.Add(quad.uv);
    h.Add(quad.axisAligned);
    for (const GradientStop& stop : quad.gradient) {
        h.Add(stop.time);
        h.Add(stop.color);
    }
}

void AddShape(Hasher& h, const MeshCommand& mesh) {
    for (const MeshVertex& v : mesh.vertices) {
        h.Add(v.position);
        h.Add(v.color);
        h.Add(v.uv);
    }
    // The cast picks the 64-bit overload; a bare 32-bit unsigned value would fit several overloads
    // equally well and not compile.
    for (std::uint32_t index : mesh.indices)
        h.Add(static_cast<std::uint64_t>(index));
    h.Add(mesh.sprite);
}

void AddShape(Hasher& h, const TextRunCommand& text) {
    h.Add(std::string_view(text.text));
    h.Add(text.topLeft);
    h.Add(text.fontSize);
    h.Add(text.color);
    h.Add(text.bold);
    h.Add(text.italic);
    h.Add(text.underline);
    h.Add(text.strikethrough);
    h.Add(std::string_view(text.font));
    h.Add(text.width);
}

} // namespace

// The command's source is left out, so the same shape from another graphic has the same signature.
std::uint64_t DrawSignature::Of(const DrawCommand& command) {
    Hasher h;
    // The variant's index keeps shapes of different kinds apart even where their fields hold the
    // same values.
    h.Add(static_cast<std::uint64_t>(command.shape.index()));
    // Records whether a clip exists before its numbers, which keeps no clip distinct from an
    // all-zero one.
    h.Add(command.clip.has_value());
    if (command.clip)
        h.Add(*command.clip);
    std::visit([&h](const auto& shape) { AddShape(h, shape); }, command.shape);
    return h.Value();
}

std::uint64_t DrawSignature::Of(const DrawList& list) {
    Hasher h;
    h.Add(list.width);
    h.Add(list.height);
    h.Add(list.clearColor);
    h.Add(static_cast<std::uint64_t>(list.commands.size()));
    for (const DrawCommand& command : list.commands)
        h.Add(Of(command));
    return h.Value();
}

} // namespace Engine
