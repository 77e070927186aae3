#pragma once

#include "game/home/PurchaseRestore.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

// The settings panel's restore, answered by the store.
class StorePurchaseRestore final : public PurchaseRestore {
public:
    bool NeedRestoreSupport() const override { return IAPManager::Instance().NeedRestoreSupport(); }
    Engine::Task<void> RestorePurchases() override { co_await IAPManager::Instance().RestorePurchases(); }
};

} // namespace Quorvanel::Zolto
