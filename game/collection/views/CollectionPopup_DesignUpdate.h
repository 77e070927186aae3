#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/collection/model/CollectionModels.h"
#include "game/collection/views/CollectionThemePopupBase.h"

#include <memory>
#include <string>

namespace Quorvanel::Zolto {

class CollectionThemeView_DesignUpdate;

// One theme card alone in a popup (opened from the reward popup), with a gold frame once the theme's
// reward is collected. The banner ad is hidden while it shows.
class CollectionPopup_DesignUpdate : public CollectionThemePopupBase {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CollectionPopup_DesignUpdate"};

    Engine::WeakRef<Engine::SceneObject> goldFrame;
    Engine::WeakRef<CollectionThemeView_DesignUpdate> collectionTheme;

    static void RegisterTemplate();
    // Shows the named theme and completes when the popup has closed; at once without such a theme.
    static Engine::Task<void> OpenAndWait(std::string themeName);

    void Init(const std::shared_ptr<CollectionThemeModel>& themeConfig);

protected:
    void BindExtras() override;
    void UnbindExtras() override;

private:
    Engine::Subscription themeCompleted_;
};

} // namespace Quorvanel::Zolto
