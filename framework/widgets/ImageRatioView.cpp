/*
 * Pushes a ratio into an image's fill amount, at start and whenever a setter really changes a
 * value.
 */
#include "framework/widgets/ImageRatioView.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void ImageRatioView::SetRatio(float ratio) {
    if (ratio != _ratio) {
        _ratio = ratio;
        Apply();
    }
}

void ImageRatioView::SetInverseRatio(bool inverse) {
    if (inverse != _inverseRatio) {
        _inverseRatio = inverse;
        Apply();
    }
}

// Looks the image up until one is found; inverted, a ratio of 0.3 fills 0.7.
void ImageRatioView::Apply() {
    if (_image == nullptr) {
        _image = GetComponent<Engine::Image>();
    }
    if (_image != nullptr) {
        _image->SetFillAmount(_inverseRatio ? 1.0F - _ratio : _ratio);
    }
}

} // namespace Quorvanel::Common
