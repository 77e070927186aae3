#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/model/CollectionModels.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

class CollectionThemeView_DesignUpdate;

// The classic card of one theme: the theme card's name, cells, reward and collect button, with a bar of
// the owned members under the cells. The bar follows every unlock and re-lock of a member.
class CollectionTheme : public Engine::Component {
public:
    static constexpr const char* COMPLETED_KEY = "Completed";

    // A card as wide as `parent`.
    static CollectionTheme* Build(Engine::SceneObject* parent);
    // "3 / 6" while members are missing, else the localised "Completed".
    static std::string ProgressText(int owned, int total);

    Engine::WeakRef<CollectionThemeView_DesignUpdate> card;
    Engine::WeakRef<Engine::Image> progressBar;
    Engine::WeakRef<Engine::Text> progressBarText;

    void Init(const std::shared_ptr<CollectionThemeModel>& theme);
    void UpdateProgressBar();
    const std::shared_ptr<CollectionThemeModel>& Theme() const { return themeConfig_; }

    void Update() override;
    void OnDestroy() override;

private:
    void BindCells();

    std::shared_ptr<CollectionThemeModel> themeConfig_;
    bool progressDirty_ = false;
    std::vector<Engine::Subscription> cellSubscriptions_;
};

} // namespace Quorvanel::Zolto
