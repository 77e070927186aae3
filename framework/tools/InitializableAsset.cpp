/*
 * Drives an asset from None through IsInitializing to Initialized, with a coroutine doing the
 * asynchronous part and the state guarding against a second start.
 */
#include "framework/tools/InitializableAsset.h"

#include "framework/tools/InitializeService.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

void InitializableAsset::Enable() {
    try {
        InternalOnEnable();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    initializationState_ = InitializationState::None;
    if (autoInitialize) {
        InitializeService::Add(this);
    }
}

void InitializableAsset::Initialize() {
    if (initializationState_ != InitializationState::None) {
        return;
    }
    initializationState_ = InitializationState::IsInitializing;
    // weak_from_this().lock() yields null for an asset no shared_ptr owns, where
    // shared_from_this() would throw.
    RunInitialization(this, weak_from_this().lock()).Forget();
}

Engine::Task<void> InitializableAsset::RunInitialization(InitializableAsset* asset,
                                                         std::shared_ptr<InitializableAsset> keepAlive) {
    (void)keepAlive;
    std::exception_ptr failure;
    try {
        co_await asset->InternalInitialize();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        asset->initializationState_ = InitializationState::None;
        std::rethrow_exception(failure);
    }
    // Set before the hook runs, so OnInitialized sees the finished state; an exception from the
    // hook leaves it Initialized.
    asset->initializationState_ = InitializationState::Initialized;
    asset->OnInitialized();
}

} // namespace Quorvanel::Common
