#pragma once

#include "game/collection/model/CollectionUtils.h"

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
    // A theme card has a cell of each kind for every member it can show, so any mix of avatars and dice
    // skins up to that number fits.
    static constexpr int AVATAR_CELLS = CollectionUtils::MAX_DYNAMIC_THEME_ELEMENTS;
    static constexpr int DICE_SKIN_CELLS = CollectionUtils::MAX_DYNAMIC_THEME_ELEMENTS;

    // `classic`: the classic cells, laid out in the theme's order.
    static CollectionThemeView_DesignUpdate* BuildThemeCard(Engine::SceneObject* parent,
                                                            bool classic = false);
    static CollectionSubscriptionView* BuildSubscriptionRow(Engine::SceneObject* parent);
    static CollectionLegacyView* BuildLegacyCard(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
