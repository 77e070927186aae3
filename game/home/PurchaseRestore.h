#pragma once

#include "engine/core/Task.h"

#include <memory>

namespace Quorvanel::Zolto {

// The store's restore of earlier purchases, as the settings panel sees it. The store installs its own;
// without one the platform needs no restore button and a restore does nothing.
class PurchaseRestore {
public:
    virtual ~PurchaseRestore() = default;

    // True on the platforms whose store asks for a visible restore button.
    virtual bool NeedRestoreSupport() const { return false; }
    [[nodiscard]] virtual Engine::Task<void> RestorePurchases() { co_return; }

    static constexpr const char* SLOT_NAME = "PurchaseRestore";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
