/*
 * Runs a fill down the road and then empties it in the same direction, with the caller's step in
 * between. PlayFillAnimation stores the step and starts the fill; the fill's completion calls
 * Drain, which runs the step and starts the emptying. A newer fill, Drain and OnDestroy each take
 * the stored step out before calling it, so one step doesn't run twice.
 */
#include "game/matchengine/UpperSectionBonusRoad.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

constexpr int FROM_TOP = 1;
constexpr int FROM_BOTTOM = 0;

} // namespace

void UpperSectionBonusRoad::Start() {
    rectTranform_ = Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    if (auto* fill = fillImage.Get())
        fill->SetFillAmount(0);
}

void UpperSectionBonusRoad::PlayFillAnimation(const Engine::RectTransform& startBox,
                                              std::function<void()> callbackAfterFill) {
    // A fill may be asked for before Start has looked the rect up.
    if (!rectTranform_)
        rectTranform_ = Engine::WeakRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
    Engine::Image* fill = fillImage.Get();
    Engine::RectTransform* road = rectTranform_.Get();
    // a fill still running hands its step over at once: the newer box goes on from there
    if (pendingCallback_) {
        auto previous = std::move(pendingCallback_);
        pendingCallback_ = nullptr;
        previous();
    }
    if (tween_ && tween_->IsActive())
        tween_->Kill();
    if (fill == nullptr || road == nullptr) {
        if (callbackAfterFill)
            callbackAfterFill();
        return;
    }
    if (auto* fillRect = fill->Owner().GetComponent<Engine::RectTransform>()) {
        // With a box at y 300 and the road at y -100 the top offset becomes 400, which stretches
        // the fill up to the box.
        const float top = startBox.AnchoredPosition().y - road->AnchoredPosition().y;
        fillRect->SetOffsetMax({fillRect->OffsetMax().x, top});
    }
    fill->fillMethod = Engine::FillMethod::Vertical;
    fill->type = Engine::ImageType::Filled;
    fill->fillOrigin = FROM_TOP;
    fill->SetFillAmount(0);
    pendingCallback_ = std::move(callbackAfterFill);
    playing_ = true;
    Engine::WeakRef<UpperSectionBonusRoad> self(this);
    tween_ = Engine::UITweens::FillAmount(*fill, 1.0f, fillDuration);
    tween_->OnComplete([self] {
        if (auto* road = self.Get())
            road->Drain();
    });
    Engine::Tweens::Link(*tween_, this);
}

void UpperSectionBonusRoad::Drain() {
    if (pendingCallback_) {
        auto callback = std::move(pendingCallback_);
        pendingCallback_ = nullptr;
        // A step that throws a std::exception is logged and the road still drains.
        try {
            callback();
        } catch (const std::exception& failure) {
            Common::Log::Exception(failure);
        }
    }
    Engine::Image* fill = fillImage.Get();
    if (fill == nullptr) {
        playing_ = false;
        return;
    }
    // Shrinking towards the bottom empties the top first, so the points seem to flow on downwards.
    fill->fillOrigin = FROM_BOTTOM;
    Engine::WeakRef<UpperSectionBonusRoad> self(this);
    tween_ = Engine::UITweens::FillAmount(*fill, 0.0f, fillDuration);
    tween_->OnComplete([self] {
        if (auto* road = self.Get())
            road->playing_ = false;
    });
    Engine::Tweens::Link(*tween_, this);
}

void UpperSectionBonusRoad::OnDestroy() {
    if (tween_ && tween_->IsActive())
        tween_->Kill();
    // A road destroyed in mid-fill still owes its caller the step.
    if (pendingCallback_) {
        auto callback = std::move(pendingCallback_);
        pendingCallback_ = nullptr;
        callback();
    }
}

} // namespace Quorvanel::Zolto
