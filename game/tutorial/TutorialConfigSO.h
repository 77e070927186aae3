#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/tutorial/TutorialStep.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The steps of one tutorial turn.
struct TutorialTurnConfig {
    std::vector<TutorialStep> steps;

    const std::vector<TutorialStep>& Steps() const { return steps; }
};

QUORVANEL_SERIALIZE_RECORD(TutorialTurnConfig, steps)

// The tutorial turn by turn: the settings asset "TutorialConfigSO", one instance. Tutorial turn i is
// played during the match's turn i, so the tutorial's scenario has at least as many turns.
class TutorialConfigSO {
public:
    static constexpr const char* RESOURCE_PATH = "TutorialConfigSO";
    // The analytics name of the skip button's step.
    static constexpr const char* SKIP_STEP_NAME = "skip_tuto";

    std::vector<TutorialTurnConfig> turn;
    int turnToEnableSkipTuto = 2;
    float delayBetweenTurns = 0.5f;

    const std::vector<TutorialTurnConfig>& Turn() const { return turn; }
    int TurnToEnableSkipTuto() const { return turnToEnableSkipTuto; }
    float DelayBetweenTurns() const { return delayBetweenTurns; }
    // The first turn holding a BOARD_INTERACTION step; -1 without one.
    int FirstBoardInteractionTurn() const;

    // "{turn}_{step}_{tracker description}", both indexes from 0.
    static std::string StepName(int turnIndex, int stepIndex, const TutorialStep& step);

    // Loaded on first use and kept for the process; a missing asset throws the resource loader's
    // missing-asset exception.
    static const TutorialConfigSO& Instance();
    static void ResetForTests();

    QUORVANEL_SERIALIZE_FIELDS(TutorialConfigSO, turn, turnToEnableSkipTuto, delayBetweenTurns)
};

} // namespace Quorvanel::Zolto
