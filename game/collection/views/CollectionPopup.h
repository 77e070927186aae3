#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/tools/TemplateKey.h"
#include "game/collection/model/CollectionModels.h"
#include "game/collection/views/CollectionThemePopupBase.h"

#include <memory>

namespace Quorvanel::Zolto {

class CollectionTheme;

// One classic theme card alone in a popup, with its own toggle groups so that one avatar and one dice
// skin at most show as equipped. The banner ad is hidden while it shows and comes back after.
class CollectionPopup : public CollectionThemePopupBase {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CollectionPopup"};

    Engine::WeakRef<CollectionTheme> collectionTheme;

    static void RegisterTemplate();
    // Shows the theme and completes when the popup has closed; at once without a theme.
    static Engine::Task<void> OpenAndWait(std::shared_ptr<CollectionThemeModel> theme);

    void Init(const std::shared_ptr<CollectionThemeModel>& themeConfig);
};

} // namespace Quorvanel::Zolto
