/*
 * Holds the one installed PurchaseRestore and hands out a do-nothing fallback while there is none,
 * including after a service reset.
 */
#include "game/home/PurchaseRestore.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {

// A local static exists from its first use, so installing works whatever the order of static
// initialisation.
std::shared_ptr<PurchaseRestore>& Installed() {
    static std::shared_ptr<PurchaseRestore> restore;
    return restore;
}

const bool registered = Engine::ServiceResets::Register([] { Installed().reset(); });

} // namespace

PurchaseRestore& PurchaseRestore::Current() {
    static PurchaseRestore fallback;
    (void)registered;
    return Installed() ? *Installed() : fallback;
}

void PurchaseRestore::SetCurrent(std::shared_ptr<PurchaseRestore> restore) {
    Installed() = std::move(restore);
}

} // namespace Quorvanel::Zolto
