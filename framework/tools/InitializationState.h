#pragma once

namespace Quorvanel::Common {

// The life of every service that must be initialized before use.
enum class InitializationState { None = 0, IsInitializing = 1, Initialized = 2 };

constexpr const char* ToString(InitializationState state) {
    switch (state) {
        case InitializationState::None:
            return "None";
        case InitializationState::IsInitializing:
            return "IsInitializing";
        case InitializationState::Initialized:
            return "Initialized";
    }
    return "Unknown";
}

} // namespace Quorvanel::Common
