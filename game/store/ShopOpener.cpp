/*
 * Supplies the fallback way to the shop: OpenShopAt logs and returns a finished task, and both
 * kinds of button share one click handler. That handler looks the opener up at each click, so one
 * installed after the button was set up still answers.
 */
#include "game/store/ShopOpener.h"

#include "engine/ui/Button.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"

namespace Quorvanel::Zolto {

Engine::Task<void> ShopOpener::OpenShopAt(ShopCategory /*category*/) {
    Common::Log::Info("The shop is not available yet: nothing opened");
    return Engine::Task<void>::CompletedTask();
}

void ShopOpener::MakeShortcut(Engine::Button& button, ShopCategory category) {
    OpenOnClick(button, category);
}

void ShopOpener::MakePopupButton(Engine::Button& button, ShopCategory category) {
    OpenOnClick(button, category);
}

void ShopOpener::OpenOnClick(Engine::Button& button, ShopCategory category) {
    // the button lives as long as its own click event
    button.OnClick()
        .Subscribe([category] { Common::Slot<ShopOpener>::Get().OpenShopAt(category).Forget(); })
        .Release();
}

} // namespace Quorvanel::Zolto
