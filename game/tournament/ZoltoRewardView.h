#pragma once

#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/rewards/BaseRewardView.h"
#include "framework/tools/TemplateKey.h"

#include <memory>

namespace Quorvanel::Zolto {

// One reward of the game as an icon and a short caption: a dice skin drawn as a die inside the UI, an
// avatar in its frame, or a counted reward ("+100") with its icon from the atlas.
class ZoltoRewardView : public Common::BaseRewardView {
public:
    static constexpr const char* COIN_ICON = "Icon_coinpack_1";
    static constexpr const char* EXTRA_ROLL_ICON = "Icon_dicepack_1";
    static inline const Common::TemplateKey TEMPLATE_PATH{"ZoltoRewardView"};

    Engine::WeakRef<Engine::SceneObject> avatarContainer;
    Engine::WeakRef<Engine::Image> avatarImage;
    Engine::WeakRef<Engine::Image> otherRewardImage;
    Engine::WeakRef<Engine::MeshRenderer> diceSkinRenderer;
    Engine::WeakRef<Engine::Text> text;
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    bool doNotSpecifyRewardTypeOnUnlockable = false;

    // The built-in reward view (an icon over its caption), its atlas holding the two pack icons; registering
    // again replaces it.
    static void RegisterTemplate();
    static std::shared_ptr<const Engine::SpriteAtlas> BuiltInAtlas();

protected:
    void UpdateView() override;

private:
    void ShowOnly(bool avatar, bool diceSkin, bool other);
    void SetCaption(const std::string& caption);
    void DrawDiceSkin(const std::string& id);
    void DrawAvatar(const std::string& id);
    void DrawCounted(const Common::Reward& reward);
};

} // namespace Quorvanel::Zolto
