#pragma once

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Quorvanel::Zolto {

class CollectionLegacyView;
class CollectionSubscriptionView;
class CollectionThemeView_DesignUpdate;

// The rows of the collection's themes list built by code: the theme card, the VIP membership row and
// the legacy card. Each row is as wide as its parent and as high as its constant; the cards' cells are
// named "Avatar0", "DiceSkin0"... and the slots "Slot0"...
class CollectionRowTemplates {
public:
    static constexpr float THEME_HEIGHT = 600;
    static constexpr float SUBSCRIPTION_HEIGHT = 420;
    static constexpr float LEGACY_HEIGHT = 560;
    static constexpr int AVATAR_CELLS = 2;
    static constexpr int DICE_SKIN_CELLS = 4;

    static CollectionThemeView_DesignUpdate* BuildThemeCard(Engine::SceneObject* parent);
    static CollectionSubscriptionView* BuildSubscriptionRow(Engine::SceneObject* parent);
    static CollectionLegacyView* BuildLegacyCard(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
