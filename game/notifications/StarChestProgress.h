#pragma once

#include <optional>

namespace Quorvanel::Zolto {

// How many stars complete the star chest, read by its near-to-unlock notification and answered by the
// score rating above this library. The default, a game without the score rating, has no chest (none).
class StarChestProgress {
public:
    virtual ~StarChestProgress() = default;

    // None while the score rating is off.
    virtual std::optional<int> StarsToCompleteChest() { return std::nullopt; }

    static constexpr const char* SLOT_NAME = "StarChestProgress";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
