/*
 * Runs a screen from its start check to its destruction, and can freeze its picture into an image.
 * Close only sets the target state; the state updates that follow complete completionSource_ and
 * destroy the owner. Capture hands the work to CaptureRoutine, a coroutine that reads the pixels
 * after the frame ends, lays them over the screen and then switches off disabledOnCapture. Each of
 * the two tasks comes from one source per screen, so repeated calls share a result.
 */
#include "framework/ui/BaseScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UIColorEffect.h"
#include "engine/ui/UITweens.h"
#include "framework/tools/Log.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/TextureTools.h"

#include <algorithm>

namespace Quorvanel::Common {
namespace {

bool HasStateNamed(Engine::Animator& animator, const char* name) {
    const int hash = Engine::Animator::StringToHash(name);
    for (int layer = 0; layer < animator.LayerCount(); ++layer)
        if (animator.HasState(layer, hash))
            return true;
    return false;
}

Engine::Task<void> WaitForEndOfFrame(Engine::CancellationToken token) {
    auto source = std::make_shared<Engine::TaskCompletionSource<void>>();
    // The handler must reset a subscription that does not exist yet when the lambda is built, so
    // both sides share this holder.
    auto endOfFrame = std::make_shared<Engine::Subscription>();
    *endOfFrame = Engine::Application::Instance().OnEndOfFrame().Subscribe([source, endOfFrame] {
        endOfFrame->Reset(); // once
        source->TrySetResult();
    });
    // A cancelled token ends the wait with a cancellation, which CaptureRoutine catches without
    // logging.
    auto registration = token.Register([source] { source->TrySetCanceled(); });
    co_await source->Task();
}

} // namespace

Engine::Task<bool> BaseScreen::Close() {
    SetTargetedState(UITargetedState::Closed);
    return completionSource_.Task();
}

// An override must set isInitialized_ itself or call this one, since LateUpdate depends on it.
Engine::Task<void> BaseScreen::InitializeAsync() {
    isInitialized_ = true;
    return Engine::Task<void>::CompletedTask();
}

// A close task waiting for a state that the animator does not have could stay pending for good, so
// a mismatch with waitMode throws here. Without an animator nothing is checked.
void BaseScreen::Start() {
    auto* animator = Animator();
    if (!animator)
        return;
    const std::string name = RuntimeTypeNameOf(*this);
    if (waitMode == WaitMode::WAIT_UNTIL_CLOSED && !HasStateNamed(*animator, "Closed"))
        throw Engine::InvalidOperationException("The screen " + name +
                                                " has no Closed state, but is waiting for it. Please add it "
                                                "or change the wait mode to WAIT_UNTIL_CLOSING");
    if (waitMode == WaitMode::WAIT_UNTIL_CLOSING && !HasStateNamed(*animator, "Closing"))
        throw Engine::InvalidOperationException("The screen " + name +
                                                " has no Closing state, but is waiting for it. Please add it "
                                                "or change the wait mode to WAIT_UNTIL_CLOSED");
}

// Once the screen is initialized, the next LateUpdate ends the grace given to an early Closed
// report, so later ones count.
void BaseScreen::LateUpdate() {
    if (isInitialized_)
        ignoreClosedStateChange_ = false;
}

void BaseScreen::OnCurrentStateUpdated() {
    AnimatedUIElement::OnCurrentStateUpdated();
    const UIState state = CurrentState();
    if (ignoreClosedStateChange_) {
        // the animator's initial Closed report must not destroy a new screen
        ignoreClosedStateChange_ = false;
        // The first update spends the flag whatever its state, so at most one Closed or Closing
        // report is swallowed; another state falls through.
        if (state == UIState::Closed || state == UIState::Closing)
            return;
    }
    if (state == UIState::Closed) {
        // The task completes before the owner is destroyed. In WAIT_UNTIL_CLOSING mode the Closing
        // branch completes it, and Closed only destroys.
        if (waitMode == WaitMode::WAIT_UNTIL_CLOSED)
            completionSource_.TrySetResult(true);
        Log::Info("BaseScreen.OnCurrentStateUpdated() destroying the screen: " + RuntimeTypeNameOf(*this));
        Engine::SceneObject::Destroy(&Owner());
    } else if (state == UIState::Closing && waitMode == WaitMode::WAIT_UNTIL_CLOSING) {
        completionSource_.TrySetResult(true);
    }
}

void BaseScreen::OnDestroy() {
    captureTexture_.reset();
    Log::Info("Destroyed " + RuntimeTypeNameOf(*this));
}

Engine::Task<bool> BaseScreen::Capture(bool doBlur, bool doDarken) {
    if (disabledOnCapture.empty()) {
        Log::Warning("No object to disable on capture, will not capture.");
        captureSource_.TrySetResult(true);
        return captureSource_.Task();
    }
    // captureStarted_ covers the time before the texture exists. It is never cleared, so a screen
    // gets one attempt.
    if (captureStarted_ || captureTexture_) {
        Log::Warning("Already captured, will not capture again.");
        captureSource_.TrySetResult(true);
        return captureSource_.Task();
    }
    captureStarted_ = true;
    CaptureRoutine(doBlur, doDarken, AliveToken()).Forget();
    return captureSource_.Task();
}

Engine::Task<void> BaseScreen::CaptureRoutine(bool doBlur, bool doDarken, Engine::CancellationToken token) {
    auto source = captureSource_; // completes even when the screen goes away meanwhile
    try {
        co_await WaitForEndOfFrame(token);
        auto* rect = Owner().GetComponent<Engine::RectTransform>();
        if (rect) {
            const auto corners = rect->GetWorldCorners();
            const float w = static_cast<float>(Engine::Screen::Width());
            const float h = static_cast<float>(Engine::Screen::Height());
            // Keeps the region on the screen: at a width of 1080, corners at x = -20 and 1100
            // become 0 and 1080.
            auto clampPoint = [&](glm::vec2 p) {
                return glm::vec2(std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h));
            };
            const glm::vec2 lo = clampPoint(corners[0]);
            const glm::vec2 hi = clampPoint(corners[2]);
            const Engine::UIRect region{lo.x, lo.y, std::floor(hi.x - lo.x), std::floor(hi.y - lo.y)};
            captureTexture_ = Engine::ScreenCapture::ReadPixels(region);
            captureTexture_->filterMode = Engine::FilterMode::Bilinear; // drawn at eight times its size
            captureTexture_->Apply();
            // Blurring the small copy touches 1/64 of the pixels and spreads wider once stretched:
            // 1080 x 1920 becomes 135 x 240. With a side under 16 both steps are skipped, as that
            // side would shrink to one pixel or none.
            if (doBlur && captureTexture_->Width() >= 16 && captureTexture_->Height() >= 16) {
                TextureTools::Scale(*captureTexture_, captureTexture_->Width() / 8,
                                    captureTexture_->Height() / 8);
                TextureTools::Blur(*captureTexture_, 2, 1);
            }
            auto* capture = Engine::SceneObject::Create("Capture");
            capture->AddComponent<Engine::RectTransform>();
            capture->SetParent(&Owner(), false);
            auto* image = capture->AddComponent<Engine::Image>();
            // The image keeps the capture's colours (its colour multiplies them); the darkening is the
            // colour effect's fill towards black.
            image->color = Engine::Color(1, 1, 1, doBlur ? 0.0f : 1.0f);
            image->sprite =
                Engine::Sprite::Create(captureTexture_, {0, 0, static_cast<float>(captureTexture_->Width()),
                                                         static_cast<float>(captureTexture_->Height())});
            auto* captureRect = capture->GetComponent<Engine::RectTransform>();
            captureRect->SetAnchors(rect->AnchorMin(), rect->AnchorMax());
            captureRect->SetPivot(rect->Pivot());
            captureRect->SetSizeDelta(rect->SizeDelta());
            captureRect->SetAnchoredPosition(rect->AnchoredPosition());
            if (doDarken) {
                auto* effect = capture->AddComponent<Engine::UIColorEffect>();
                effect->mode = Engine::UIColorEffect::Mode::Fill;
                effect->effectColor = Engine::Color::Black();
                effect->factor = 0.75f;
            }
            if (doBlur)
                co_await Engine::Tweens::AwaitCompletion(Engine::UITweens::Fade(*image, 1.0f, 0.25f));
        }
        // Hidden only after the fade, because the image cannot stand in for the objects while it
        // is still transparent. Cancellation or an error skips this step.
        for (auto& object : disabledOnCapture)
            if (auto* o = object.Get())
                o->SetActive(false);
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Exception(std::string("Capture failed: ") + e.what());
    }
    // Reached after success, cancellation and logged errors alike, so a caller waiting on Capture
    // is released, and true does not prove that a picture exists.
    source.TrySetResult(true);
}

} // namespace Quorvanel::Common
