/*
 * Labels a button with a box's maximum score and, when clicked, saves that score for the local
 * player. Init ties the label, the click and the callback to one box; the conditions are checked
 * at each click, since cheat mode and the turn can change after the binding.
 */
#include "game/matchengine/SetMaxScoreCheatButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/crypto/CheatButton.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

void SetMaxScoreCheatButton::Init(DiceCombinationType box, std::function<void()> onClick) {
    box_ = box;
    onClick_ = std::move(onClick);
    if (auto* text = scoreText.Get())
        text->SetText(fmt::format("+{0}", CombinationUtils::GetMaxScoreOfCombination(box)));
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { FillBox(); });
}

void SetMaxScoreCheatButton::FillBox() {
    if (!Common::CheatButton::CheatIsActive()) {
        Common::Log::Warning("SetMaxScoreCheatButton works in cheat mode only. Nothing done.");
        return;
    }
    // The player is found through the UI root at each click, so no reference to a match is kept; a
    // missing link in the chain ends as a null player and is refused below.
    Engine::RectTransform* root = Common::UIManager::Root();
    auto* controller = root != nullptr ? root->Owner().GetComponentInChildren<GameController>() : nullptr;
    PlayerController* player = controller != nullptr ? controller->Player() : nullptr;
    if (player == nullptr || !player->IsMyTurn() || player->HasAlreadySaved(box_)) {
        Common::Log::Warning("SetMaxScoreCheatButton needs the player's turn and a free box. Nothing done.");
        return;
    }
    // Saved before the callback runs, so the callback already finds the box filled.
    player->SelectAndSaveCombination(box_, CombinationUtils::GetMaxScoreOfCombination(box_));
    // the callback may destroy this button
    if (auto callback = onClick_)
        callback();
}

} // namespace Quorvanel::Zolto
