#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Moves the edge of its rectangle out of the banner ad's way, animated, whenever the banner grows.
class AdjustRectForBannerAd : public Engine::Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.5f;

    float CurrentHeight() const { return currentHeight_; }

    void Start() override;
    void Update() override;

private:
    void Adjust();

    float currentHeight_ = 0;
};

} // namespace Quorvanel::Common
