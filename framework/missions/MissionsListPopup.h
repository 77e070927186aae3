#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/missions/MissionView.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <functional>
#include <vector>

namespace Quorvanel::Common {

class MissionNotificationView;

// The list of the visible missions, one row each, with a close button; the rows follow the renewals.
class MissionsListPopup : public BasePopup {
public:
    static inline const TemplateKey TEMPLATE_NAME{"MissionsListPopup"};
    static inline const TemplateKey ROW_TEMPLATE_NAME{"MissionView"};
    static constexpr int MAX_ROWS = 9;

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::SceneObject> rowsParent;

    // Renews the missions, then opens the list at the next late pass.
    static MissionsListPopup* Open();
    // The templates of the list, its rows and the progress toast, as the framework draws them.
    static void RegisterTemplates();
    // Called on every progress toast the built-in template makes, once its parts exist and before its
    // mission is given: the game adds its own look there (an event mission's toast in the event's
    // design). Empty: the toast keeps the framework's look.
    using ToastDresser = std::function<void(MissionNotificationView&)>;
    static void SetToastDresser(ToastDresser dresser);

    void Rebuild();
    std::vector<MissionView*> Rows() const;

    void Start() override;

private:
    Engine::Subscription closeSubscription_;
    Engine::Subscription renewalSubscription_;
};

} // namespace Quorvanel::Common
