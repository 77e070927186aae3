/*
 * Holds one static inventory per id type, kept in memory and saved as a whole after each change.
 * Add, TryRemove and SetAmount all go through Store, which updates the map and saves it, and then
 * RaiseUpdated, which tells the listeners. Reads go through GetAmount, which lays the infinite
 * modes over the stored amounts without altering them. Initialize has to run first: a change made
 * before it would save a map with just that one entry over the player's saved amounts.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TextExcerpt.h"
#include "framework/consumables/ConsumableTypes.h"
#include "framework/consumables/IConsumablesAnalytics.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/EnumTools.h"
#include "framework/tools/Log.h"
#include "framework/tools/Slot.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Quorvanel::Common {

namespace ConsumablesDetail {

// The text of an id in the save store, in analytics and in the infinite-mode keys. Enum ids are
// written by name, so renaming an enumerator makes its saved entry unreadable.
template <class T>
std::string IdText(const T& id) {
    if constexpr (std::is_enum_v<T>) {
        return EnumTools::GetName(id);
    } else {
        return std::string(id);
    }
}

// The way back from IdText when loading. An enum name that is not known gives nullopt and its
// entry is dropped; for other id types any text is accepted as an id.
template <class T>
std::optional<T> IdFromText(std::string_view text) {
    if constexpr (std::is_enum_v<T>) {
        try {
            return EnumTools::StringToEnum<T>(text);
        } catch (const Engine::ArgumentException&) {
            return std::nullopt;
        }
    } else {
        return T(text);
    }
}

std::string NegativeAmountMessage();
std::string RemoveTooMuchMessage();
std::string InfiniteText();
void WarnAddWhileInfinite();
void WarnAddWhileTutorialInfinite();
void WarnSeveralBoosters();
void ErrorBoosterWithoutUsage();
void WarnSaturatedAdd(const std::string& id);
void WarnUnreadableEntry(const std::string& text);

} // namespace ConsumablesDetail

// The player's countable possessions by id (the game's coins, boosters, stars, event points): amounts
// kept in the save store under "consumables", two infinite modes for testers and the tutorial, a
// displayed amount that can be frozen while an animation still shows an old value, change events and
// analytics for every gain and spending. Initialize before anything that reads or writes amounts.
template <class T>
class ConsumablesManager {
public:
    static constexpr const char* SAVE_KEY = "consumables";
    static constexpr const char* INFINITE_CONSUMABLES_KEY = "infinite-consumables";
    // Serves both as the answer for an infinite consumable and as the cap of a stored amount, so
    // Has succeeds for every int while a consumable is infinite.
    static constexpr std::int32_t INFINITE_AMOUNT = std::numeric_limits<std::int32_t>::max();

    using GetConsumableTypeMethod = std::function<ConsumableType(const T&)>;
    // (consumableID, finalValue, delta)
    using ConsumableUpdatedEvent = Engine::EventSource<T, int, int>;

    static ConsumableUpdatedEvent& ConsumableAmountUpdated() { return consumableAmountUpdated_; }
    static ConsumableUpdatedEvent& ConsumableDisplayAmountUpdated() {
        return consumableDisplayAmountUpdated_;
    }
    static Engine::EventSource<>& InfiniteConsumablesUpdated() { return infiniteConsumablesUpdated_; }

    // Replaces the amounts in memory with the saved ones. An empty getConsumableType is accepted;
    // TryRemove then skips its booster rules.
    static void Initialize(GetConsumableTypeMethod getConsumableType,
                           std::optional<std::map<T, int>> initialValues = std::nullopt) {
        auto& state = State();
        state.getConsumableType = std::move(getConsumableType);
        bool write = false;
        state.amounts = LoadAmounts(initialValues, write);
        // Set by LoadAmounts when the map in memory differs from the stored text and should
        // replace it; an ordinary load writes nothing.
        if (write) {
            WriteAmounts();
        }
        state.resetSubscription = SaveManager::OnReset().Subscribe([] { State().resetSubscription.Reset(); });
    }

    static bool InfiniteConsumables() { return SaveManager::GetBool(INFINITE_CONSUMABLES_KEY, false); }
    static void SetInfiniteConsumables(bool value) {
        // Without this check, setting the same value again would raise the event although nothing
        // changed.
        if (value == InfiniteConsumables()) {
            return;
        }
        SaveManager::SetBool(INFINITE_CONSUMABLES_KEY, value);
        infiniteConsumablesUpdated_.Invoke();
    }

    static bool GetInfiniteConsumable(const T& consumable) {
        return SaveManager::GetBool(InfiniteKeyOf(consumable), false);
    }
    // Raises no event, unlike the global switch, so a display has to read the amount again after
    // this call.
    static void SetInfiniteConsumable(const T& consumable, bool value) {
        Log::Info(fmt::format("ConsumableManager:: SetInfiniteConsumable {0} for {1}",
                              value ? "True" : "False", ConsumablesDetail::IdText(consumable)));
        SaveManager::SetBool(InfiniteKeyOf(consumable), value);
    }

    static std::vector<T> GetRegisteredConsumableIDs() {
        std::vector<T> ids;
        for (const auto& [id, amount] : State().amounts) {
            ids.push_back(id);
        }
        return ids;
    }
    // Registered means having an entry in the map: loaded, given as an initial value or stored
    // once. Spending down to 0 keeps the entry.
    static bool ConsumableIDIsRegistered(const T& consumableID) {
        return State().amounts.contains(consumableID);
    }

    // A negative amount throws even in the infinite modes, because that check comes first. In
    // either infinite mode the call ends with a warning: nothing is stored and no event or
    // analytics call is made.
    static void Add(const T& consumableID, int amountToAdd, SourceType sourceType,
                    const std::string& sourceName) {
        ThrowIfIsNegative(amountToAdd);
        if (InfiniteConsumables()) {
            ConsumablesDetail::WarnAddWhileInfinite();
            return;
        }
        if (GetInfiniteConsumable(consumableID)) {
            ConsumablesDetail::WarnAddWhileTutorialInfinite();
            return;
        }
        const int stored = StoredAmount(consumableID);
        // The check below subtracts because the sum itself could overflow an int. With 2147483600
        // stored and 100 to add, the limit is 2147483547, so the amount stops at 2147483647; with
        // 50 stored it becomes 150.
        int newAmount = 0;
        // A stored amount never wraps negative: a sum beyond the 32-bit range stops at its maximum.
        if (stored > INFINITE_AMOUNT - amountToAdd) {
            ConsumablesDetail::WarnSaturatedAdd(ConsumablesDetail::IdText(consumableID));
            newAmount = INFINITE_AMOUNT;
        } else {
            newAmount = stored + amountToAdd;
        }
        // Stored before the events are raised, so a handler that calls GetAmount already reads the
        // new value.
        Store(consumableID, newAmount);
        RaiseUpdated(consumableID, newAmount, amountToAdd);
        Common::Slot<IConsumablesAnalytics>::Get().TrackResourceSourcingEvent(
            ConsumablesDetail::IdText(consumableID), amountToAdd, EnumTools::GetName(sourceType), sourceName);
    }

    static bool Has(const T& consumableID, int minAmount) { return GetAmount(consumableID) >= minAmount; }

    // Returns false, with nothing changed, when a booster comes with the wrong sink type or the
    // stored amount is too small. A negative amount throws instead.
    static bool TryRemove(const T& consumableID, int amountToRemove, SinkType sinkType,
                          const std::string& sinkName) {
        ThrowIfIsNegative(amountToRemove);
        // Infinite consumables cost nothing: the call succeeds before the booster rules, with no
        // change, event or analytics call.
        if (IsInfinite(consumableID)) {
            return true;
        }
        const auto& classify = State().getConsumableType;
        if (classify && classify(consumableID) == ConsumableType::Booster) {
            if (amountToRemove != 1) {
                ConsumablesDetail::WarnSeveralBoosters();
            }
            // A booster may leave the inventory only as BoosterUsage or Other; the remaining sink
            // types are refused before the amount is looked at.
            if (sinkType != SinkType::BoosterUsage && sinkType != SinkType::Other) {
                ConsumablesDetail::ErrorBoosterWithoutUsage();
                return false;
            }
        }
        const auto& amounts = State().amounts;
        const auto it = amounts.find(consumableID);
        // An id with no entry is refused even for an amount of 0, and no entry is created for it.
        if (it == amounts.end() || it->second < amountToRemove) {
            return false;
        }
        // Computed before Store, which overwrites the value the iterator points to. Removing 2
        // from 5 stores 3 and raises the events with 3 and -2, while analytics receives the
        // positive 2.
        const int newAmount = it->second - amountToRemove;
        Store(consumableID, newAmount);
        RaiseUpdated(consumableID, newAmount, -amountToRemove);
        Common::Slot<IConsumablesAnalytics>::Get().TrackResourceSinkingEvent(
            ConsumablesDetail::IdText(consumableID), amountToRemove, EnumTools::GetName(sinkType), sinkName);
        return true;
    }

    // For callers that have already checked with Has. Each false from TryRemove becomes this
    // exception, including a booster refused for its sink type.
    static void Remove(const T& consumableID, int amountToRemove, SinkType sinkType,
                       const std::string& sinkName) {
        if (!TryRemove(consumableID, amountToRemove, sinkType, sinkName)) {
            throw Engine::ArgumentOutOfRangeException(ConsumablesDetail::RemoveTooMuchMessage());
        }
    }

    // Overwrites the stored amount whatever the infinite modes say. No sourcing or sinking event
    // is sent, but the inventory values still reach analytics through WriteAmounts.
    static void SetAmount(const T& consumableID, int newAmount) {
        const int oldAmount = GetAmount(consumableID);
        ThrowIfIsNegative(newAmount);
        Store(consumableID, newAmount);
        // Subtracted in 64 bits and then narrowed; both amounts lie between 0 and 2147483647, so
        // the difference fits an int. Going from 10 to 3 gives -7.
        RaiseUpdated(consumableID, newAmount,
                     static_cast<int>(static_cast<long long>(newAmount) - oldAmount));
    }

    static int GetAmount(const T& consumableID) {
        return IsInfinite(consumableID) ? INFINITE_AMOUNT : StoredAmount(consumableID);
    }
    static std::string GetAmountStr(const T& consumableID) {
        return IsInfinite(consumableID) ? ConsumablesDetail::InfiniteText()
                                        : std::to_string(GetAmount(consumableID));
    }

    // Call it before changing the amount, since it captures the value of this moment. A second
    // call replaces the frozen value with the current amount.
    static void FreezeDisplayAmountToAmount(const T& consumableID) {
        State().frozen[consumableID] = GetAmount(consumableID);
    }
    // Makes up for the display events held back during the freeze with a single one. Frozen at 10
    // and raised to 15 meanwhile, it reports 15 with a delta of 5. It is raised even when the
    // delta is 0; an id that is not frozen is ignored.
    static void UnfreezeDisplayAmount(const T& consumableID) {
        auto& frozen = State().frozen;
        const auto it = frozen.find(consumableID);
        if (it == frozen.end()) {
            return;
        }
        const int frozenValue = it->second;
        // Erased before the event, so handlers asking for the display amount get the live one. The
        // value is copied first because erasing invalidates the iterator.
        frozen.erase(it);
        const int amount = GetAmount(consumableID);
        consumableDisplayAmountUpdated_.Invoke(
            consumableID, amount, static_cast<int>(static_cast<long long>(amount) - frozenValue));
    }
    static void UnfreezeAllDisplayAmounts() {
        // Runs over a copy of the ids, as each call erases from the frozen map and would break a
        // loop over the map itself.
        for (const T& id : FrozenIds()) {
            UnfreezeDisplayAmount(id);
        }
    }
    static bool IsDisplayAmountFrozen(const T& consumableID) { return State().frozen.contains(consumableID); }
    static std::string GetDisplayAmountStr(const T& consumableID) {
        // The infinity sign wins over a frozen number; the frozen value shows again if the mode is
        // turned off before unfreezing.
        if (IsInfinite(consumableID)) {
            return ConsumablesDetail::InfiniteText();
        }
        const auto& frozen = State().frozen;
        const auto it = frozen.find(consumableID);
        return std::to_string(it != frozen.end() ? it->second : GetAmount(consumableID));
    }

    // Forgets the amounts, the frozen values, the handlers and the reset subscription (tests).
    static void ResetForTests() {
        State() = {};
        consumableAmountUpdated_.Clear();
        consumableDisplayAmountUpdated_.Clear();
        infiniteConsumablesUpdated_.Clear();
    }

private:
    // Handed out through the accessors above as EventSource references; the class itself raises
    // them.
    static inline Engine::Event<T, int, int> consumableAmountUpdated_;
    static inline Engine::Event<T, int, int> consumableDisplayAmountUpdated_;
    static inline Engine::Event<> infiniteConsumablesUpdated_;

    struct StateOfT {
        std::map<T, int> amounts;
        // Display values by id, held in memory only. An id has an entry here exactly while its
        // display is frozen.
        std::map<T, int> frozen;
        GetConsumableTypeMethod getConsumableType;
        Engine::Subscription resetSubscription;
    };

    // Built on first use, which also registers ResetForTests once for this id type. The
    // registration flag is a separate static, so resetting the state does not register it again.
    static StateOfT& State() {
        static StateOfT state;
        [[maybe_unused]] static const bool registered =
            Engine::ServiceResets::Register(&ConsumablesManager::ResetForTests);
        return state;
    }

    // The id comes first with no separator: an id with the text Coins gives
    // "Coinsinfinite-consumables". Changing this form would lose the flags already saved.
    static std::string InfiniteKeyOf(const T& consumable) {
        return ConsumablesDetail::IdText(consumable) + INFINITE_CONSUMABLES_KEY;
    }

    static bool IsInfinite(const T& consumableID) {
        return InfiniteConsumables() || GetInfiniteConsumable(consumableID);
    }

    // Looks up with find because operator[] would add an entry and so register an id that was
    // merely read.
    static int StoredAmount(const T& consumableID) {
        const auto& amounts = State().amounts;
        const auto it = amounts.find(consumableID);
        return it == amounts.end() ? 0 : it->second;
    }

    static std::vector<T> FrozenIds() {
        std::vector<T> ids;
        for (const auto& [id, value] : State().frozen) {
            ids.push_back(id);
        }
        return ids;
    }

    static void ThrowIfIsNegative(int amount) {
        if (amount < 0) {
            throw Engine::ArgumentOutOfRangeException(ConsumablesDetail::NegativeAmountMessage());
        }
    }

    // The amount event is raised for each change, the display event only while the id is not
    // frozen; UnfreezeDisplayAmount later reports the held-back difference.
    static void RaiseUpdated(const T& consumableID, int finalValue, int delta) {
        consumableAmountUpdated_.Invoke(consumableID, finalValue, delta);
        if (!IsDisplayAmountFrozen(consumableID)) {
            consumableDisplayAmountUpdated_.Invoke(consumableID, finalValue, delta);
        }
    }

    static void Store(const T& consumableID, int amount) {
        State().amounts[consumableID] = amount;
        WriteAmounts();
    }

    // Saves the whole map as one JSON object of id texts and amounts, in the map's order, then
    // sends each amount to analytics, not just the changed one.
    static void WriteAmounts() {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [id, value] : State().amounts) {
            json[ConsumablesDetail::IdText(id)] = value;
        }
        SaveManager::SetString(SAVE_KEY, json.dump());
        for (const auto& [id, value] : State().amounts) {
            Common::Slot<IConsumablesAnalytics>::Get().SetInventoryItemValue(ConsumablesDetail::IdText(id),
                                                                             std::to_string(value));
        }
    }

    // The saved map, or the initial values when nothing was saved yet (then `write` is set, so the
    // starting amounts are saved from the first launch on and every copy of the store holds them).
    // Entries that cannot be read (an unknown id, a value that is no amount) are dropped with a warning
    // and the others kept; a text with such entries, or none at all, is first kept aside whole (then
    // `write` is set, so the readable part replaces it in the store).
    static std::map<T, int> LoadAmounts(const std::optional<std::map<T, int>>& initialValues, bool& write) {
        const std::string text = SaveManager::GetString(SAVE_KEY, {});
        if (text.empty()) {
            // With no initial values there is nothing worth saving, so the store stays without an
            // entry until the first change.
            write = initialValues && !initialValues->empty();
            return initialValues.value_or(std::map<T, int>{});
        }
        const auto json = Engine::ParseExternalJsonOrDiscarded(text);
        if (json.is_discarded() || !json.is_object()) {
            Log::Exception(Engine::FormatException("Fail to deserialize json \"" + Engine::Excerpt(text) +
                                                   "\" to the consumables' amounts"));
            // The stored text may be overwritten only if it was kept aside: when KeepTextAside
            // returns false, Initialize writes nothing and the original stays.
            write = SaveManager::KeepTextAside(SAVE_KEY, text);
            return initialValues.value_or(std::map<T, int>{});
        }
        std::map<T, int> amounts;
        bool dropped = false;
        for (const auto& [name, value] : json.items()) {
            const auto id = ConsumablesDetail::IdFromText<T>(name);
            // The type test must come first, as reading a string as a number would throw. Then
            // 2147483647 passes, while -1, 2147483648, 3.0 and true are dropped. The range is
            // checked in 64 bits before the value is narrowed to int below.
            if (!id || !value.is_number_integer() || value.template get<long long>() < 0 ||
                value.template get<long long>() > INFINITE_AMOUNT) {
                ConsumablesDetail::WarnUnreadableEntry(Engine::Excerpt(name + ": " + value.dump()));
                dropped = true;
                continue;
            }
            amounts[*id] = value.template get<int>();
        }
        if (dropped) {
            write = SaveManager::KeepTextAside(SAVE_KEY, text);
        }
        // Initial values are not merged into a saved map: an id missing from it reads as 0, even
        // if it has an initial value.
        return amounts;
    }
};

} // namespace Quorvanel::Common
