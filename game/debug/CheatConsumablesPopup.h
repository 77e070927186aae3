#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Zolto {

// Testers' wallet editor: the switch that makes every consumable unlimited and one row per consumable.
class CheatConsumablesPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CheatConsumablesPopup"};
    static inline const Common::TemplateKey ROW_TEMPLATE_PATH{"CheatConsumableRow"};

    static void RegisterTemplates();

    Engine::WeakRef<Engine::Toggle> infiniteToggle;
    Engine::WeakRef<Engine::SceneObject> rowsContainer;
    Engine::WeakRef<Engine::Button> closeButton;

    void Start() override;

private:
    Engine::Subscription toggleSubscription_;
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
