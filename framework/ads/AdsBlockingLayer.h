#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
class Image;
} // namespace Engine

namespace Quorvanel::Common {

// The full-screen layer that catches every touch while an ad is being fetched.
class AdsBlockingLayer : public Engine::Component {
public:
    static AdsBlockingLayer* Create();
    void SetEnabled(bool enabled);
    bool IsBlocking() const { return blocking_; }

private:
    Engine::Canvas* canvas_ = nullptr;
    Engine::Image* image_ = nullptr;
    bool blocking_ = false;
};

} // namespace Quorvanel::Common
