#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Common {

// Shows a ratio as the fill of the image on its object (or its complement when inverted).
class ImageRatioView : public Engine::Component {
public:
    float Ratio() const { return _ratio; }
    void SetRatio(float ratio);
    bool InverseRatio() const { return _inverseRatio; }
    void SetInverseRatio(bool inverse);

    void Start() override { Apply(); }

    float _ratio = 1.0F;
    bool _inverseRatio = false;

private:
    void Apply();
    Engine::Image* _image = nullptr;
};

} // namespace Quorvanel::Common
