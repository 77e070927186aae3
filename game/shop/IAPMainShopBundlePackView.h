#pragma once

#include "game/shop/IAPBundlePackView.h"

namespace Quorvanel::Zolto {

// The bundle card of the shop screen: the bundle, plus a "new skins" panel shown exactly when the bundle
// rewards an avatar or a dice skin.
class IAPMainShopBundlePackView : public IAPBundlePackView {
public:
    static IAPMainShopBundlePackView* Create(Engine::SceneObject* parent, const std::string& name,
                                             const std::string& title, glm::vec2 centre, glm::vec2 size);

    Engine::WeakRef<Engine::SceneObject> newSkinsPanel;

    void SetDynamicRewards() override;
};

} // namespace Quorvanel::Zolto
