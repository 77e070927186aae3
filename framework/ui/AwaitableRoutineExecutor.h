#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quorvanel::Common {

// Runs frame-by-frame routines on an object and hands out a task per routine: true when the routine
// ends, cancelled when the executor is disabled or destroyed first (the routine is then stopped).
class AwaitableRoutineExecutor : public Engine::Component {
public:
    // The routine gets a token cancelled when the executor stops it.
    using Routine = std::function<Engine::Task<void>(Engine::CancellationToken)>;

    static AwaitableRoutineExecutor* Get(Engine::Component& component);
    static AwaitableRoutineExecutor* Get(Engine::SceneObject& object);

    [[nodiscard]] Engine::Task<bool> StartRoutineAndWaitEnd(Routine routine);
    std::size_t RunningCount() const { return running_.size(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Running {
        std::shared_ptr<Engine::TaskCompletionSource<bool>> source;
        std::shared_ptr<Engine::CancellationTokenSource> stop;
    };
    Engine::Task<void> Run(Routine routine, Running running);
    void CancelAll();

    std::vector<Running> running_;
};

} // namespace Quorvanel::Common
