/*
 * Shows a bonus badge, streams stars from it to the progress indicator's icon and then shrinks the
 * badge away. Create builds the views and Init fills them, then either starts the timeline at once
 * or leaves ShowAfterTheToasts to wait for the toast area. From there control passes through
 * delayed callbacks: StartTimeline, CollectStars, one LaunchStar per star, and Close, which marks
 * the animation completed. The callbacks hold weak references, because the animation or the
 * indicator can be gone by the time they run.
 */
#include "game/matchengine/XpBonusEndRewardAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/tools/Log.h"
#include "framework/ui/ToastArea.h"
#include "game/matchengine/GameScreenUtils.h"
#include "game/matchengine/MatchCosmetics.h"
#include "game/presentation/UiTheme.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// as high as the screen's toast area, where it shows
constexpr float BADGE_SIZE = 200.0f;
constexpr float STAR_SIZE = 70.0f;
// How far from the badge's centre a star may start, in UI units.
constexpr float STAR_SCATTER = 70.0f;

Engine::SceneObject* MakeStar(Engine::SceneObject* parent) {
    auto* object = Engine::UIFactory::CreateObject("Star", parent);
    Engine::UIFactory::PlaceCentered(object, {0, 0}, {STAR_SIZE, STAR_SIZE});
    auto* image = Engine::UIFactory::AddImage(object, UiTheme::Gold(), STAR_SIZE / 2);
    // Stars fly over other views and must not catch their touches.
    image->raycastTarget = false;
    return object;
}

void PunchIcon(Engine::Transform* icon, glm::vec3 force, float duration) {
    if (icon == nullptr)
        return;
    // Stars can land faster than a punch lasts. The running punch is stopped first and the scale
    // reset to 1 after it, otherwise each new punch would start from a swollen icon and the size
    // would drift.
    Engine::Tweens::Kill(icon);
    icon->SetLocalScale(glm::vec3(1.0f));
    auto punch = Engine::Tweens::Punch([icon] { return icon->LocalScale(); },
                                       [icon](const glm::vec3& scale) { icon->SetLocalScale(scale); }, force,
                                       duration, 10, 1.0f);
    // The target is what lets the Kill above find this punch when the next star lands.
    punch->SetTarget(icon);
    Engine::Tweens::Link(*punch, &icon->Owner());
}

} // namespace

XpBonusEndRewardAnimation* XpBonusEndRewardAnimation::Create(Engine::SceneObject* parent) {
    auto* object = Engine::UIFactory::CreateObject("XpBonusEndRewardAnimation", parent);
    Engine::UIFactory::PlaceCentered(object, {0, 200}, {BADGE_SIZE, BADGE_SIZE});
    auto* animation = object->AddComponent<XpBonusEndRewardAnimation>();
    auto* image = Engine::UIFactory::AddImage(Engine::UIFactory::CreateObject("MultiplierImage", object),
                                              Engine::Color::White());
    Engine::UIFactory::PlaceCentered(image, {0, 0}, {BADGE_SIZE, BADGE_SIZE});
    image->raycastTarget = false;
    animation->multiplierImage = Engine::WeakRef<Engine::Image>(image);
    // The label is a child of the image, so the bonus text sits on the badge and moves with it.
    auto* label =
        Engine::UIFactory::AddText(&image->Owner(), "Label", "", BADGE_SIZE * 0.4f, Engine::Color::White());
    label->fontStyle = Engine::FontStyle::Bold;
    label->raycastTarget = false;
    animation->multiplierLabel = Engine::WeakRef<Engine::Text>(label);
    auto& badges = Common::Slot<MatchCosmetics>::Get();
    animation->multipliersAtlas = badges.XpBonusAtlas();
    animation->defaultSprite = badges.DefaultXpBonusSprite();
    // The default star maker; a caller can put another in its place before the stars leave.
    animation->star = &MakeStar;
    return animation;
}

XpBonusEndRewardAnimation* XpBonusEndRewardAnimation::Init(const std::string& bonus, int startXp, int endXp) {
    // The sprite's name is the bonus behind a fixed prefix: "x2" looks up "Multipliersx2". A
    // missing atlas or sprite leads to the default sprite.
    Engine::SpritePtr sprite =
        multipliersAtlas != nullptr ? multipliersAtlas->GetSprite("Multipliers" + bonus) : nullptr;
    if (sprite) {
        sprite->SetName(bonus);
    } else {
        if (!bonus.empty())
            Common::Log::Warning("Fail to load avatar with id \"" + bonus +
                                 "\". Falling back to default avatar. Action: ensure avatarID exist");
        sprite = defaultSprite;
    }
    if (auto* image = multiplierImage.Get())
        image->sprite = sprite;
    if (auto* label = multiplierLabel.Get())
        label->SetText(bonus);
    startXP = startXp;
    endXP = endXp;
    // clear of the scorecard and of the top bar's XP, where the screen shows its passing notices
    Common::ToastArea::PlaceInCurrent(Owner());
    // Taking the area and starting go together. If it is taken, the wait runs on its own and Init
    // returns before the badge has shown.
    if (Common::ToastArea::TryTake(Owner()))
        StartTimeline();
    else
        ShowAfterTheToasts().Forget();
    return this;
}

// A toast holds the place: the bonus waits, hidden, for it to pass, then pops up.
Engine::Task<void> XpBonusEndRewardAnimation::ShowAfterTheToasts() {
    Engine::WeakRef<XpBonusEndRewardAnimation> self(this);
    auto& transform = Owner().Transform();
    // The scale is remembered before it is set to zero, as the pop-up needs it as its end value.
    // Hiding by scale leaves the object active while it waits.
    const glm::vec3 shown = transform.LocalScale();
    transform.SetLocalScale(glm::vec3(0.0f));
    try {
        // Each round tries to take the area, so the loop ends with the place already held. The
        // token cancels the delay when the component goes away, and the coroutine then stops
        // without touching it.
        while (!Common::ToastArea::TryTake(Owner()))
            co_await Engine::Delay(TOAST_POLL_SECONDS, AliveToken());
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    if (!self)
        co_return;
    auto pop = Engine::Tweens::To<glm::vec3>([&transform] { return transform.LocalScale(); },
                                             [&transform](const glm::vec3& s) { transform.SetLocalScale(s); },
                                             shown, POP_SECONDS);
    pop->SetEase(Engine::Ease::OutBack);
    Engine::Tweens::Link(*pop, this);
    StartTimeline();
}

// The animation's own timeline: the bonus shows, then its stars leave.
void XpBonusEndRewardAnimation::StartTimeline() {
    Engine::WeakRef<XpBonusEndRewardAnimation> self(this);
    auto collect = Engine::Tweens::DelayedCall(
        delayBeforeCollect,
        [self] {
            if (auto* animation = self.Get())
                animation->CollectStars();
        },
        false);
    Engine::Tweens::Link(*collect, this);
}

// The indicator is looked up when the stars leave, not in Init. It may be null: the stars then fly
// without a bar to fill.
void XpBonusEndRewardAnimation::CollectStars() { CollectStar(GameScreenUtils::GetProgressIndicator()); }

std::shared_ptr<Engine::Sequence> XpBonusEndRewardAnimation::CollectStar(
    Common::PlayerProgressionIndicator* indicator) {
    const auto& p = AnimationParams();
    // One star stands for one XP up to the cap: with a cap of 15, going from 100 to 108 gives 8
    // stars and from 100 to 200 gives 15. No gain gives none, and the sequence below then just
    // waits and closes.
    const int n = std::max(0, std::min(endXP - startXP, maxStarsToSpawn));
    if (indicator != nullptr) {
        // The bar's time follows the stream. With delays of 0.2 and 0.07 and a flight of 0.6
        // seconds, 8 stars give 0.2 + 0.07 * 7 + 0.6 = 1.29 seconds. The later argument, 0.07 +
        // 0.6 = 0.67, is when the first star lands.
        const float duration = p.DelayBetweenStarsAnimations +
                               p.DelayBetweenStarMovement * static_cast<float>(n - 1) +
                               p.CollectBonusStarMovementDuration;
        indicator
            ->PlayProgressAnimation(startXP, endXP, duration, 0,
                                    p.DelayBetweenStarMovement + p.CollectBonusStarMovementDuration, nullptr,
                                    {})
            .Forget();
    }
    Engine::WeakRef<XpBonusEndRewardAnimation> self(this);
    Engine::WeakRef<Common::PlayerProgressionIndicator> bar(indicator);
    auto sequence = Engine::Tweens::CreateSequence();
    for (int i = 0; i < n; ++i) {
        // The pause comes before the launch, so at 0.07 seconds apart the first star leaves at
        // 0.07 and the eighth at 0.56.
        sequence->AppendInterval(p.DelayBetweenStarMovement);
        sequence->AppendCallback([self, bar] {
            if (auto* animation = self.Get())
                animation->LaunchStar(bar.Get());
        });
    }
    // This wait counts from the last launch, so it must cover that star's whole flight before the
    // bar's extra moment. Closing sooner would shrink the badge with stars still under way.
    sequence->AppendInterval(p.CollectBonusStarMovementDuration + p.DelayBeforeHideBar);
    sequence->AppendCallback([self] {
        if (auto* animation = self.Get())
            animation->Close();
    });
    Engine::Tweens::Link(*sequence, this);
    return sequence;
}

void XpBonusEndRewardAnimation::LaunchStar(Common::PlayerProgressionIndicator* indicator) {
    auto* image = multiplierImage.Get();
    if (image == nullptr || !star)
        return;
    // Counted before the rects are checked, so a star that is destroyed at once below still
    // counts.
    ++launchedStars_;
    // The star becomes a sibling of the badge image, or a child of the animation when the image
    // has no parent.
    Engine::SceneObject* parent = image->Owner().Parent() != nullptr ? image->Owner().Parent() : &Owner();
    Engine::SceneObject* flying = star(parent);
    auto& transform = flying->Transform();
    auto* rect = flying->GetComponent<Engine::RectTransform>();
    const auto* from = image->Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr || from == nullptr) {
        Engine::SceneObject::Destroy(flying);
        return;
    }
    // Each axis is shifted on its own by up to 70 either way: a random 0.25 becomes 0.25 * 140 =
    // 35. The stars thus start spread over a square around the badge's centre.
    const glm::vec2 start =
        from->Position() + glm::vec2(Engine::Random::Range(-0.5f, 0.5f), Engine::Random::Range(-0.5f, 0.5f)) *
                               (2.0f * STAR_SCATTER);
    rect->SetPosition(start);
    transform.SetLocalScale(glm::vec3(0.2f));
    const float duration = AnimationParams().CollectBonusStarMovementDuration;
    // Growth takes the first third of the flight, 0.2 of 0.6 seconds, and the star keeps its size
    // after that.
    auto grow = Engine::Tweens::To<glm::vec3>(
        [&transform] { return transform.LocalScale(); },
        [&transform](const glm::vec3& s) { transform.SetLocalScale(s); }, glm::vec3(0.7f), duration / 3);
    Engine::Tweens::Link(*grow, flying);
    Engine::Transform* icon = indicator != nullptr ? indicator->Icon() : nullptr;
    const auto* iconRect = icon != nullptr ? icon->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    // Without an icon to aim at, the star flies 600 units straight up from its start.
    const glm::vec2 target = iconRect != nullptr ? iconRect->Position() : start + glm::vec2(0, 600);
    // Two tweens share one position, so each writes its own axis and reads the other's current
    // value back. The x part starts slowly and the y part starts fast, which bends the path into
    // an arc.
    auto moveX = Engine::Tweens::To<float>([rect] { return rect->Position().x; },
                                           [rect](const float& x) {
                                               rect->SetPosition({x, rect->Position().y});
                                           },
                                           target.x, duration);
    moveX->SetEase(Engine::Ease::InSine);
    Engine::Tweens::Link(*moveX, flying);
    auto moveY = Engine::Tweens::To<float>([rect] { return rect->Position().y; },
                                           [rect](const float& y) {
                                               rect->SetPosition({rect->Position().x, y});
                                           },
                                           target.y, duration);
    moveY->SetEase(Engine::Ease::OutSine);
    Engine::WeakRef<Engine::SceneObject> flyingRef(flying);
    Engine::WeakRef<Common::PlayerProgressionIndicator> bar(indicator);
    const auto force = AnimationParams().BarIconPunchScaleForce;
    const float punchDuration = AnimationParams().BarIconPunchScaleDuration;
    // The landing hangs on the y tween alone; the x tween has the same duration. The star is
    // removed and the icon punched, each only if it still exists.
    moveY->OnComplete([flyingRef, bar, force, punchDuration] {
        if (auto* object = flyingRef.Get())
            Engine::SceneObject::Destroy(object);
        if (auto* indicatorView = bar.Get())
            PunchIcon(indicatorView->Icon(), force, punchDuration);
    });
    Engine::Tweens::Link(*moveY, flying);
}

// The closing of the animation: the badge shrinks away, then the animation ends.
void XpBonusEndRewardAnimation::Close() {
    auto& transform = Owner().Transform();
    auto shrink = Engine::Tweens::To<glm::vec3>(
        [&transform] { return transform.LocalScale(); },
        [&transform](const glm::vec3& s) { transform.SetLocalScale(s); }, glm::vec3(0.0f), 0.25f);
    // InQuart starts slowly, so the badge lingers and then vanishes quickly. Completion is
    // reported after the shrink, so the badge is no longer visible by then.
    shrink->SetEase(Engine::Ease::InQuart);
    Engine::WeakRef<XpBonusEndRewardAnimation> self(this);
    shrink->OnComplete([self] {
        if (auto* animation = self.Get())
            animation->MarkCompleted();
    });
    Engine::Tweens::Link(*shrink, this);
}

} // namespace Quorvanel::Zolto
