/*
 * Keeps one shared tutorial config, loaded on demand, and answers questions about its turns and
 * step names.
 */
#include "game/tutorial/TutorialConfigSO.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/ResourcesTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The reset hook is registered once, on the first call.
std::shared_ptr<const TutorialConfigSO>& Kept() {
    static std::shared_ptr<const TutorialConfigSO> kept;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&TutorialConfigSO::ResetForTests);
    return kept;
}

} // namespace

const TutorialConfigSO& TutorialConfigSO::Instance() {
    auto& kept = Kept();
    // If loading throws, the pointer stays empty and the next call tries again.
    if (!kept)
        kept = Common::ResourcesTools::GetSOInstanceOrThrow<TutorialConfigSO>(RESOURCE_PATH);
    return *kept;
}

// References from Instance must not be used after this.
void TutorialConfigSO::ResetForTests() { Kept().reset(); }

// The index counts from 0: a match in the second turn gives 1.
int TutorialConfigSO::FirstBoardInteractionTurn() const {
    for (std::size_t i = 0; i < turn.size(); ++i) {
        const auto& steps = turn[i].steps;
        if (std::any_of(steps.begin(), steps.end(), [](const TutorialStep& step) {
                return step.action == WaitActionType::BOARD_INTERACTION;
            }))
            return static_cast<int>(i);
    }
    return -1;
}

// Turn 1, step 0 gives "1_0_" plus the description.
std::string TutorialConfigSO::StepName(int turnIndex, int stepIndex, const TutorialStep& step) {
    return fmt::format("{0}_{1}_{2}", turnIndex, stepIndex, step.TrackerDescription());
}

} // namespace Quorvanel::Zolto
