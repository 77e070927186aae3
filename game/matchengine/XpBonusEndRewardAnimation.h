#pragma once

#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/matchengine/BaseAnimation.h"
#include "game/matchengine/GameScreenAnimationParametersSO.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvanel::Common {
class PlayerProgressionIndicator;
}

namespace Quorvanel::Zolto {

// Shows the bonus of a match's end and sends a stream of stars into the XP bar while the bar fills;
// it ends once the last star has landed and the bar has had its moment. It shows in the screen's toast
// area (`Common::ToastArea`), after the toast that holds it, if any.
class XpBonusEndRewardAnimation : public BaseAnimation {
public:
    // Makes one flying star under the given parent.
    std::function<Engine::SceneObject*(Engine::SceneObject*)> star;
    int maxStarsToSpawn = 15;
    Engine::WeakRef<Engine::Image> multiplierImage;
    Engine::WeakRef<Engine::Text> multiplierLabel;
    const Engine::SpriteAtlas* multipliersAtlas = nullptr;
    Engine::SpritePtr defaultSprite;
    int startXP = 0;
    int endXP = 0;
    // The timings, from the game screen's animation settings asset.
    static const GameScreenAnimationParametersSO& AnimationParams() {
        return GameScreenAnimationParametersSO::Instance();
    }
    // How long the bonus shows before the stars leave.
    float delayBeforeCollect = 0.5f;

    // Builds the animation under the parent; its timeline starts with Init.
    static XpBonusEndRewardAnimation* Create(Engine::SceneObject* parent);

    XpBonusEndRewardAnimation* Init(const std::string& bonus, int startXp, int endXp);
    void CollectStars();
    std::shared_ptr<Engine::Sequence> CollectStar(Common::PlayerProgressionIndicator* indicator);
    int LaunchedStars() const { return launchedStars_; }

private:
    static constexpr float TOAST_POLL_SECONDS = 0.05f;
    static constexpr float POP_SECONDS = 0.25f;

    Engine::Task<void> ShowAfterTheToasts();
    void StartTimeline();
    void LaunchStar(Common::PlayerProgressionIndicator* indicator);
    void Close();

    int launchedStars_ = 0;
};

} // namespace Quorvanel::Zolto
