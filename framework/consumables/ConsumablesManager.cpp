/*
 * Keeps the message texts and log calls that do not depend on the id type in one place, so the
 * ConsumablesManager template can call them for whatever type it is built with.
 */
#include "framework/consumables/ConsumablesManager.h"

namespace Quorvanel::Common::ConsumablesDetail {

std::string NegativeAmountMessage() { return "cannot be negative (Parameter 'amount')"; }

std::string RemoveTooMuchMessage() {
    return "Cannot remove more that the user possess. Action: use Has to check if user has enought "
           "consumable before removing "
           "it or use TryRemove (Parameter 'amountToRemove')";
}

// UTF-8 bytes of the infinity sign, U+221E, shown in place of the number 2147483647.
std::string InfiniteText() { return "\xE2\x88\x9E"; }

void WarnAddWhileInfinite() {
    Log::Warning(
        "Add has no effect when InfiniteConsumables is enabled. Action: Disable InfiniteConsumables option "
        "if you want "
        "add ressources to saved inventory");
}

void WarnAddWhileTutorialInfinite() {
    Log::Warning(
        "Add has no effect when infinite consumable (tutorial booster discovery) is enabled. Action: Skip "
        "the tutorial "
        "if you want add ressources to saved inventory.");
}

// Logged when a booster removal is for any amount but 1, so 0 lands here too. It only warns:
// TryRemove carries on.
void WarnSeveralBoosters() {
    Log::Warning(
        "We are trying to remove something different than one booster in a single action, it might be a bug. "
        "Action: "
        "check the code where booster are removed.");
}

// Unlike the warning above, this one goes with a refusal: TryRemove returns false right after it
// and the stored amount stays as it was.
void ErrorBoosterWithoutUsage() {
    Log::Error(
        "We are trying to remove a booster without specifying that we are \"using\" it. Action: use "
        "SinkType.BoosterUsage when removing a booster.");
}

void WarnSaturatedAdd(const std::string& id) {
    Log::Warning("The amount of " + id + " would pass 2147483647; it stays at 2147483647");
}

void WarnUnreadableEntry(const std::string& text) {
    Log::Warning("Ignoring the saved consumable entry " + text +
                 ": it names no known consumable or holds no amount");
}

} // namespace Quorvanel::Common::ConsumablesDetail
