/*
 * Keeps one loaded copy of the animation settings in a function-local static that both the
 * accessor and the reset reach, so reads after the first skip the resource load.
 */
#include "game/matchengine/GameScreenAnimationParametersSO.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/ResourcesTools.h"

namespace Quorvanel::Zolto {

namespace {

std::shared_ptr<const GameScreenAnimationParametersSO>& Kept() {
    static std::shared_ptr<const GameScreenAnimationParametersSO> kept;
    // Runs once, on the first call, before anything can be stored in kept.
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&GameScreenAnimationParametersSO::ResetForTests);
    return kept;
}

} // namespace

const GameScreenAnimationParametersSO& GameScreenAnimationParametersSO::Instance() {
    auto& kept = Kept();
    if (!kept)
        kept = Common::ResourcesTools::GetSOInstanceOrThrow<GameScreenAnimationParametersSO>(RESOURCE_PATH);
    return *kept;
}

void GameScreenAnimationParametersSO::ResetForTests() { Kept().reset(); }

} // namespace Quorvanel::Zolto
