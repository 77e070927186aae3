/*
 * Plays the animations that follow a filled box and the end of a match, and finds the views they
 * need by searching the scene on each call. A save freezes the side's score label, replays an
 * opponent's roll, flies copies of the dice to the cell, starts the scoring when the first one
 * lands, and then reports its end. The XP animation keeps one shared state alive across callbacks
 * and coroutines until its completion source is set. Views can be destroyed between any two steps,
 * so they are held by weak references and checked again after waits.
 */
#include "game/matchengine/GameScreenUtils.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UITweens.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/sounds/Sound.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/SkipButton.h"
#include "game/app/SoundsList.h"
#include "game/matchengine/CombinationBox.h"
#include "game/matchengine/CombinationScore.h"
#include "game/matchengine/DieFaceGraphic.h"
#include "game/matchengine/DieView.h"
#include "game/matchengine/GameScreenAnimationParametersSO.h"
#include "game/matchengine/LeaderIndicator.h"
#include "game/matchengine/OpponentDiceZone.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/UpperSectionBonusIndicator.h"
#include "game/matchengine/XpBonusEndRewardAnimation.h"
#include "game/matchengine/XpBonusPerfectAnimation.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// Null while no UI root exists, so callers test the result before they search or instantiate under
// it.
Engine::SceneObject* UIRootObject() {
    Engine::RectTransform* root = Common::UIManager::Root();
    return root != nullptr ? &root->Owner() : nullptr;
}

// The views of a side's match: everything under the topmost object that holds the side.
Engine::SceneObject* MatchRootOf(PlayerController& side) {
    // Climbs from the side's own object to the one without a parent. A side that has no parent is
    // its own root, so the result is never null and callers search it directly.
    Engine::SceneObject* object = &side.Owner();
    while (object->Parent() != nullptr)
        object = object->Parent();
    return object;
}

// The side's score already contains the new points when this runs, so they are subtracted to keep
// the old total on the label. With a score of 120 after a save worth 25, the label holds 95 until
// the points arrive.
void FreezeSideScore(PlayerController& side, int addedPoints) {
    for (auto* indicator : MatchRootOf(side)->GetComponentsInChildren<PlayerInfosIndicator>(true)) {
        if (indicator->IsPlayerController(&side))
            indicator->FreezeScore(side.GetScore() - addedPoints);
    }
}

// The zone of the opponent's dice: the one holding the side's first die.
OpponentDiceZone* FindOpponentDiceZone(PlayerController& side) {
    // Only the first die is looked at, which relies on all dice of a side lying in the same zone.
    // A side without dice, or with an empty first slot, has no zone, and callers skip the fade or
    // the show.
    if (side.dice.empty() || side.dice.front() == nullptr)
        return nullptr;
    return side.dice.front()->Owner().GetComponentInParent<OpponentDiceZone>();
}

// The end of a box's flight: the opponent's choice shows, the crown and the upper-section progress follow.
void ShowSavedBox(PlayerController& side, DiceCombinationType box) {
    Engine::SceneObject* root = MatchRootOf(side);
    const Engine::RectTransform* boxRow = nullptr;
    // The row is only handed on to the bonus indicator as a place on screen. It stays null when no
    // row carries this box, and the bonus check is still made.
    for (auto* row : root->GetComponentsInChildren<CombinationBox>(true)) {
        if (row->GetCombinationType() == box)
            boxRow = row->Owner().GetComponent<Engine::RectTransform>();
    }
    // Both sides' indicators can lie under the same root, so the owner is compared to let only the
    // saving side's progress react.
    for (auto* bonus : root->GetComponentsInChildren<UpperSectionBonusIndicator>(true)) {
        if (bonus->playerController.Get() == &side)
            bonus->CheckAndPlayAnimation(box, boxRow);
    }
    for (auto* leader : root->GetComponentsInChildren<LeaderIndicator>(true))
        leader->UpdateView();
    // The rest concerns what is particular to an opponent, the separate dice zone and the frozen
    // cell, so a local save is finished here.
    if (side.IsLocalPlayer())
        return;
    if (OpponentDiceZone* zone = FindOpponentDiceZone(side))
        zone->FadeOut();
    bool found = false;
    for (auto* cell : root->GetComponentsInChildren<CombinationScore>(true)) {
        // All three conditions are needed: the flag picks the opponent's kind of cell, the
        // controller the right side, and the type the box just filled. A missing cell is logged
        // and otherwise tolerated.
        if (cell->isOpponentCell && cell->playerController.Get() == &side &&
            cell->GetCombinationType() == box) {
            cell->UnFreeze();
            found = true;
        }
    }
    if (!found)
        Common::Log::Warning("No OpponentCombinationScore found for " + side.Owner().Name() + " and " +
                             std::string(ToString(box)));
}

// The points of the save show on the side's cell and fly to its score; without points the score
// label stays frozen, at the right score, until the next count-up.
void PlayScoring(PlayerController& side, int addedPoints, DiceCombinationType box) {
    Engine::SceneObject* root = MatchRootOf(side);
    bool flying = false;
    for (auto* cell : root->GetComponentsInChildren<CombinationScore>(true)) {
        // The call stands before the "||" so that it is made for each matching cell; the other way
        // round, a first success would skip the remaining cells.
        if (cell->playerController.Get() == &side && cell->GetCombinationType() == box)
            flying = cell->TryPlayScoringAnimation(addedPoints) || flying;
    }
    if (flying)
        return;
    // Nothing flies to the label in this case, so no arrival would correct it. The label is moved
    // from the reduced value of FreezeSideScore to the full score: from 95 to 120 in a save of 25
    // points.
    for (auto* indicator : root->GetComponentsInChildren<PlayerInfosIndicator>(true)) {
        if (indicator->IsPlayerController(&side))
            indicator->FreezeScore(side.GetScore());
    }
}

// Gives the flight its destination. It answers the first match, inactive cells included, or null,
// in which case BuildDiceFlight lets the dice shrink where they are.
CombinationScore* CellOf(PlayerController& side, DiceCombinationType box) {
    for (auto* cell : MatchRootOf(side)->GetComponentsInChildren<CombinationScore>(true)) {
        if (cell->playerController.Get() == &side && cell->GetCombinationType() == box)
            return cell;
    }
    return nullptr;
}

// The top object under the match's root: flights above the whole screen go there.
Engine::SceneObject* ScreenOf(Engine::SceneObject& from) {
    Engine::SceneObject* top = &from;
    // Stops one level below the root: for root > screen > zone > die the answer is the screen. An
    // object that is itself the root, or a direct child of it, is returned unchanged.
    while (top->Parent() != nullptr && top->Parent()->Parent() != nullptr)
        top = top->Parent();
    return top;
}

// A side that rolls again, or has rolled in a new turn, no longer shows the dice of its save.
bool NewTurnHasThrown(const PlayerController& side) { return side.IsRolling() || side.HasRolled(); }

// The die's views, found by its slot (the die's holder).
struct FlyingDie {
    DeterministicDie* die = nullptr;
    DieView* view = nullptr;
    // Measured before any flight starts. It stays at zero when the shown object has no
    // RectTransform, and such a die is then sorted as if it stood at x = 0.
    glm::vec2 position{0.0f};
};

// Takes a snapshot of the side's dice from left to right, which sets the order of departure in
// BuildDiceFlight. The slots must not be null here. The position comes from the holder when there
// is one, otherwise from the die itself.
std::vector<FlyingDie> DiceByPosition(PlayerController& side) {
    std::vector<FlyingDie> dice;
    for (DeterministicDie* die : side.dice) {
        FlyingDie entry;
        entry.die = die;
        Engine::SceneObject* holder = die->Owner().Parent();
        entry.view = holder != nullptr ? holder->GetComponent<DieView>() : nullptr;
        Engine::SceneObject* shown = holder != nullptr ? holder : &die->Owner();
        if (const auto* rect = shown->GetComponent<Engine::RectTransform>())
            entry.position = rect->Position();
        dice.push_back(entry);
    }
    // The sort is stable, so dice with the same x keep the order they have in the side's list and
    // the departure order is repeatable.
    std::stable_sort(dice.begin(), dice.end(),
                     [](const FlyingDie& a, const FlyingDie& b) { return a.position.x < b.position.x; });
    return dice;
}

// A copy of the die's face that flies while the die itself hides until its next roll.
Engine::SceneObject* MakeFlyingCopy(const FlyingDie& entry, Engine::SceneObject& screen) {
    Engine::SceneObject* holder = entry.die->Owner().Parent();
    const auto* holderRect = holder != nullptr ? holder->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::SceneObject* copy = Engine::UIFactory::CreateObject("FlyingDie", &screen);
    auto* rect = copy->GetComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The copy takes the holder's size so that the swap from die to copy is not visible as a jump;
    // 120 x 120 stands in when the holder has no rect.
    rect->SetSizeDelta(holderRect != nullptr ? holderRect->Rect().size() : glm::vec2(120, 120));
    rect->SetPosition(entry.position);
    auto* face = copy->AddComponent<DieFaceGraphic>();
    face->raycastTarget = false;
    // The look is read before the view is hidden further down, so the copy shows the face as the
    // player last saw it, apart from the lock and hover state that are cleared on it.
    DieFaceGraphic::Look look = entry.view != nullptr ? entry.view->CurrentLook() : DieFaceGraphic::Look{};
    look.locked = false;
    look.hover = -1.0f;
    face->SetLook(look);
    if (entry.view != nullptr)
        entry.view->HideUntilNextRoll();
    return copy;
}

// Five dice fly to the cell, all at once each with its own delay; the first to leave starts the
// cell's scoring when it arrives.
std::shared_ptr<Engine::Sequence> BuildDiceFlight(PlayerController& side, int addedPoints,
                                                  DiceCombinationType box, float baseDelay) {
    auto main = Engine::Tweens::CreateSequence();
    main->SetTarget(&side);
    CombinationScore* cell = CellOf(side, box);
    const auto* cellRect = cell != nullptr ? cell->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    const std::vector<FlyingDie> dice = DiceByPosition(side);
    // The callbacks run up to seconds later, when the side may be gone, so they capture this weak
    // reference and not the side itself.
    Engine::WeakRef<PlayerController> alive(&side);
    for (std::size_t k = 0; k < dice.size(); ++k) {
        const FlyingDie& entry = dice[k];
        // The die is unlocked and its running tweens are killed before the copy is made, so that
        // no earlier animation goes on moving the original while its copy is in the air.
        entry.die->SetLocked(false, false, nullptr);
        Engine::Tweens::Kill(&entry.die->Owner());
        Engine::SceneObject* copy = MakeFlyingCopy(entry, *ScreenOf(entry.die->Owner()));
        auto* rect = copy->GetComponent<Engine::RectTransform>();
        // Without a cell the target is the die's own position: the copy shrinks in place, and the
        // timing and the callbacks stay the same.
        const glm::vec2 target = cellRect != nullptr ? cellRect->Position() : entry.position;
        auto own = Engine::Tweens::CreateSequence();
        own->Append(Engine::UITweens::Move(*rect, target, GameScreenUtils::DIE_FLIGHT_SECONDS)
                        ->SetEase(Engine::Ease::InOutExpo)
                        .Self());
        own->Join(Engine::UITweens::Scale(*copy, 0.005f, GameScreenUtils::DIE_FLIGHT_SECONDS)
                      ->SetEase(Engine::Ease::InBack)
                      .Self());
        Engine::WeakRef<Engine::SceneObject> flying(copy);
        own->AppendCallback([flying] {
            if (Engine::SceneObject* object = flying.Get())
                Engine::SceneObject::Destroy(object);
        });
        // Scoring hangs on the leftmost die alone, otherwise the points would be played once per
        // die. It lands after 0.6 s for the local side and after 1.5 + 0.6 = 2.1 s for an
        // opponent, while later dice are still flying.
        if (k == 0) {
            own->AppendCallback([alive, addedPoints, box] {
                if (PlayerController* owner = alive.Get())
                    PlayScoring(*owner, addedPoints, box);
            });
        }
        // a flight that dies with its side takes its copy along
        own->OnKill([flying] {
            if (Engine::SceneObject* object = flying.Get())
                Engine::SceneObject::Destroy(object);
        });
        // Each flight starts 0.05 s after the previous one. With five dice and no base delay they
        // leave at 0, 0.05, 0.1, 0.15 and 0.2 s, so the last one lands at 0.8 s.
        main->Insert(static_cast<float>(k) * GameScreenUtils::DIE_FLIGHT_STAGGER + baseDelay, own);
    }
    // No flight exists to carry the scoring callback, so it is attached to the main sequence. The
    // points and the completion appended by the caller still come, after the base delay.
    if (dice.empty()) {
        main->AppendInterval(baseDelay);
        main->AppendCallback([alive, addedPoints, box] {
            if (PlayerController* owner = alive.Get())
                PlayScoring(*owner, addedPoints, box);
        });
    }
    return main;
}

} // namespace

Common::PlayerProgressionIndicator* GameScreenUtils::GetProgressIndicator() {
    Engine::SceneObject* root = UIRootObject();
    return root != nullptr ? root->GetComponentInChildren<Common::PlayerProgressionIndicator>(true) : nullptr;
}

TopBar* GameScreenUtils::FindTopBar() {
    Engine::SceneObject* root = UIRootObject();
    return root != nullptr ? root->GetComponentInChildren<TopBar>(false) : nullptr;
}

TopBar& GameScreenUtils::GetTopBar() {
    TopBar* bar = FindTopBar();
    // For callers that cannot go on without a bar; those that can do without one use FindTopBar
    // and test for null.
    if (bar == nullptr)
        throw Engine::InvalidOperationException("Sequence contains no matching element");
    return *bar;
}

bool GameScreenUtils::TryGetAnimationTaskCompletionSource(Engine::TaskCompletionSource<bool>& source) {
    // Leaves the caller's source untouched and answers false until a save with points has been
    // made, or after a reset.
    if (!combinationScoreAnimationTaskCompletionSource_)
        return false;
    source = *combinationScoreAnimationTaskCompletionSource_;
    return true;
}

Engine::Task<void> GameScreenUtils::CreateCombinaisonSavedAnimation(PlayerController& side, int addedPoints,
                                                                    DiceCombinationType box,
                                                                    std::function<void()> onComplete) {
    const Engine::CancellationToken token = side.AliveToken();
    // made at once (not when the first die lands) so that the end of the match, which awaits the
    // last box's count-up, never sees the source of an earlier box
    if (addedPoints > 0) {
        // The function-local static makes the registration happen once, at the first save with
        // points, however many saves follow.
        [[maybe_unused]] static const bool registered =
            Engine::ServiceResets::Register(&GameScreenUtils::ResetForTests);
        combinationScoreAnimationTaskCompletionSource_.emplace();
    }
    // Frozen before the first wait, because the score already includes the points and the label
    // would otherwise show them before the dice have landed.
    FreezeSideScore(side, addedPoints);
    Engine::WeakRef<PlayerController> alive(&side);
    const bool opponent = !side.IsLocalPlayer();
    try {
        // the callback never runs inside the save
        co_await Engine::NextFrame(token);
        if (NewTurnHasThrown(side)) {
            // the dice already belong to the next turn: the box shows at once, nothing replays or flies
            PlayScoring(side, addedPoints, box);
            if (onComplete)
                onComplete();
            // The completion callback may have torn the match down, so the side is tested again
            // before its views are touched.
            if (alive)
                ShowSavedBox(side, box);
            co_return;
        }
        // Only an opponent's roll is replayed. An absent or zero-length replay is not awaited, and
        // the flight follows directly.
        if (opponent) {
            if (OpponentDiceZone* zone = FindOpponentDiceZone(side))
                zone->Show();
            auto replay = side.ReplayLastRoll();
            if (replay && replay->Duration() > 0)
                co_await Engine::Tweens::AwaitCompletion(replay);
        }
    } catch (const Engine::OperationCanceledException&) {
        // A cancelled wait does not by itself mean that the side is gone; its replay may have been
        // stopped. While the side lives the flight still runs, since the completion callback that
        // ends the visual turn depends on it.
        if (!alive)
            co_return;
    }
    PlayerController* owner = alive.Get();
    if (owner == nullptr)
        co_return;
    auto flight = BuildDiceFlight(*owner, addedPoints, box, opponent ? OPPONENT_FLIGHT_DELAY : 0.0f);
    // Appended after all flights, so it runs when the last die has landed. The order matters: the
    // turn is completed first, then the side is looked up again because that callback can destroy
    // it.
    flight->AppendCallback([alive, box, onComplete = std::move(onComplete)] {
        PlayerController* done = alive.Get();
        if (done == nullptr)
            return;
        if (onComplete)
            onComplete();
        if (PlayerController* still = alive.Get())
            ShowSavedBox(*still, box);
    });
    // Ties the sequence to the side's lifetime. Killing it triggers the OnKill handlers of the
    // flights, which remove copies still in the air.
    Engine::Tweens::Link(*flight, owner);
    try {
        co_await Engine::Tweens::AwaitCompletion(flight);
    } catch (const Engine::OperationCanceledException&) {
    }
}

void GameScreenUtils::PlayProgressBarAnimation(Common::PlayerProgressionIndicator& indicator, int fromXp,
                                               int toXp, float animationDuration, float delay,
                                               std::function<void()> callBack) {
    auto& progression = Common::PlayerProgressionManager::Instance();
    int levels = 0;
    try {
        // The number of level-ups the fill passes: from an XP value of rank 4 to one of rank 6 it
        // is 2. Within one rank it is 0, and a negative difference is raised to 0 when it is
        // handed on.
        levels = progression.GetPlayerProgressionForXp(toXp).Current.Rank -
                 progression.GetPlayerProgressionForXp(fromXp).Current.Rank;
    } catch (const std::exception& error) {
        // without a level table the bar cannot move: the caller still hears of the fill's end
        Common::Log::Exception(error);
        if (callBack)
            callBack();
        return;
    }
    const Common::Sound* loop = nullptr;
    std::string playId;
    // Sound is optional here: a failure is logged, the play id stays empty, and the bar still
    // fills. The closing callback uses the empty id to know that there is nothing to stop.
    try {
        loop = SoundsList::Instance().SNDXPBarLoop();
        if (loop != nullptr)
            playId = loop->Play(glm::vec3(0.0f), 0.05f);
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // The fill runs on its own and this method returns at once, so the callback is the only sign
    // of its end. It is called before the loop is stopped.
    indicator
        .PlayProgressAnimation(fromXp, toXp, animationDuration, std::max(0, levels), delay, nullptr,
                               [callBack = std::move(callBack), loop, playId] {
                                   if (callBack)
                                       callBack();
                                   if (loop != nullptr && !playId.empty())
                                       loop->Stop(playId, 0.1f);
                               })
        .Forget();
}

namespace {

// The state of one XP animation, shared by its steps.
struct XpAnimationState {
    // The single exit of the animation: PlayXPAnimation waits on it, so each path through the
    // steps has to set it. The steps use TrySetResult, which lets a later path try again without
    // harm.
    Engine::TaskCompletionSource<bool> completion;
    Engine::WeakRef<Common::SkipButton> skip;
    Engine::WeakRef<Common::PlayerProgressionIndicator> indicator;
    std::vector<DiceCombinationType> won;
    // Has to match the number of stars that report back, because the collection starts when
    // starsSpawned reaches its size.
    std::vector<Engine::WeakRef<CombinationScore>> wonCells;
    std::string xpMultiplier;
    int gameXp = 0;
    int xpBonus = 0;
    int perfectBonus = 0;
    int totalXp = 0;
    int starsSpawned = 0;
    // The XP value the bar has reached so far; each stage starts from it and moves it forward.
    int xpBarProgress = 0;
    // The match's cells went away (the screen was left): nothing more is shown and the waiter goes on.
    bool abandoned = false;
};

void StopSkip(XpAnimationState& state, Common::SkipButton::ActionOnStop action) {
    if (auto* skip = state.skip.Get())
        skip->StopSkip(action);
}

// Ends the animation where it stands, with its skip button, when it was abandoned or a won cell is gone;
// answers whether it has ended so.
bool AbandonedWithItsCells(XpAnimationState& state) {
    // One lost cell is enough to abandon the whole animation. Callers have to make this check
    // after each wait, since they then dereference the won cells without testing them for null.
    if (!state.abandoned && std::any_of(state.wonCells.begin(), state.wonCells.end(),
                                        [](const auto& cell) { return cell.Get() == nullptr; }))
        state.abandoned = true;
    if (state.abandoned) {
        StopSkip(state, Common::SkipButton::ActionOnStop::Destroy);
        state.completion.TrySetResult(false);
    }
    return state.abandoned;
}

int CurrentXp() { return Common::PlayerProgressionManager::Instance().Xp(); }

template <class Animation>
Animation* InstantiateAnimation(const std::string& path) {
    // Answers null when there is no UI root or the template is not registered, so a missing
    // template costs only that piece of the animation.
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr || !Engine::Resources::HasTemplate(path))
        return nullptr;
    return Engine::Resources::Instantiate(path, &root->Owner())->GetComponentInChildren<Animation>(true);
}

// The XP multiplier's reward animation under the UI root; none without a root.
XpBonusEndRewardAnimation* MakeReward(const std::string& text, int fromXp, int toXp) {
    Engine::SceneObject* root = UIRootObject();
    return root != nullptr ? XpBonusEndRewardAnimation::Create(root)->Init(text, fromXp, toXp) : nullptr;
}

// Shows a reward ("+n" or the multiplier) filling the bar, and waits for its end.
Engine::Task<void> ShowReward(const std::string& text, int fromXp, int toXp) {
    // Without a root there is no reward to wait for and the task ends at once, so the steps after
    // it still run.
    if (auto* reward = MakeReward(text, fromXp, toXp))
        co_await reward->WaitAnimation(true);
}

Engine::Task<void> PlayRewardsOnly(std::shared_ptr<XpAnimationState> state) {
    // The match's XP has already been added, so the start is found by going back. With 1000 XP
    // now, 100 from the game and a bonus of 50, the bar starts at 850, the first reward fills it
    // to 950 and the second to 1000.
    int startXp = CurrentXp() - state->totalXp;
    if (state->gameXp > 0) {
        co_await ShowReward("+" + std::to_string(state->gameXp), startXp, startXp + state->gameXp);
        startXp += state->gameXp;
    }
    if (state->xpBonus > 0)
        co_await ShowReward(state->xpMultiplier, startXp, startXp + state->xpBonus);
    state->completion.TrySetResult(true);
    StopSkip(*state, Common::SkipButton::ActionOnStop::Destroy);
}

// Answers the fourteen star sounds in playing order, for appearing or for moving stars. If the
// list cannot be read the result is empty, SoundAt then yields null for any index, and the stars
// go without sound.
std::vector<const Common::Sound*> SoundRange(bool stars) {
    std::vector<const Common::Sound*> sounds;
    try {
        const SoundsList& list = SoundsList::Instance();
        if (stars) {
            sounds = {list.SNDStarsXp1(),  list.SNDStarsXp2(),  list.SNDStarsXp3(),  list.SNDStarsXp4(),
                      list.SNDStarsXp5(),  list.SNDStarsXp6(),  list.SNDStarsXp7(),  list.SNDStarsXp8(),
                      list.SNDStarsXp9(),  list.SNDStarsXp10(), list.SNDStarsXp11(), list.SNDStarsXp12(),
                      list.SNDStarsXp13(), list.SNDStarsXp14()};
        } else {
            sounds = {list.SNDStarsMove1(),  list.SNDStarsMove2(),  list.SNDStarsMove3(),
                      list.SNDStarsMove4(),  list.SNDStarsMove5(),  list.SNDStarsMove6(),
                      list.SNDStarsMove7(),  list.SNDStarsMove8(),  list.SNDStarsMove9(),
                      list.SNDStarsMove10(), list.SNDStarsMove11(), list.SNDStarsMove12(),
                      list.SNDStarsMove13(), list.SNDStarsMove14()};
        }
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    return sounds;
}

const Common::Sound* SoundAt(const std::vector<const Common::Sound*>& sounds, std::size_t index) {
    return index < sounds.size() ? sounds[index] : nullptr;
}

Engine::Task<void> CollectStars(std::shared_ptr<XpAnimationState> state) {
    if (AbandonedWithItsCells(*state))
        co_return;
    const auto& parameters = GameScreenAnimationParametersSO::Instance();
    const int wonCount = static_cast<int>(state->wonCells.size());
    state->xpBarProgress = CurrentXp() - state->totalXp;
    // The time from the first star's departure to the last one's arrival. With a flight of 0.5 s,
    // a gap of 0.1 s and five stars it is 0.5 + 4 x 0.1 = 0.9 s.
    const float duration = parameters.CollectStarMovementDuration +
                           parameters.DelayBetweenStarMovement * static_cast<float>(wonCount - 1);
    Common::PlayerProgressionIndicator* indicator = state->indicator.Get();
    if (state->perfectBonus <= 0) {
        // The delay equals one star's flight time, so the bar begins to fill when a star could
        // first have reached it.
        if (indicator != nullptr)
            GameScreenUtils::PlayProgressBarAnimation(*indicator, state->xpBarProgress,
                                                      state->xpBarProgress + state->gameXp, duration,
                                                      parameters.CollectStarMovementDuration, nullptr);
        state->xpBarProgress += state->gameXp;
    } else {
        try {
            if (const Common::Sound* full = SoundsList::Instance().SNDXPBarFull())
                full->Play();
        } catch (...) {
            Common::Log::Exception(std::current_exception());
        }
        for (const auto& cell : state->wonCells)
            cell.Get()->PlayPerfect();
        StopSkip(*state, Common::SkipButton::ActionOnStop::AllowReSkip);
        // The cast cuts the delay to whole milliseconds: 0.7505 s becomes 750 ms, that is 0.75 s.
        co_await Engine::Delay(static_cast<int>(parameters.DelayBetweenStarsAndPerfectAnimations * 1000) /
                               1000.0);
        if (AbandonedWithItsCells(*state))
            co_return;
        // Game XP and perfect bonus fill the bar in one go, leaving only the multiplier's bonus.
        // With 1000 XP now and 100, 30 and 50 for game, perfect and multiplier, the bar goes from
        // 820 to 950, and the later reward from 950 to 1000.
        const int target = state->xpBarProgress + state->gameXp + state->perfectBonus;
        if (Engine::SceneObject* root = UIRootObject()) {
            auto* perfect = XpBonusPerfectAnimation::Create(root)->Init(
                state->perfectBonus, state->xpBarProgress, target, duration);
            co_await perfect->WaitAnimation(true);
        }
        state->xpBarProgress = target;
        co_await Engine::Delay(static_cast<int>(parameters.DelayAfterPerfectAnimations * 1000) / 1000.0);
        if (AbandonedWithItsCells(*state))
            co_return;
    }
    auto sequence = Engine::Tweens::CreateSequence();
    const auto moveSounds = SoundRange(false);
    // Read again because the perfect branch has waited since the first lookup and the indicator
    // may have been destroyed meanwhile. Without it the intervals still run, but no star flies.
    indicator = state->indicator.Get();
    for (std::size_t j = 0; j < state->wonCells.size(); ++j) {
        sequence->AppendInterval(parameters.DelayBetweenStarMovement);
        if (indicator != nullptr)
            sequence->Join(state->wonCells[j].Get()->CollectStar(
                *indicator, parameters.CollectStarMovementDuration, SoundAt(moveSounds, j)));
    }
    // Filled by a callback inside the sequence and read after it, so the slot is shared between
    // both. It stays empty when there is no bonus, no root, or the cells went away.
    auto pending = std::make_shared<Engine::WeakRef<XpBonusEndRewardAnimation>>();
    // Without a multiplier the stars are the last thing to skip, so the button goes with them;
    // otherwise it stays until the reward has ended.
    if (state->xpBonus <= 0) {
        sequence->AppendCallback([state] { StopSkip(*state, Common::SkipButton::ActionOnStop::Destroy); });
    } else {
        sequence->AppendInterval(parameters.DelayBetweenStarsAnimations);
        sequence->AppendCallback([state, pending] {
            if (AbandonedWithItsCells(*state))
                return;
            *pending = Engine::WeakRef<XpBonusEndRewardAnimation>(
                MakeReward(state->xpMultiplier, state->xpBarProgress, CurrentXp()));
        });
    }
    // Holds the sequence open for one more flight time and a short rest, so the completion does
    // not cut in while the last star is still moving.
    sequence->AppendInterval(parameters.CollectStarMovementDuration + 0.3f);
    try {
        // A killed sequence is treated like a finished one: the checks below still run and the
        // waiter is released.
        co_await Engine::Tweens::AwaitCompletion(sequence);
    } catch (const Engine::OperationCanceledException&) {
    }
    if (AbandonedWithItsCells(*state))
        co_return;
    if (XpBonusEndRewardAnimation* reward = pending->Get()) {
        // destroyed early, the reward completes neutrally
        co_await reward->WaitAnimation(true);
        StopSkip(*state, Common::SkipButton::ActionOnStop::Destroy);
    }
    state->completion.TrySetResult(true);
}

void ShowStars(const std::shared_ptr<XpAnimationState>& state, PlayerController& player) {
    const auto& parameters = GameScreenAnimationParametersSO::Instance();
    const auto starSounds = SoundRange(true);
    int count = 0;
    // Covers the thirteen boxes from Ones upwards, which requires their enum values to be
    // consecutive. Boxes that were not won are told so too, with no callback.
    for (int i = 0; i < 13; ++i) {
        const auto type = static_cast<DiceCombinationType>(static_cast<int>(DiceCombinationType::Ones) + i);
        const float delay = i == 1 ? parameters.DelayBeforeShowingStars
                                   : parameters.DelayBeforeShowingStars +
                                         static_cast<float>(i) * parameters.DelayBetweenStarAppearing;
        const bool won = std::find(state->won.begin(), state->won.end(), type) != state->won.end();
        if (won)
            ++count;
        CombinationScore* cell = nullptr;
        // This filter has to stay the same as the one that fills wonCells in PlayXPAnimation; if
        // they differed, the number of reported stars would not match the number of expected ones.
        for (auto* candidate : MatchRootOf(player)->GetComponentsInChildren<CombinationScore>(true)) {
            if (!candidate->isOpponentCell && candidate->playerController.Get() == &player &&
                candidate->GetCombinationType() == type)
                cell = candidate;
        }
        if (cell == nullptr)
            continue;
        std::function<void(bool)> onStar;
        if (won) {
            onStar = [state](bool starShown) {
                if (!starShown) {
                    // a cell destroyed before its star showed: the stars will never fly
                    state->abandoned = true;
                    AbandonedWithItsCells(*state);
                    return;
                }
                // The last star to show starts the collection, whatever order they report in. With
                // three won cells, the third report raises the counter to 3 and launches
                // CollectStars once.
                if (!state->abandoned && ++state->starsSpawned == static_cast<int>(state->wonCells.size()))
                    CollectStars(state).Forget();
            };
        }
        // The count of boxes won so far picks the sound. It runs from 0 to 13, which stays inside
        // the fourteen entries of the range.
        cell->ShowXpWinner(delay, won, SoundAt(starSounds, static_cast<std::size_t>(count)),
                           std::move(onStar));
    }
}

} // namespace

Engine::Task<void> GameScreenUtils::PlayXPAnimation(PlayerController& player, int gameXp, int xpBonus,
                                                    int perfectBonus, std::string xpMultiplier,
                                                    bool allowSkip,
                                                    std::vector<DiceCombinationType> wonCombinationsTypes) {
    const int totalXp = gameXp + xpBonus + perfectBonus;
    // Nothing to show, so neither the state nor the skip button is made and the caller goes on at
    // once.
    if (totalXp == 0)
        co_return;
    auto state = std::make_shared<XpAnimationState>();
    state->gameXp = gameXp;
    state->xpBonus = xpBonus;
    state->perfectBonus = perfectBonus;
    state->totalXp = totalXp;
    state->xpMultiplier = std::move(xpMultiplier);
    state->won = std::move(wonCombinationsTypes);
    const auto& parameters = GameScreenAnimationParametersSO::Instance();
    state->indicator = Engine::WeakRef<Common::PlayerProgressionIndicator>(GetProgressIndicator());
    if (allowSkip) {
        if (auto* skip = InstantiateAnimation<Common::SkipButton>(parameters.skipButton))
            state->skip = Engine::WeakRef<Common::SkipButton>(skip);
    }
    // May be null when no bar is active; each branch below then goes on without it.
    TopBar* bar = FindTopBar();
    // the won cells, in the order of the list
    for (DiceCombinationType type : state->won) {
        // A box must be listed at most once: a second entry would add its cell again, while
        // ShowStars lets it report a single star, and the collection would keep waiting for the
        // other.
        for (auto* cell : MatchRootOf(player)->GetComponentsInChildren<CombinationScore>(true)) {
            if (!cell->isOpponentCell && cell->playerController.Get() == &player &&
                cell->GetCombinationType() == type)
                state->wonCells.emplace_back(cell);
        }
    }
    if (state->wonCells.empty()) {
        if (bar == nullptr) {
            co_await PlayRewardsOnly(state);
            co_return;
        }
        // The rewards start from the bar's own callback, so they do not begin before the bar
        // reports that it is shown. The captured state keeps everything alive until then.
        bar->ShowXPBar(totalXp, [state] { PlayRewardsOnly(state).Forget(); });
    } else {
        if (bar != nullptr)
            bar->ShowXPBar(totalXp, nullptr);
        ShowStars(state, player);
    }
    // bounded: a view that never reports its end lets the match end after a long wait
    co_await state->completion.Task();
}

void GameScreenUtils::ResetForTests() { combinationScoreAnimationTaskCompletionSource_.reset(); }

} // namespace Quorvanel::Zolto
