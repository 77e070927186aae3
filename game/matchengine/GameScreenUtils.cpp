#include "game/matchengine/GameScreenUtils.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/CombinationScore.h"
#include "game/matchengine/LeaderIndicator.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/PlayerInfosIndicator.h"
#include "game/matchengine/TopBar.h"
#include "game/matchengine/UpperSectionBonusIndicator.h"
#include "game/matchengine/XpBonusTopBarFlight.h"

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* UIRootObject() {
    Engine::RectTransform* root = Common::UIManager::Root();
    return root != nullptr ? &root->Owner() : nullptr;
}

// The views of a side's match: everything under the topmost object that holds the side.
Engine::SceneObject* MatchRootOf(PlayerController& side) {
    Engine::SceneObject* object = &side.Owner();
    while (object->Parent() != nullptr)
        object = object->Parent();
    return object;
}

void FreezeSideScore(PlayerController& side, int addedPoints) {
    for (auto* indicator : MatchRootOf(side)->GetComponentsInChildren<PlayerInfosIndicator>(true)) {
        if (indicator->IsPlayerController(&side))
            indicator->FreezeScore(side.GetScore() - addedPoints);
    }
}

// The end of a box's flight: the opponent's choice shows, the score counts up, the crown and the
// upper-section progress follow.
void ShowSavedBox(PlayerController& side, int addedPoints, DiceCombinationType box) {
    Engine::SceneObject* root = MatchRootOf(side);
    for (auto* cell : root->GetComponentsInChildren<CombinationScore>(true)) {
        if (cell->isOpponentCell && cell->playerController.Get() == &side &&
            cell->GetCombinationType() == box)
            cell->UnFreeze();
    }
    bool flying = false;
    for (auto* cell : root->GetComponentsInChildren<CombinationScore>(true)) {
        if (cell->playerController.Get() == &side && cell->GetCombinationType() == box)
            flying = cell->TryPlayScoringAnimation(addedPoints) || flying;
    }
    if (!flying) {
        // no points fly: the label stays frozen, at the right score, until the next count-up
        for (auto* indicator : root->GetComponentsInChildren<PlayerInfosIndicator>(true)) {
            if (indicator->IsPlayerController(&side))
                indicator->FreezeScore(side.GetScore());
        }
    }
    for (auto* leader : root->GetComponentsInChildren<LeaderIndicator>(true))
        leader->UpdateView();
    for (auto* bonus : root->GetComponentsInChildren<UpperSectionBonusIndicator>(true)) {
        if (bonus->playerController.Get() == &side)
            bonus->CheckAndPlayAnimation(box);
    }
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
    if (bar == nullptr)
        throw Engine::InvalidOperationException("Sequence contains no matching element");
    return *bar;
}

bool GameScreenUtils::TryGetAnimationTaskCompletionSource(Engine::TaskCompletionSource<bool>& source) {
    if (!combinationScoreAnimationTaskCompletionSource_)
        return false;
    source = *combinationScoreAnimationTaskCompletionSource_;
    return true;
}

Engine::Task<void> GameScreenUtils::CreateCombinaisonSavedAnimation(PlayerController& side, int addedPoints,
                                                                    DiceCombinationType box,
                                                                    std::function<void()> onComplete) {
    const Engine::CancellationToken token = side.AliveToken();
    // the side's count-up completes it; a save of 0 points has none
    if (addedPoints > 0) {
        [[maybe_unused]] static const bool registered =
            Engine::ServiceResets::Register(&GameScreenUtils::ResetForTests);
        combinationScoreAnimationTaskCompletionSource_.emplace();
    }
    FreezeSideScore(side, addedPoints);
    try {
        co_await Engine::NextFrame(token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    ShowSavedBox(side, addedPoints, box);
    if (onComplete)
        onComplete();
}

Engine::Task<void> GameScreenUtils::MoveParticlesToTopBarBonus(std::string xpMultiplier) {
    return XpBonusTopBarFlight::MoveParticles(std::move(xpMultiplier));
}

Engine::Task<void> GameScreenUtils::MoveXpBonusDisplayToTopBar(std::string xpMultiplier) {
    return XpBonusTopBarFlight::MoveDisplay(std::move(xpMultiplier));
}

Engine::Task<void> GameScreenUtils::PlayXPAnimation(
    PlayerController& /*player*/, int /*gameXp*/, int /*xpBonus*/, int /*perfectBonus*/,
    std::string /*xpMultiplier*/, bool /*allowSkip*/,
    std::vector<DiceCombinationType> /*wonCombinationsTypes*/) {
    co_return;
}

void GameScreenUtils::ResetForTests() { combinationScoreAnimationTaskCompletionSource_.reset(); }

} // namespace Quorvanel::Zolto
