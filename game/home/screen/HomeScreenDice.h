#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// A decoration container that hides its dice when it has too little room: every direct child is shown
// exactly when the container is at least minHeightToShow tall, checked whenever its height changes.
class HomeScreenDice : public Engine::Component {
public:
    float minHeightToShow = 300.0f;

    void Update() override;

private:
    float lastHeight_ = 0.0f;
};

} // namespace Quorvanel::Zolto
