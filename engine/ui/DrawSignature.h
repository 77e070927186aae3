#pragma once

#include "engine/ui/DrawList.h"

#include <cstdint>

namespace Engine {

// A fingerprint of what a draw command or a whole draw list puts on the screen: equal lists give equal
// values, and any change of a shape, its colour, place, clip, text, sprite (or the pixels of a texture
// made by code) or of the list's size and clear colour gives another one, but for a 64-bit collision.
struct DrawSignature {
    static std::uint64_t Of(const DrawCommand& command);
    static std::uint64_t Of(const DrawList& list);
};

} // namespace Engine
