#pragma once

#include "engine/core/Task.h"
#include "framework/tools/IInitializable.h"

#include <memory>

namespace Quorvanel::Common {

// Base of settings assets that need one asynchronous initialization. Enable() stands for the
// engine enabling the asset when it is loaded. An asset held by a shared_ptr is kept alive by its
// own initialization; any other must outlive it.
class InitializableAsset : public IInitializable, public std::enable_shared_from_this<InitializableAsset> {
public:
    bool autoInitialize = false;

    InitializationState GetInitializationState() const override { return initializationState_; }

    // Fire and forget: does nothing unless the state is None; a failure returns the state to None
    // and is reported as an unobserved failure, so a later call may try again.
    void Initialize() override;

    // Runs InternalOnEnable (a failure is logged), resets the state to None and, with
    // autoInitialize, registers the asset with InitializeService.
    void Enable();

protected:
    virtual void InternalOnEnable() {}
    virtual void OnInitialized() {}
    virtual Engine::Task<void> InternalInitialize() = 0;

private:
    static Engine::Task<void> RunInitialization(InitializableAsset* asset,
                                                std::shared_ptr<InitializableAsset> keepAlive);

    InitializationState initializationState_ = InitializationState::None;
};

} // namespace Quorvanel::Common
