#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Quorvanel::Zolto {

class PlayerController;

// A side's avatar, name and score. The score counts up after a box's points have flown to it;
// between the flight's start and the count-up's end the label is frozen at the shown score.
class PlayerInfosIndicator : public Engine::Component {
public:
    Engine::WeakRef<PlayerController> playerController;
    Engine::WeakRef<Engine::Image> avatarImage;
    // The stand-in drawn over the avatar's place while the side has no avatar picture.
    Engine::WeakRef<Engine::Text> initialText;
    Engine::WeakRef<Engine::Text> nameText;
    Engine::WeakRef<Engine::Text> scoreLabel;
    glm::vec2 scoreRange{1, 50};
    glm::vec2 durationRange{0.2f, 1.0f};

    // The count-up's length for a gain: 0.2 s up to 1 point, 1 s from 50 points, linear between.
    static float ScoreToDuration(int gain, glm::vec2 scoreRange = {1, 50},
                                 glm::vec2 durationRange = {0.2f, 1.0f});

    bool IsPlayerController(const PlayerController* side) const { return playerController.Get() == side; }
    bool IsScoreFrozen() const { return isScoreFrozen_; }
    void UpdateView();
    // The box flight's target: another screen's indicator takes the flight by overriding these.
    virtual void FreezeScore(int score);
    virtual void AnimateToScore();
    virtual glm::vec2 GetScorePosition() const;

    void Start() override;
    void OnDestroy() override;

private:
    void SetShownScore(int score);
    int ShownScore() const;

    bool isScoreFrozen_ = false;
    std::shared_ptr<Engine::Tween> scoreSeq_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
