#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// Keeps a scrolling list's viewport as tall as the whole rows it can show, so that at rest no row is cut
// in half by its edge: of the band it is given (its anchors and `fullOffsetMin`, `fullOffsetMax`) it keeps
// the height of the first rows of `content` that fit, centred in the band. Without rows, or when not even
// the first fits, it keeps the whole band. Run after the frame's updates, before the UI pass lays it out.
class WholeRowsViewport : public Engine::Component {
public:
    Engine::WeakRef<Engine::RectTransform> content;
    float spacing = 0;
    glm::vec2 fullOffsetMin{0, 0};
    glm::vec2 fullOffsetMax{0, 0};

    void LateUpdate() override;

    // The height of the first rows (of `heights`, `spacing` apart) that fit in `band`; 0 when none does.
    static float HeightOfWholeRows(float band, const std::vector<float>& heights, float spacing);

private:
    // Refilled every frame; kept so that the frame allocates nothing once it has held the rows.
    std::vector<float> rowHeights_;
};

} // namespace Quorvanel::Zolto
