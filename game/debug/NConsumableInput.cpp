/*
 * Runs one consumable's row in the wallet editor. SetConsumable hands the consumable to the name,
 * the step buttons and the amount view, while the two step setters give each pair of buttons its
 * amounts. Start listens for typed amounts, which Submit checks and writes to the wallet, and for
 * the unlimited switch, which locks the field.
 */
#include "game/debug/NConsumableInput.h"

#include "engine/core/Exceptions.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"

#include <charconv>

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

// Gives a pair of buttons opposite amounts: a step of 10 makes -10 and 10. The check comes before
// either button is touched, so a rejected step leaves both as they were.
void SetStep(const Engine::WeakRef<AddAmountToConsumableButton>& less,
             const Engine::WeakRef<AddAmountToConsumableButton>& more, int amount, const char* name) {
    if (amount <= 0)
        throw Engine::ArgumentException(std::string(name) + ": Must be more than 0");
    if (auto* button = less.Get())
        button->amount = -amount;
    if (auto* button = more.Get())
        button->amount = amount;
}

} // namespace

void NConsumableInput::SetConsumable(Consumable consumable) {
    consumable_ = consumable;
    if (auto* text = nameText.Get())
        text->SetText(ToString(consumable));
    for (const auto* ref : {&lessButton, &moreButton, &ultraLessButton, &ultraMoreButton})
        if (auto* button = ref->Get())
            button->consumable = consumable;
    if (auto* view = amountView.Get())
        view->SetConsumable(consumable);
}

void NConsumableInput::SetAmountOnButton(int amount) {
    SetStep(lessButton, moreButton, amount, "AmountOnButton");
}

void NConsumableInput::SetUltraAmountOnButton(int amount) {
    SetStep(ultraLessButton, ultraMoreButton, amount, "UltraAmountOnButton");
}

void NConsumableInput::Start() {
    if (auto* field = input.Get()) {
        field->contentType = Engine::InputField::ContentType::IntegerNumber;
        submitSubscription_ = field->OnSubmit().Subscribe([this](const std::string& text) { Submit(text); });
    }
    infiniteSubscription_ = Wallet::InfiniteConsumablesUpdated().Subscribe([this] { UpdateInteractable(); });
    UpdateInteractable();
}

void NConsumableInput::UpdateInteractable() {
    if (auto* field = input.Get())
        field->SetInteractable(!Wallet::InfiniteConsumables());
}

void NConsumableInput::Submit(const std::string& text) {
    if (Common::QA::AllowsTesterTool("NConsumableInput")) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "12a" stops before the end and is refused, as are an
        // empty text and a value too large for an int.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            Common::Log::Error("Do not succeed to parse " + text + " to int");
        else if (value < 0)
            Common::Log::Error("Do not accept negative value for consumable");
        else
            Wallet::SetAmount(consumable_, value);
    }
    // The field is emptied after a refused or unparsable entry too, without raising its change
    // event.
    if (auto* field = input.Get())
        field->SetTextWithoutNotify("");
}

} // namespace Quorvanel::Zolto
