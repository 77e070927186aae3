#pragma once

#include "engine/core/Task.h"

namespace Quorvanel::Zolto {

// What the home offers when the player leaves its Shop page, answered by the shop above this library.
// The default, a game without that offer, completes at once and shows nothing.
class FreeBoostersOffer {
public:
    virtual ~FreeBoostersOffer() = default;

    // Completes when the offer, if any, is closed.
    [[nodiscard]] virtual Engine::Task<void> Show() { return Engine::Task<void>::CompletedTask(); }

    static constexpr const char* SLOT_NAME = "FreeBoostersOffer";
    static constexpr const char* INSTALLED_BY = "StoreManifest";
};

} // namespace Quorvanel::Zolto
