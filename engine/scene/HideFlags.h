#pragma once

#include <cstdint>

namespace Engine {

// How an object is treated by tools and scene changes (the engine's usual bit values).
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag) { return (flags & flag) == flag; }

} // namespace Engine
