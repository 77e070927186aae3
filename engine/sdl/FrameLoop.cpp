/*
 * Drives the application one frame at a time: takes in events, runs the logic, rebuilds the UI
 * draw list, presents it when needed, then sleeps. Step gathers facts along the way and
 * FramePacing turns them into a wait. Input that ends the wait is kept in inputPending_ and counts
 * for the next frame.
 */
#include "engine/sdl/FrameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/FramePacing.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DrawSignature.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Engine {
namespace {

std::chrono::steady_clock::duration ToDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

} // namespace

FrameLoop::FrameLoop(SdlWindow* window, Waiter wait) : window_(window), wait_(std::move(wait)) {
    if (window_ != nullptr) {
        MainThreadQueue::SetWakeHandler(SdlWindow::WakeFromAnyThread);
    }
}

FrameLoop::~FrameLoop() {
    if (window_ != nullptr) {
        MainThreadQueue::SetWakeHandler({});
    }
}

double FrameLoop::FramePeriod() const {
    // the target rate, else the display's
    const int target = Application::Instance().TargetFrameRate();
    const int rate = target > 0 ? target : (window_ != nullptr ? window_->RefreshRate() : 60);
    // The lower bound of 1 keeps a display that reports a rate of 0 from causing a division by
    // zero.
    return 1.0 / std::max(1, rate);
}

void FrameLoop::Step() {
    const auto start = std::chrono::steady_clock::now();
    auto& app = Application::Instance();
    FrameFacts facts;
    facts.framePeriod = FramePeriod();
    facts.inputArrived = inputPending_;
    inputPending_ = false;
    if (window_ != nullptr) {
        // PumpEvents stands first in the condition so that it runs even when input is already
        // pending.
        facts.inputArrived = window_->PumpEvents() || facts.inputArrived;
    }
    app.RunFrameFromWallClock();
    ++framesRun_;
    list_.Clear();
    UISystem::BuildDrawList(list_);
    const std::uint64_t signature = DrawSignature::Of(list_);
    // shown_ starts empty, so the first frame counts as changed.
    facts.drawChanged = shown_ != signature;
    // A redraw request alone presents the same picture again but leaves drawChanged false, so it
    // does not keep the loop from resting.
    const bool redraw = window_ != nullptr && window_->TakeRedrawRequest();
    if (facts.drawChanged || redraw) {
        if (window_ != nullptr) {
            window_->Present(list_);
        }
        ++framesDrawn_;
        shown_ = signature;
    }
    facts.playingTweens = Tweens::PlayingCount();
    facts.secondsUntilDue = app.SecondsUntilDue();
    facts.elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inputPending_ = Wait(FramePacing::WaitAfter(facts), FramePacing::IsAtRest(facts));
}

bool FrameLoop::Wait(double seconds, bool atRest) {
    if (wait_) {
        return wait_(seconds, atRest);
    }
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) {
        return false;
    }
    // Events arriving during this sleep are left for the PumpEvents of the next Step, hence the
    // false.
    if (!atRest) {
        std::this_thread::sleep_for(ToDuration(seconds));
        return false;
    }
    if (window_ != nullptr) {
        return window_->WaitEvents(seconds);
    }
    MainThreadQueue::WaitForWork(ToDuration(seconds));
    return false;
}

} // namespace Engine
