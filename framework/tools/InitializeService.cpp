/*
 * Queues initializers until the first frame update, then runs them in one pass. The first Add or
 * IsInitialized call decides whether to wait for that frame or, if frames have already run, to
 * open the service at once. All functions share one ServiceState.
 */
#include "framework/tools/InitializeService.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"

#include <optional>

namespace Quorvanel::Common {
namespace {

struct ServiceState {
    bool setUp = false;
    bool isInitialized = false;
    Engine::Subscription subscription;
    std::vector<std::function<void()>> queue;
};

ServiceState& State() {
    static ServiceState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&InitializeService::ResetForTests);
    return state;
}

void OnSceneLoaded() {
    auto& state = State();
    state.subscription.Reset();
    // Set before the queue runs, so an Add made by an initializer runs at once instead of joining
    // the queue.
    state.isInitialized = true;
    if (state.queue.empty()) {
        return;
    }
    auto queued = std::move(state.queue);
    state.queue.clear();
    std::vector<std::exception_ptr> failures;
    // Failures are collected so that one does not stop the rest: if the second of three throws,
    // the third still runs.
    for (auto& initialize : queued) {
        try {
            initialize();
        } catch (...) {
            failures.push_back(std::current_exception());
        }
    }
    if (!failures.empty()) {
        throw Engine::AggregateException(std::move(failures));
    }
}

void SetUpOnFirstUse() {
    auto& state = State();
    if (state.setUp) {
        return;
    }
    state.setUp = true;
    auto& app = Engine::Application::Instance();
    // The queue is still empty here, because Add calls this before queuing, so this branch just
    // marks the service initialized.
    if (app.FrameCount() > 0) {
        OnSceneLoaded();
    } else {
        // A failure escaping here would stop the frame loop: it is reported like any other
        // failure nobody awaits.
        state.subscription = app.OnUpdate().Subscribe([] {
            try {
                OnSceneLoaded();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        });
    }
}

} // namespace

void InitializeService::Add(IInitializable* initializable) {
    if (initializable == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'initializable')");
    }
    // Must come before the flag is read, since it may set it.
    SetUpOnFirstUse();
    auto& state = State();
    if (state.isInitialized) {
        initializable->Initialize();
    } else {
        // The raw pointer is kept until the first frame, so the object must live that long.
        state.queue.push_back([initializable] { initializable->Initialize(); });
    }
}

bool InitializeService::IsInitialized() {
    SetUpOnFirstUse();
    return State().isInitialized;
}

void InitializeService::ResetForTests() { State() = ServiceState{}; }

} // namespace Quorvanel::Common
