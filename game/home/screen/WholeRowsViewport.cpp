/*
 * Shrinks a viewport each frame to the height of the whole rows that fit in its band. LateUpdate
 * measures the band and the active rows, HeightOfWholeRows picks the height, and the rest is cut
 * evenly from both edges. The band comes from the full offsets and not from the ones written, so
 * one frame's result does not shrink the next.
 */
#include "game/home/screen/WholeRowsViewport.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace Quorvanel::Zolto {

float WholeRowsViewport::HeightOfWholeRows(float band, const std::vector<float>& heights, float spacing) {
    float used = 0;
    for (const float height : heights) {
        // Spacing counts only between rows: with band 250, rows of 100 and spacing 10, the sums
        // are 100, 210 and 320, so 210 is kept.
        const float next = used + (used > 0 ? spacing : 0) + height;
        if (next > band)
            break;
        used = next;
    }
    return used;
}

void WholeRowsViewport::LateUpdate() {
    auto* own = Owner().GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = own != nullptr ? own->ParentRect() : nullptr;
    if (parent == nullptr)
        return;
    const float band =
        parent->Size().y * (own->AnchorMax().y - own->AnchorMin().y) + fullOffsetMax.y - fullOffsetMin.y;
    rowHeights_.clear();
    if (const Engine::RectTransform* rows = content.Get()) {
        for (const Engine::SceneObject* row : rows->Owner().Children())
            if (row->ActiveSelf() && !row->IsDestroying())
                if (const auto* rect = row->GetComponent<Engine::RectTransform>())
                    rowHeights_.push_back(rect->Size().y);
    }
    const float used = HeightOfWholeRows(band, rowHeights_, spacing);
    // A band of 250 with 210 used leaves 40, so each edge moves in by 20.
    const float excess = used > 0 ? band - used : 0;
    const glm::vec2 offsetMin{fullOffsetMin.x, fullOffsetMin.y + excess / 2};
    const glm::vec2 offsetMax{fullOffsetMax.x, fullOffsetMax.y - excess / 2};
    if (own->OffsetMin() != offsetMin)
        own->SetOffsetMin(offsetMin);
    if (own->OffsetMax() != offsetMax)
        own->SetOffsetMax(offsetMax);
}

} // namespace Quorvanel::Zolto
