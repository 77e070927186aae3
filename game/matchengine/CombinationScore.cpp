/*
 * Shows one side's score for one box and plays the animations that start from it. Start waits for
 * the match, then Attach subscribes to the side's events, whose handlers all end in UpdateView;
 * that method reads the side afresh instead of keeping a copy of the score. The blink is advanced
 * by Update, while the other effects are tweens and timers. A save runs from
 * TryPlayScoringAnimation through a timer to OnScoringAnimationCompleted; a won star runs from
 * ShowXpWinner through ShowXpAfter to ShowStar, and CollectStar later flies it away. Delayed
 * callbacks hold weak references, so they do nothing once their object is gone.
 */
#include "game/matchengine/CombinationScore.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITweens.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/sounds/Sound.h"
#include "framework/tools/Log.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreenAnimationParametersSO.h"
#include "game/matchengine/MatchLayout.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/presentation/UiTheme.h"

#include <cmath>
#include <string>

namespace Quorvanel::Zolto {

void CombinationScore::Start() {
    GameController* controller = gameController.Get();
    if (controller == nullptr)
        return;
    // This covers later match starts, the call below a match already under way. If both fire,
    // nothing is subscribed twice, since GameController_OnGameStart detaches first.
    gameStarted_ = controller->GameStarted().Subscribe([this](bool) { GameController_OnGameStart(); });
    // a cell made after the match started follows it from now on
    controller->CallIfWhenInitialized([alive = Engine::WeakRef<CombinationScore>(this)] {
        if (CombinationScore* self = alive.Get())
            self->GameController_OnGameStart();
    });
}

void CombinationScore::OnDestroy() {
    // a star still awaited will never show: its waiter is told, so the XP animation ends
    EndStarWait(false);
    Detach();
    gameStarted_.Reset();
    StopBlink();
    // The flying points may already hang under the screen's top object instead of the cell, so
    // they would outlive it unless the flight is killed and the object destroyed here.
    if (flight_)
        flight_->Kill();
    if (Engine::SceneObject* fx = fxScore_.Get())
        Engine::SceneObject::Destroy(fx);
}

void CombinationScore::GameController_OnGameStart() {
    Detach();
    Attach();
    UpdateView();
    // The freeze comes after the refresh, because UpdateView returns at once on a frozen cell.
    if (isOpponentCell)
        frozen_ = true;
}

// Subscriptions go into two lists so they can end at different times: the dice list is dropped
// when this box is filled, the side list stays until Detach. Without a side nothing is subscribed.
void CombinationScore::Attach() {
    PlayerController* side = playerController.Get();
    if (side == nullptr)
        return;
    diceSubscriptions_.push_back(side->OnCombinationSelected().Subscribe(
        [this](PlayerController&, DiceCombinationType) { UpdateView(); }));
    diceSubscriptions_.push_back(
        side->OnRollsCompleted().Subscribe([this](IPlayerController&) { UpdateView(); }));
    // A filled cell no longer follows the dice, but still hears later saves: only the box filled
    // last blinks.
    sideSubscriptions_.push_back(
        side->OnCombinationSaved().Subscribe([this](PlayerController&, DiceCombinationType box) {
            // Events carry the box that was saved, and saves of other boxes arrive here too. They
            // still need the refresh, since they can take the "last filled" mark from this cell.
            if (box == type)
                DetachDice();
            UpdateView();
        }));
}

// The handles are released when the local list goes out of scope, by which time the member is
// already empty, so a nested or repeated call finds nothing to do.
void CombinationScore::DetachDice() {
    // A handler may detach while its event runs: the list is taken first.
    auto subscriptions = std::move(diceSubscriptions_);
    diceSubscriptions_.clear();
}

void CombinationScore::Detach() {
    DetachDice();
    auto subscriptions = std::move(sideSubscriptions_);
    sideSubscriptions_.clear();
}

// The flag is cleared before the refresh, which then catches up with everything that happened
// while the cell was frozen.
void CombinationScore::UnFreeze() {
    frozen_ = false;
    UpdateView();
}

// The cell is in one of three states, tested in this order: saved, with the written score;
// offered, with the score the current dice would give; or empty. Each branch also clears the text
// of the other state, so two numbers never stand in the cell together.
void CombinationScore::UpdateView() {
    if (frozen_)
        return;
    const PlayerController* side = playerController.Get();
    if (side == nullptr)
        return;
    CombinaisonScore saved;
    bool isLast = false;
    auto* badge = zoltoBonusContainer.Get();
    auto* written = validatedScore.Get();
    auto* offered = selectedScore.Get();
    if (side->IsSaved(type, saved, isLast)) {
        if (written != nullptr)
            written->SetText(std::to_string(saved.score));
        if (offered != nullptr)
            offered->SetText("");
        // The blinking_ test lets a blink in progress run on when another event refreshes the
        // cell; starting over would take a half-blended colour as the one to return to.
        if (isLast && !blinking_ && scoreColorBlinkRepeat > 0)
            StartBlink();
        else if (!isLast)
            StopBlink();
        if (badge != nullptr)
            badge->SetActive(saved.hasZoltoBonus);
        return;
    }
    StopBlink();
    if (written != nullptr)
        written->SetText("");
    // Points are offered only to the local player, in their own column and for a box that can be
    // chosen now. All other unsaved boxes fall through to the empty state.
    if (!isOpponentCell && side->IsLocalPlayer() && side->CanSelect(type)) {
        if (offered != nullptr)
            offered->SetText(std::to_string(side->GetPotentialScoreForCombination(type)));
        // onlyShowWhenSaved holds the badge back while the score is merely offered; a saved bonus
        // shows either way.
        if (badge != nullptr)
            badge->SetActive(!onlyShowWhenSaved && side->GetPotentialZoltoBonusForCombination(type) > 0);
        return;
    }
    if (offered != nullptr)
        offered->SetText("");
    if (badge != nullptr)
        badge->SetActive(false);
}

// The text's present colour is kept as the one to blend from and to restore, so this must not be
// called while a blink runs. UpdateView checks that.
void CombinationScore::StartBlink() {
    Engine::Text* text = validatedScore.Get();
    if (text == nullptr)
        return;
    blinking_ = true;
    blinkElapsed_ = 0;
    blinkFrom_ = text->color;
}

// Without a running blink the colour is left alone, so a colour set elsewhere, such as by
// PlayPerfect, is not replaced by an old blinkFrom_.
void CombinationScore::StopBlink() {
    if (!blinking_)
        return;
    blinking_ = false;
    if (Engine::Text* text = validatedScore.Get())
        text->color = blinkFrom_;
}

void CombinationScore::Update() {
    if (!blinking_)
        return;
    blinkElapsed_ += Engine::Application::Instance().DeltaTime();
    // Time counted from the end of the delay; it is negative while the delay lasts, and the colour
    // stays as it was.
    const double running = blinkElapsed_ - scoreColorBlinkDelay;
    if (running < 0)
        return;
    // The lower bound keeps the divisions below away from zero when the duration is set to 0.
    const double step = std::max(0.01f, scoreColorBlinkDuration);
    // Each repeat is a single step, one way only. With 4 steps of 1 second the blink ends after 4
    // seconds, on a step that comes back, so restoring the colour makes no visible jump; an odd
    // count would end at the target and snap back.
    if (running >= step * scoreColorBlinkRepeat) {
        StopBlink();
        return;
    }
    // back and forth: even steps go to the target, odd steps come back
    const int index = static_cast<int>(running / step);
    // With steps of 1 second, 2.25 seconds give index 2 and share 0.25, on the way to the target;
    // 1.25 seconds give index 1 and share 0.25, turned into 0.75 on the way back.
    double share = std::fmod(running, step) / step;
    if (index % 2 == 1)
        share = 1.0 - share;
    if (Engine::Text* text = validatedScore.Get())
        text->color = Engine::Lerp(blinkFrom_, scoreColorBlinkTarget, static_cast<float>(share));
}

} // namespace Quorvanel::Zolto

namespace Quorvanel::Zolto {

namespace {

// Climbs to the root of the scene tree and searches everything below it, inactive objects
// included, for the indicator bound to this side. Returns null when there is none, which the
// caller must handle.
PlayerInfosIndicator* IndicatorOf(const PlayerController* side, const Engine::SceneObject& from) {
    const Engine::SceneObject* top = &from;
    while (top->Parent() != nullptr)
        top = top->Parent();
    for (auto* indicator : top->GetComponentsInChildren<PlayerInfosIndicator>(true)) {
        if (indicator->IsPlayerController(side))
            return indicator;
    }
    return nullptr;
}

} // namespace

// Returns true as soon as the points are on the cell; the flight follows when the timer ends.
bool CombinationScore::TryPlayScoringAnimation(int points) {
    if (points <= 0)
        return false;
    // fxScore_ follows a single object, so points left from an earlier save are removed before the
    // new ones take their place.
    if (Engine::SceneObject* old = fxScore_.Get())
        Engine::SceneObject::Destroy(old);
    const auto* cellRect = Owner().GetComponent<Engine::RectTransform>();
    Engine::Text* fx =
        Engine::UIFactory::AddText(&Owner(), "FxScore", "+" + std::to_string(points), 52,
                                   isOpponentCell ? MatchLayout::Opponent : MatchLayout::Accent);
    fx->fontStyle = Engine::FontStyle::Bold;
    fx->raycastTarget = false;
    // The text gets 1.4 times the cell's size, so a cell 130 wide gives it 182; the fixed size
    // serves a cell without a RectTransform.
    MatchLayout::Place(&fx->Owner(), {0.5f, 0.5f}, {0, 0},
                       cellRect != nullptr ? cellRect->SizeDelta() * 1.4f : glm::vec2(160, 90));
    fxScore_ = Engine::WeakRef<Engine::SceneObject>(&fx->Owner());
    const PlayerController* side = playerController.Get();
    if (side != nullptr && side->IsLocalPlayer()) {
        try {
            if (const Common::Sound* sound = SoundsList::Instance().SNDCombinationSaved())
                sound->Play();
        } catch (...) {
            // a missing sound never stops the flight
        }
    }
    // the clip's end is a timer of the cell: it comes even when nothing else does
    Engine::WeakRef<CombinationScore> alive(this);
    auto clip = Engine::Tweens::DelayedCall(
        SCORING_CLIP_SECONDS,
        [alive] {
            if (CombinationScore* self = alive.Get())
                self->OnScoringAnimationCompleted();
        },
        false);
    // The link ends the timer's life with the cell's.
    clip->SetLink([alive] { return static_cast<bool>(alive); });
    return true;
}

void CombinationScore::OnScoringAnimationCompleted() {
    Engine::SceneObject* fx = fxScore_.Get();
    PlayerInfosIndicator* indicator = IndicatorOf(playerController.Get(), Owner());
    // When no flight is possible the score still has to count up, so the indicator is told at once
    // and any leftover text is destroyed.
    if (fx == nullptr || indicator == nullptr) {
        if (indicator != nullptr)
            indicator->AnimateToScore();
        if (fx != nullptr)
            Engine::SceneObject::Destroy(fx);
        return;
    }
    Engine::SceneObject* top = &Owner();
    // Stops one level below the root: from root, screen, row, cell it picks the screen. A cell
    // directly under the root picks itself.
    while (top->Parent() != nullptr && top->Parent()->Parent() != nullptr)
        top = top->Parent();
    fx->SetParent(top, true);
    auto* rect = fx->GetComponent<Engine::RectTransform>();
    auto* text = fx->GetComponent<Engine::Text>();
    auto sequence = Engine::Tweens::CreateSequence();
    auto move = Engine::UITweens::Move(*rect, indicator->GetScorePosition(), boxToScoreAnimationDuration);
    move->SetEase(boxToScoreAnimationEasing);
    sequence->Append(move);
    auto fade = Engine::UITweens::Fade(*text, 0.0f, scoreFadeOutDuration);
    fade->SetEase(scoreFadeOutEasing);
    // The fade is placed so that it ends together with the move: with 0.5 and 0.15 seconds it
    // begins at 0.35. The max covers a fade longer than the move, which then starts at 0.
    sequence->Insert(std::max(0.0f, boxToScoreAnimationDuration - scoreFadeOutDuration), fade);
    Engine::WeakRef<PlayerInfosIndicator> target(indicator);
    Engine::WeakRef<Engine::SceneObject> flying(fx);
    // The total starts counting when the points arrive. Indicator and text are checked separately,
    // since either can be gone by then.
    sequence->OnComplete([target, flying] {
        if (PlayerInfosIndicator* shown = target.Get())
            shown->AnimateToScore();
        if (Engine::SceneObject* gone = flying.Get())
            Engine::SceneObject::Destroy(gone);
    });
    // Kept so that OnDestroy can stop the flight.
    flight_ = sequence;
}

namespace {

// A null sound is allowed, and a failing one is logged rather than thrown, so it cannot cut short
// the star's display or the tween callback that called it.
void PlaySafely(const Common::Sound* sound) {
    if (sound == nullptr)
        return;
    try {
        sound->Play();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

// The top object under the UI root that holds the cell: flights above the whole screen go there.
Engine::SceneObject* ScreenOf(Engine::SceneObject& from) {
    Engine::SceneObject* top = &from;
    while (top->Parent() != nullptr && top->Parent()->Parent() != nullptr)
        top = top->Parent();
    return top;
}

} // namespace

void CombinationScore::ShowXpWinner(float delay, bool winner, const Common::Sound* sound,
                                    std::function<void(bool starShown)> callback) {
    if (playerController.Get() == nullptr) {
        Common::Log::Error("PlayerController is null. Shound never happens", &Owner());
        return;
    }
    // Only player cells have stars, so a call on an opponent cell is an error of the caller and
    // throws before any state changes.
    if (isOpponentCell)
        throw Engine::InvalidOperationException(
            "You can't show stars on an opponent score, please check that "
            "you are calling this method on a player combination score");
    // The callback has to be in place before the task starts, because EndStarWait looks for it
    // here when the star's show ends.
    starCallback_ = std::move(callback);
    xpSound_ = sound;
    ShowXpAfter(delay, winner, sound).Forget();
}

Engine::Task<void> CombinationScore::ShowXpAfter(float delay, bool winner, const Common::Sound* sound) {
    // Taken before the wait, since the cell may be destroyed during it. After the wait the members
    // are reached only through the pointer this reference gives back.
    Engine::WeakRef<CombinationScore> self(this);
    try {
        if (delay > 0)
            co_await Engine::Delay(delay, AliveToken());
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    CombinationScore* cell = self.Get();
    if (cell == nullptr)
        co_return;
    // A lost box gets neither sound nor star: its written score fades to 0.4 opacity over the
    // length of a star's show.
    if (!winner) {
        cell->lostXp_ = true;
        if (Engine::Text* text = cell->validatedScore.Get())
            Engine::UITweens::Fade(*text, 0.4f, STAR_CLIP_SECONDS);
        co_return;
    }
    PlaySafely(sound);
    cell->ShowStar();
}

void CombinationScore::ShowStar() {
    if (Engine::SceneObject* old = star_.Get())
        Engine::SceneObject::Destroy(old);
    // a badge on the box's top left corner, clear of the points it shows and of the row's name
    Engine::SceneObject* star = MatchLayout::Box(&Owner(), "Star", {0.5f, 0.5f}, STAR_BADGE_CENTRE,
                                                 {STAR_BADGE_SIZE, STAR_BADGE_SIZE});
    MatchLayout::Panel(star, "Glow", {0.5f, 0.5f}, {0, 0}, {STAR_BADGE_SIZE, STAR_BADGE_SIZE},
                       MatchLayout::Accent.WithAlpha(0.35f), STAR_BADGE_SIZE / 2)
        ->raycastTarget = false;
    // Two equal squares, one turned by 45 degrees, overlap into an eight-pointed star. With a
    // badge of 40 they are 26 wide and the core on top of them is 16.
    for (float degrees : {0.0f, 45.0f}) {
        Engine::Image* ray =
            MatchLayout::Panel(star, "Ray", {0.5f, 0.5f}, {0, 0},
                               {STAR_BADGE_SIZE * 0.65f, STAR_BADGE_SIZE * 0.65f}, MatchLayout::Accent, 3);
        ray->raycastTarget = false;
        ray->Owner().Transform().SetLocalEulerAngles({0, 0, degrees});
    }
    MatchLayout::Panel(star, "Core", {0.5f, 0.5f}, {0, 0}, {STAR_BADGE_SIZE * 0.4f, STAR_BADGE_SIZE * 0.4f},
                       UiTheme::GoldPale(), STAR_BADGE_SIZE * 0.2f)
        ->raycastTarget = false;
    star_ = Engine::WeakRef<Engine::SceneObject>(star);
    // The star starts at no size at all, and OutBack carries it slightly past full size before it
    // settles at 1.
    star->Transform().SetLocalScale({0, 0, 1});
    auto show = Engine::UITweens::Scale(*star, 1.0f, STAR_CLIP_SECONDS);
    show->SetEase(Engine::Ease::OutBack);
    // the clip's end event: it comes with the tween, or when the star is gone before
    Engine::WeakRef<CombinationScore> alive(this);
    show->OnComplete([alive] {
        if (CombinationScore* self = alive.Get())
            self->OnShowStarAnimationCompleted();
    });
    show->OnKill([alive] {
        if (CombinationScore* self = alive.Get())
            self->OnShowStarAnimationCompleted();
    });
}

void CombinationScore::OnShowStarAnimationCompleted() { EndStarWait(true); }

// The callback is moved out and the member cleared before the call. So it runs at most once,
// though completion, kill and OnDestroy all lead here, and it may itself set a new wait. The
// explicit nullptr is needed because a moved-from std::function is not guaranteed to be empty.
void CombinationScore::EndStarWait(bool starShown) {
    auto callback = std::move(starCallback_);
    starCallback_ = nullptr;
    if (callback)
        callback(starShown);
}

// Builds the flight and hands it to the caller. Without a star or a target rectangle the sequence
// comes back empty, not null, so it can be used in the same way.
std::shared_ptr<Engine::Sequence> CombinationScore::CollectStar(Common::PlayerProgressionIndicator& indicator,
                                                                float duration, const Common::Sound* sound) {
    if (isOpponentCell)
        throw Engine::InvalidOperationException(
            "You can't collect stars on an opponent score, Please check that "
            "you are calling this method on a player combination score");
    auto sequence = Engine::Tweens::CreateSequence();
    Engine::SceneObject* star = star_.Get();
    Engine::Transform* icon = indicator.Icon();
    Engine::SceneObject* iconObject = icon != nullptr ? &icon->Owner() : &indicator.Owner();
    auto* iconRect = iconObject->GetComponent<Engine::RectTransform>();
    if (star == nullptr || iconRect == nullptr)
        return sequence;
    // The target is read once, when the sequence is built; an icon that moves afterwards is not
    // followed.
    const glm::vec2 target = iconRect->Position();
    auto* starRect = star->GetComponent<Engine::RectTransform>();
    Engine::WeakRef<Engine::SceneObject> flying(star);
    Engine::WeakRef<Engine::Text> score = validatedScore;
    // Changing the parent waits for the sequence to reach this step, so until then the star stays
    // a child of its cell.
    sequence->AppendCallback([flying, score, sound] {
        if (Engine::Text* text = score.Get())
            Engine::UITweens::PunchScale(text->Owner(), {0.2f, 0.2f, 0}, 0.3f, 4, 0.5f);
        PlaySafely(sound);
        if (Engine::SceneObject* object = flying.Get())
            object->SetParent(ScreenOf(*object), true);
    });
    // Different easings on the two axes bend the path: halfway through the time the star has
    // covered about 29% of the way in x but 71% in y.
    sequence->Append(
        Engine::UITweens::MoveX(*starRect, target.x, duration)->SetEase(Engine::Ease::InSine).Self());
    sequence->Join(
        Engine::UITweens::MoveY(*starRect, target.y, duration)->SetEase(Engine::Ease::OutSine).Self());
    sequence->Join(Engine::UITweens::Scale(*star, 0.6f, duration));
    Engine::WeakRef<Engine::SceneObject> iconAlive(iconObject);
    sequence->AppendCallback([flying, iconAlive] {
        if (Engine::SceneObject* object = flying.Get())
            Engine::SceneObject::Destroy(object);
        Engine::SceneObject* bar = iconAlive.Get();
        if (bar == nullptr)
            return;
        // Several stars can land in quick succession. Ending the running punch and resetting the
        // scale gives each punch the same start, so leftovers do not add up.
        Engine::Tweens::Kill(bar);
        bar->Transform().SetLocalScale({1, 1, 1});
        const auto& parameters = GameScreenAnimationParametersSO::Instance();
        Engine::UITweens::PunchScale(*bar, parameters.BarIconPunchScaleForce,
                                     parameters.BarIconPunchScaleDuration, 10, 1.0f);
    });
    return sequence;
}

// The flag is set even when the text is gone, so IsPerfect does not depend on the animation.
void CombinationScore::PlayPerfect() {
    perfect_ = true;
    if (Engine::Text* text = validatedScore.Get()) {
        Engine::UITweens::ColorTo(*text, MatchLayout::Accent, 0.25f);
        Engine::UITweens::PunchScale(text->Owner(), {0.35f, 0.35f, 0}, 0.5f, 6, 0.8f);
    }
}

} // namespace Quorvanel::Zolto
