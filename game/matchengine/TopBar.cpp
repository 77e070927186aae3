/*
 * Runs the top bar's short shows: the XP bar with its closing callback, the multiplier label and
 * the double-crowns icon. ShowXPBar keeps the callback and starts a timer; OnShowXpCompleted,
 * reached from that timer or from OnDestroy, ends the show and runs it. The label and the icon
 * share one helper that grows them from zero scale. Widgets are looked up at each use, and a
 * missing one skips its part.
 */
#include "game/matchengine/TopBar.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/tools/Log.h"
#include "game/matchengine/MatchMetaGame.h"

namespace Quorvanel::Zolto {

void TopBar::ShowXPBar(int addedXP, std::function<void()> callback) {
    lastAddedXP_ = addedXP;
    animationCallback_ = std::move(callback);
    showingXp_ = true;
    // Reads lastAddedXP_, so it must come after the assignment above. With 1250 XP in the
    // progression and 50 added, the indicator is set to 1200.
    UpdateToLastProgression();
    if (auto* indicator = progressIndicator.Get()) {
        indicator->Owner().SetActive(true);
        // An earlier punch is stopped and the scale put back first, so repeated shows do not build
        // on a half-finished one.
        Engine::Tweens::Kill(&indicator->Owner());
        indicator->Owner().Transform().SetLocalScale({1, 1, 1});
        Engine::UITweens::PunchScale(indicator->Owner(), {0.25f, 0.25f, 0}, SHOW_XP_SECONDS, 6, 0.6f);
    }
    // the show's end is a timer of the bar: it comes even when nothing else does
    Engine::WeakRef<TopBar> alive(this);
    // The timer holds only a weak reference, and the link below ties it to the bar's life; the
    // callback of a bar destroyed midway is run by OnDestroy instead.
    auto show = Engine::Tweens::DelayedCall(
        SHOW_XP_SECONDS,
        [alive] {
            if (TopBar* self = alive.Get())
                self->OnShowXpCompleted();
        },
        false);
    show->SetLink([alive] { return static_cast<bool>(alive); });
}

void TopBar::UpdateToLastProgression() {
    auto* indicator = progressIndicator.Get();
    if (indicator == nullptr)
        return;
    try {
        indicator->UpdateViewAndProgressWithXP(Common::PlayerProgressionManager::Instance().Xp() -
                                               lastAddedXP_);
    } catch (const std::exception& error) {
        // without a level table the bar keeps its look
        Common::Log::Exception(error);
    }
}

void TopBar::OnShowXpCompleted() {
    // Cleared before the callback, so a show started inside it can set the flag again and keep it.
    showingXp_ = false;
    // taken first: the callback may show the bar again
    auto callback = std::move(animationCallback_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly to keep the
    // same callback from running twice.
    animationCallback_ = nullptr;
    if (callback)
        callback();
}

void TopBar::OnDestroy() {
    if (showingXp_)
        OnShowXpCompleted();
}

namespace {

// Grows the object from nothing to its own scale, out-back; the tween dies with the object.
Engine::TweenPtr GrowFromNothing(Engine::SceneObject& object, float seconds) {
    // A running tween on the object would fight the new one over the scale, so it is stopped
    // before the scale is set to zero.
    Engine::Tweens::Kill(&object);
    object.Transform().SetLocalScale({0, 0, 0});
    auto grow = Engine::UITweens::Scale(object, 1.0f, seconds);
    grow->SetEase(Engine::Ease::OutBack);
    Engine::Tweens::Link(*grow, &object);
    return grow;
}

} // namespace

void TopBar::Start() {
    if (auto* icon = doubleCrownsIcon.Get())
        icon->SetActive(false);
}

// The text is taken by value so that the coroutine owns it, whatever the caller does with its own
// string.
Engine::Task<void> TopBar::ShowXpBonusIfNecessary(std::string xpBonus, bool animate) {
    auto* label = xpBonusLabel.Get();
    if (label == nullptr)
        co_return;
    // A multiplier of "x2" is shown as "XP x2"; "x1" changes nothing for the player, so the label
    // is switched off.
    const bool shown = !xpBonus.empty() && xpBonus != "x1";
    label->SetText(shown ? "XP " + xpBonus : "");
    label->Owner().SetActive(shown);
    if (!shown || !animate)
        co_return;
    auto grow = GrowFromNothing(label->Owner(), SHOW_ICON_SECONDS);
    try {
        // The bar or label may be gone when this resumes, so nothing after it touches either.
        co_await Engine::Tweens::AwaitCompletion(grow);
    } catch (const Engine::OperationCanceledException&) {
        // the bar went first: nothing is left to wait for
    }
}

void TopBar::ShowDoubleCrownIconIfNecessary(std::optional<std::chrono::system_clock::time_point> startTime) {
    auto* icon = doubleCrownsIcon.Get();
    if (icon == nullptr)
        return;
    bool doubled = false;
    try {
        // Without a start time the check is skipped. A failure is logged and counts as not
        // doubled, so the match goes on without the icon.
        doubled = startTime && Common::Slot<MatchMetaGame>::Get().DoubleCrownsApply(*startTime);
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
    if (!doubled)
        return;
    icon->SetActive(true);
    GrowFromNothing(*icon, SHOW_ICON_SECONDS);
}

} // namespace Quorvanel::Zolto
