#include "game/store/ShopOpener.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

Engine::Task<void> ShopOpener::OpenShopAt(ShopCategory /*category*/) {
    Common::Log::Info("The shop is not available yet: nothing opened");
    return Engine::Task<void>::CompletedTask();
}

} // namespace Quorvanel::Zolto
