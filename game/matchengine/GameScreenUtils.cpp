#include "game/matchengine/GameScreenUtils.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/PlayerController.h"
#include "game/matchengine/TopBar.h"

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* UIRootObject() {
    Engine::RectTransform* root = Common::UIManager::Root();
    return root != nullptr ? &root->Owner() : nullptr;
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

Engine::Task<void> GameScreenUtils::CreateCombinaisonSavedAnimation(PlayerController& side,
                                                                    int /*addedPoints*/,
                                                                    DiceCombinationType /*box*/,
                                                                    std::function<void()> onComplete) {
    const Engine::CancellationToken token = side.AliveToken();
    try {
        co_await Engine::NextFrame(token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    if (onComplete)
        onComplete();
}

Engine::Task<void> GameScreenUtils::MoveParticlesToTopBarBonus(std::string /*xpMultiplier*/) { co_return; }

Engine::Task<void> GameScreenUtils::MoveXpBonusDisplayToTopBar(std::string /*xpMultiplier*/) { co_return; }

void GameScreenUtils::ResetForTests() { combinationScoreAnimationTaskCompletionSource_.reset(); }

} // namespace Quorvanel::Zolto
