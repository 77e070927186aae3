#pragma once

#include "engine/core/ServiceResets.h"
#include "framework/tools/SlotRegistry.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Quorvanel::Common {

// A seam type names itself and the manifest that fills it; `SLOT_NAME` and `INSTALLED_BY` are texts.
template <class T>
concept SlotSeam = requires {
    { T::SLOT_NAME } -> std::convertible_to<const char*>;
    { T::INSTALLED_BY } -> std::convertible_to<const char*>;
};

// The answer of a seam that nobody fills: the seam type itself, or `T::Fallback` when the seam declares
// one (an interface whose default is a separate class).
template <class T>
struct SlotFallback {
    using Type = T;
};
template <class T>
requires requires { typename T::Fallback; }
struct SlotFallback<T> {
    using Type = typename T::Fallback;
};

// The one place where a feature above installs what a library below asks for (one slot per seam type).
// A seam is in one of three states: filled (`Fill`), declared off (`DeclareOff`, with the reason the game
// runs without it), or neither. `Get` always answers: the filled object, else the seam's fallback, which
// answers as the feature being off. A lookup of a seam in the third state warns once, naming its installer,
// so a forgotten installation shows in the log, and the start-up check (`SlotRegistry::Unsettled`) fails.
// Every state goes back to "neither" at the test resets. Main thread only.
template <SlotSeam T>
class Slot {
public:
    static T& Get() { return *Shared(); }

    // Held by a caller that must keep the object across a replacement (a running sequence).
    static std::shared_ptr<T> Shared() {
        State& state = Current();
        if (state.value)
            return state.value;
        if (!state.offReason && !state.reported) {
            state.reported = true;
            SlotRegistry::ReportUnfilled(T::SLOT_NAME, T::INSTALLED_BY);
        }
        if (!state.fallback)
            state.fallback = std::make_shared<typename SlotFallback<T>::Type>();
        return state.fallback;
    }

    // Null empties the slot again.
    static void Fill(std::shared_ptr<T> value) { Current().value = std::move(value); }

    // The game runs without this seam on purpose; its fallback answers.
    static void DeclareOff(std::string reason) { Current().offReason = std::move(reason); }

    static bool IsFilled() { return Current().value != nullptr; }

    // Neither filled nor off, as at start.
    static void Reset() { Current() = State{}; }

    static SlotState Probe() {
        const State& state = Current();
        return {T::SLOT_NAME, T::INSTALLED_BY, state.value != nullptr, state.offReason};
    }

private:
    struct State {
        std::shared_ptr<T> value;
        std::shared_ptr<T> fallback;
        std::optional<std::string> offReason;
        bool reported = false;
    };

    static State& Current() {
        (void)registered_;
        [[maybe_unused]] static const bool reset = Engine::ServiceResets::Register(&Slot::Reset);
        static State state;
        return state;
    }

    // Registered before main in every program that instantiates the slot.
    static inline const bool registered_ = SlotRegistry::Add(&Slot::Probe);
};

} // namespace Quorvanel::Common
