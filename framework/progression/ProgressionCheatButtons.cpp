/*
 * Turns a tester's click into a number prompt and writes the answer to the player's progression.
 * AskAndApply holds the shared flow, and the two handlers supply the current value to prefill and
 * what to do with the new one.
 */
#include "framework/progression/ProgressionCheatButtons.h"

#include "engine/scene/WeakRef.h"
#include "framework/progression/InputPopup.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/ui/UIManager.h"

#include <charconv>

namespace Quorvanel::Common {

void ProgressionCheatButtonHandler::OnTesterClick() { AskAndApply().Forget(); }

// A cancelled popup or any other failure ends the handler without a trace.
Engine::Task<void> ProgressionCheatButtonHandler::AskAndApply() {
    // The button may be destroyed while the popup is open, so the code after the wait reaches it
    // only through this reference.
    Engine::WeakRef<ProgressionCheatButtonHandler> self(this);
    std::string text;
    try {
        auto* popup = UIManager::AddPopup<InputPopup>(InputPopup::TEMPLATE_PATH);
        auto answer = popup->OpenAndWaitClose(Title(), Engine::InputField::ContentType::IntegerNumber, "",
                                              std::to_string(CurrentValue()), Placeholder(), "");
        text = co_await answer;
    } catch (...) {
        co_return;
    }
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    auto* alive = self.Get();
    // The whole text must be one number that fits an int: an empty text, "12a" or a value out of
    // range changes nothing.
    if (alive == nullptr || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        co_return;
    }
    try {
        alive->Apply(value);
    } catch (...) {
    }
}

int SetLevelCheatButtonHandler::CurrentValue() const { return PlayerProgressionManager::Instance().Level(); }

void SetLevelCheatButtonHandler::Apply(int level) {
    auto& progression = PlayerProgressionManager::Instance();
    // The level is set through its XP, as the level follows from the XP. Marking it as rewarded
    // afterwards keeps the jump from leaving its rewards to be claimed.
    progression.SetXp(progression.GetPlayerProgressionAtLevel(level).Xp);
    progression.SetLastLevelRewarded(level);
}

int SetXPCheatButtonHandler::CurrentValue() const { return PlayerProgressionManager::Instance().Xp(); }

void SetXPCheatButtonHandler::Apply(int xp) { PlayerProgressionManager::Instance().SetXp(xp); }

} // namespace Quorvanel::Common
