/*
 * Asks for a new amount in a text prompt and writes it to the wallet. The click starts AskAndSet,
 * which checks the tester status, awaits the prompt, parses the answer and sets the amount.
 */
#include "game/debug/SetConsumableCheatButtonHandle.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/InputPopup.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <string>

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

// True only when the whole text is an int. On false, value is not to be used: "12x" fails yet
// leaves 12 in it.
bool TryParseInt(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

} // namespace

void SetConsumableCheatButtonHandle::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { AskAndSet().Forget(); });
}

Engine::Task<void> SetConsumableCheatButtonHandle::AskAndSet() {
    if (!Common::QA::AllowsTesterTool("SetConsumableCheatButtonHandle"))
        co_return;
    // Copied before the await, so the prompt and the later write concern the same consumable.
    const Consumable consumable = consumableType;
    const std::string name = ToString(consumable);
    std::string text;
    try {
        auto* popup = Common::UIManager::AddPopup<Common::InputPopup>(Common::InputPopup::TEMPLATE_PATH);
        text = co_await popup->OpenAndWaitClose(
            fmt::format("Set {0}", name), Engine::InputField::ContentType::IntegerNumber, "",
            Wallet::GetAmountStr(consumable), fmt::format("{0} amount", name), "");
    } catch (const Engine::OperationCanceledException&) {
        // Cancelling is a normal way out and is not logged, unlike the other failures below.
        co_return;
    } catch (...) {
        Common::Log::Exception(std::current_exception());
        co_return;
    }
    int amount = 0;
    if (!TryParseInt(text, amount))
        co_return;
    // The wallet may refuse an amount as out of range; that ends in a warning instead of escaping
    // the detached task.
    try {
        Wallet::SetAmount(consumable, amount);
    } catch (const Engine::ArgumentOutOfRangeException&) {
        Common::Log::Warning(fmt::format("{0} cannot be set to {1}. Nothing done.", name, amount));
    }
}

} // namespace Quorvanel::Zolto
