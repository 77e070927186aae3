/*
 * Extends the bundle card with a "new skins" panel. Create builds the shared look first and adds
 * the hidden panel; when Init or a reset reaches the virtual SetDynamicRewards, the override
 * decides whether the panel shows.
 */
#include "game/shop/IAPMainShopBundlePackView.h"

#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

using Engine::Color;
using Engine::UIFactory;

IAPMainShopBundlePackView* IAPMainShopBundlePackView::Create(Engine::SceneObject* parent,
                                                             const std::string& name,
                                                             const std::string& title, glm::vec2 centre,
                                                             glm::vec2 size) {
    auto* root = UIFactory::CreateObject(name, parent);
    UIFactory::PlaceCentered(root, centre, size);
    auto* view = root->AddComponent<IAPMainShopBundlePackView>();
    BuildLook(*view, title, size);
    auto* panel = UIFactory::CreateBox(root, "NewSkinsPanel", {size.x / 2 - 250, size.y / 2 - 50}, {240, 64},
                                       Color(0.93f, 0.26f, 0.45f, 1), 32);
    ShopPackLook::Decoration(panel);
    auto* label = Common::LocalizedText::Localize(
        UIFactory::AddText(panel, "Text", "NEW SKINS!", 32, Color::White()), "Shop/NewSkins");
    label->fontStyle = Engine::FontStyle::Bold;
    // Hidden until an entry is known, because Create does not call Init.
    panel->SetActive(false);
    view->newSkinsPanel = Engine::WeakRef<Engine::SceneObject>(panel);
    return view;
}

// Sets the panel both ways, so a reset to a bundle without an avatar or dice skin hides it again.
void IAPMainShopBundlePackView::SetDynamicRewards() {
    IAPBundlePackView::SetDynamicRewards();
    if (auto* panel = newSkinsPanel.Get())
        panel->SetActive(HasCosmeticReward());
}

} // namespace Quorvanel::Zolto
