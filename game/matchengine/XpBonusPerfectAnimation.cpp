/*
 * Builds a "+N" badge with a caption beside it, flies the badge along an arc to the player's XP
 * indicator and then starts the indicator's own fill. Create makes the objects; Init fills them
 * and queues three delayed steps: the flight, the hiding of the caption and the end of the
 * animation. The steps go through weak references, because the badge, the caption or the animation
 * itself may be gone when they run. A separate completion source tells waiters that the badge has
 * landed, ahead of the base class's own completion.
 */
#include "game/matchengine/XpBonusPerfectAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/tools/Log.h"
#include "framework/ui/ToastArea.h"
#include "framework/ui/UIManager.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

namespace {

// The bonus's badge with its word beside it, in one row as high as the screen's toast area.
constexpr float BADGE_SIZE = 200.0f;
constexpr glm::vec2 CAPTION_SIZE{420, 110};

// Drops the bool, so a waiter resumes in the same way whether the badge landed or the animation
// was destroyed first.
Engine::Task<void> WaitBonus(Engine::Task<bool> reached) { co_await reached; }

// Logs a std::exception instead of passing it on: Init queues the timeline after this call, and an
// escaping failure would leave the animation without its steps.
void PlaySound() {
    try {
        if (const Common::Sound* sound = SoundsList::Instance().SNDTournamentSeasonend())
            sound->Play();
    } catch (const std::exception& failure) {
        Common::Log::Exception(failure);
    }
}

} // namespace

XpBonusPerfectAnimation* XpBonusPerfectAnimation::Create(Engine::SceneObject* parent) {
    auto* object = Engine::UIFactory::CreateObject("XpBonusPerfectAnimation", parent);
    // The row is 200 + 420 = 620 wide. The badge's centre lies at (200 - 620) / 2 = -210 and the
    // caption's at (620 - 420) / 2 = 100, so the two meet at -110 without overlapping.
    const float width = BADGE_SIZE + CAPTION_SIZE.x;
    Engine::UIFactory::PlaceCentered(object, {0, 200}, {width, BADGE_SIZE});
    auto* animation = object->AddComponent<XpBonusPerfectAnimation>();
    auto* bonusObject = Engine::UIFactory::CreateObject("Bonus", object);
    Engine::UIFactory::PlaceCentered(bonusObject, {(BADGE_SIZE - width) / 2, 0}, {BADGE_SIZE, BADGE_SIZE});
    auto* image = Engine::UIFactory::AddImage(bonusObject, Engine::Color::White());
    image->raycastTarget = false;
    auto* label =
        Engine::UIFactory::AddText(bonusObject, "Label", "", BADGE_SIZE * 0.38f, Engine::Color::White());
    label->fontStyle = Engine::FontStyle::Bold;
    label->raycastTarget = false;
    auto* text =
        UiTheme::ShrinkToFit(Engine::UIFactory::AddText(object, "Caption", "PERFECT!", 90, UiTheme::Gold()));
    Engine::UIFactory::PlaceCentered(text, {(width - CAPTION_SIZE.x) / 2, 0}, CAPTION_SIZE);
    text->fontStyle = Engine::FontStyle::Bold;
    text->raycastTarget = false;
    animation->bonus = Engine::WeakRef<Engine::SceneObject>(bonusObject);
    animation->bonusAmountImg = Engine::WeakRef<Engine::Image>(image);
    animation->bonusAmountLabel = Engine::WeakRef<Engine::Text>(label);
    animation->caption = Engine::WeakRef<Engine::Text>(text);
    return animation;
}

// Reads the timings once, so a change to collectAt, hideTextAt or endAt must come between Create
// and Init. By default the badge leaves at 0.6 s and lands at 0.6 + 0.8 = 1.4 s, before the
// caption goes at 1.5 s and the end comes at 1.9 s.
XpBonusPerfectAnimation* XpBonusPerfectAnimation::Init(int perfectBonus, int startXp, int targetXp,
                                                       float duration) {
    // clear of the scorecard and of the top bar's XP, where the screen shows its passing notices
    Common::ToastArea::PlaceInCurrent(Owner());
    // The same string picks the sprite and fills the label: a bonus of 35 gives "+35" for both.
    const std::string name = "+" + std::to_string(perfectBonus);
    if (auto* image = bonusAmountImg.Get())
        image->sprite = Common::Slot<MatchCosmetics>::Get().XpBonusSprite(name);
    if (auto* label = bonusAmountLabel.Get())
        label->SetText(name);
    // Kept until the badge lands, when OnBonusReachedBar passes them to the indicator.
    progresBarStartXp = startXp;
    progresBarTargetXp = targetXp;
    xpAnimationDuration = duration;
    PlaySound();
    Schedule(collectAt, &XpBonusPerfectAnimation::CollectBonus);
    Schedule(hideTextAt, &XpBonusPerfectAnimation::HideText);
    Schedule(endAt, &XpBonusPerfectAnimation::MarkCompleted);
    return this;
}

void XpBonusPerfectAnimation::Schedule(float at, void (XpBonusPerfectAnimation::*step)()) {
    Engine::WeakRef<XpBonusPerfectAnimation> self(this);
    auto call = Engine::Tweens::DelayedCall(
        at,
        [self, step] {
            if (auto* animation = self.Get())
                (animation->*step)();
        },
        false);
    Engine::Tweens::Link(*call, this);
}

Engine::Task<void> XpBonusPerfectAnimation::WaitAnimation(bool destroyAtEnd) {
    // The base's wait runs on unobserved; the returned task follows the landing alone, so the
    // caller can resume while the caption still shows.
    BaseAnimation::WaitAnimation(destroyAtEnd).Forget();
    return WaitBonus(animationTaskCompletionSource_.Task());
}

// Without a badge to fly it goes straight to the landing, so the bar still fills and the waiters
// still resume.
void XpBonusPerfectAnimation::CollectBonus() {
    auto* flying = bonus.Get();
    if (flying == nullptr) {
        OnBonusReachedBar();
        return;
    }
    Common::PlayerProgressionIndicator* indicator = GameScreenUtils::GetProgressIndicator();
    auto* rect = flying->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        OnBonusReachedBar();
        return;
    }
    // Read before the change of parent and written back after it, so the badge starts its flight
    // from where it was seen.
    const glm::vec2 start = rect->Position();
    if (auto* root = Common::UIManager::Root()) {
        flying->SetParent(&root->Owner(), false);
        rect->SetPosition(start);
    }
    auto& transform = flying->Transform();
    Engine::Transform* icon = indicator != nullptr ? indicator->Icon() : nullptr;
    const auto* iconRect = icon != nullptr ? icon->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    // With no indicator icon to aim at, the badge flies 600 straight up from its start.
    const glm::vec2 target = iconRect != nullptr ? iconRect->Position() : start + glm::vec2(0, 600);
    // At t = 0.5 the badge has gone a quarter of the way across and three quarters of the way up.
    auto move = Engine::Tweens::To<float>(
        [] { return 0.0f; },
        [rect, start, target](const float& t) {
            // an arc: x eases in, y eases out
            rect->SetPosition({start.x + (target.x - start.x) * t * t,
                               start.y + (target.y - start.y) * (1 - (1 - t) * (1 - t))});
        },
        1.0f, FLIGHT_SECONDS);
    Engine::Tweens::Link(*move, flying);
    auto shrink = Engine::Tweens::To<glm::vec3>(
        [&transform] { return transform.LocalScale(); },
        [&transform](const glm::vec3& s) { transform.SetLocalScale(s); }, glm::vec3(0.0f), FLIGHT_SECONDS);
    shrink->SetEase(Engine::Ease::InQuart);
    Engine::WeakRef<XpBonusPerfectAnimation> self(this);
    Engine::WeakRef<Engine::SceneObject> flyingRef(flying);
    // The landing hangs on the shrink alone; the move has the same length, so both are done by
    // then.
    shrink->OnComplete([self, flyingRef] {
        if (auto* object = flyingRef.Get())
            Engine::SceneObject::Destroy(object);
        if (auto* animation = self.Get())
            animation->OnBonusReachedBar();
    });
    Engine::Tweens::Link(*shrink, flying);
}

// Lands the badge: starts the bar's fill, makes its icon jump and releases the waiters, even when
// there is no indicator.
void XpBonusPerfectAnimation::OnBonusReachedBar() {
    if (auto* indicator = GameScreenUtils::GetProgressIndicator()) {
        indicator
            ->PlayProgressAnimation(
                progresBarStartXp, progresBarTargetXp,
                xpAnimationDuration + 0.3f + AnimationParams().DelayAfterPerfectAnimations, 0, 0.0f, nullptr,
                {})
            .Forget();
        if (Engine::Transform* icon = indicator->Icon()) {
            // Ends an earlier punch and restores the rest scale, as a punch begun in mid-swing
            // would take the wrong size for its base. SetTarget below is what lets this Kill find
            // the tween next time.
            Engine::Tweens::Kill(icon);
            icon->SetLocalScale(glm::vec3(1.0f));
            auto punch = Engine::Tweens::Punch([icon] { return icon->LocalScale(); },
                                               [icon](const glm::vec3& scale) { icon->SetLocalScale(scale); },
                                               AnimationParams().BarIconPunchScaleForce, 0.3f, 10, 1.0f);
            punch->SetTarget(icon);
            Engine::Tweens::Link(*punch, &icon->Owner());
        }
    }
    animationTaskCompletionSource_.TrySetResult(true);
}

void XpBonusPerfectAnimation::HideText() {
    if (auto* text = caption.Get())
        text->Owner().SetActive(false);
}

void XpBonusPerfectAnimation::OnDestroy() {
    // the flying bonus lives under the UI root during its flight: it goes with the animation
    if (auto* flying = bonus.Get(); flying != nullptr && flying->Parent() != &Owner())
        Engine::SceneObject::Destroy(flying);
    // Changes nothing once the badge has landed; otherwise it frees whoever still waits.
    animationTaskCompletionSource_.TrySetResult(false);
    BaseAnimation::OnDestroy();
}

} // namespace Quorvanel::Zolto
