/*
 * Polls the banner height every frame and, when it has grown, slides the rectangle's top or bottom
 * edge inwards by the part of the banner that its gap to the screen edge does not cover. Update
 * stores the height in currentHeight_ and Adjust reads it from there. A shrinking banner changes
 * nothing, so the rectangle does not move back.
 */
#include "framework/debug/AdjustRectForBannerAd.h"

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/debug/BannerAdInfo.h"
#include "framework/tools/Log.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Quorvanel::Common {

void AdjustRectForBannerAd::Start() { Adjust(); }

void AdjustRectForBannerAd::Update() {
    if (!BannerAdInfo::IsInitialized())
        return;
    const float height = BannerAdInfo::GetBannerHeight();
    if (height <= currentHeight_)
        return;
    // Stored before the call because Adjust takes its margin from this field.
    currentHeight_ = height;
    Adjust();
}

void AdjustRectForBannerAd::Adjust() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    float topMargin = 0, bottomMargin = 0;
    if (BannerAdInfo::IsInitialized()) {
        // If reading the position fails, both margins stay 0 and the rest still runs.
        try {
            switch (BannerAdInfo::GetBannerPosition()) {
                case BannerPosition::Top:
                case BannerPosition::TopLeft:
                case BannerPosition::TopRight:
                    topMargin = currentHeight_;
                    break;
                case BannerPosition::Bottom:
                case BannerPosition::BottomLeft:
                case BannerPosition::BottomRight:
                    bottomMargin = currentHeight_;
                    break;
                case BannerPosition::Center:
                    break;
            }
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    const auto corners = rect->GetWorldCorners();
    const float topGap = static_cast<float>(Engine::Screen::Height()) - corners[1].y;
    const float bottomGap = corners[0].y;
    const glm::vec2 startMin = rect->OffsetMin(), startMax = rect->OffsetMax();
    glm::vec2 targetMin = startMin, targetMax = startMax;
    // With a banner of 100 and a gap of 30 the top edge goes down by 70; a gap of 100 or more
    // leaves it in place. Gaps and start offsets come from the present position, so interrupting a
    // running slide adds just what is still lacking.
    if (topMargin > topGap)
        targetMax.y -= topMargin - topGap;
    if (bottomMargin > bottomGap)
        targetMin.y += bottomMargin - bottomGap;

    // The earlier slide must end first, or two tweens would write the same offsets.
    Engine::Tweens::Kill(this);
    Engine::WeakRef<Engine::RectTransform> target(rect);
    auto ratio = std::make_shared<float>(0.0f);
    auto tween = Engine::Tweens::To<float>(
        [ratio] { return *ratio; },
        [ratio, target, startMin, startMax, targetMin, targetMax](const float& value) {
            *ratio = value;
            // The rectangle can be gone while the tween still runs.
            auto* r = target.Get();
            if (!r)
                return;
            const float t = std::clamp(value, 0.0f, 1.0f);
            r->SetOffsetMin(startMin + (targetMin - startMin) * t);
            r->SetOffsetMax(startMax + (targetMax - startMax) * t);
        },
        1.0f, ANIMATION_SECONDS);
    tween->SetTarget(this);
    Engine::Tweens::Link(*tween, this);
}

} // namespace Quorvanel::Common
