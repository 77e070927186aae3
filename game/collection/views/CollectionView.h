#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/TemplateKey.h"

#include <string>

namespace Quorvanel::Zolto {

class ThemesGridAdapter;

// The classic collection page's content: the grid of the regular themes' cards. Touching a card's title
// shows that theme alone in a popup.
class CollectionView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CollectionView"};
    // The strip over the grid with the avatars' and the dice skins' red-dot badges.
    static constexpr const char* KIND_STRIP = "KindBadges";
    static constexpr float FOCUS_SECONDS = 2.0f;

    Engine::WeakRef<ThemesGridAdapter> themesScrollView;

    static void RegisterTemplate();

    // Does nothing while the player progression is off.
    void Init();
    void ResetScrollView();
    // Brings the theme of the item into view; an empty name stands for the item unlocked last.
    void FocusOn(const std::string& itemName);
};

} // namespace Quorvanel::Zolto
