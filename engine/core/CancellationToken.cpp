/*
 * Spreads a one-time cancel signal from a source to the callbacks registered on its tokens. Source
 * and tokens share one state, while registrations, linked sources and deadline timers refer to it
 * weakly, so none of these keeps it alive. Cancel sets the flag, drops the deadline and the parent
 * links, then runs the callbacks on the calling thread. The state has no lock, and deadlines fire
 * from the application's timers.
 */
#include "engine/core/CancellationToken.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

#include <map>

namespace Engine {
namespace Detail {

// Must be owned by a shared_ptr, because Cancel calls shared_from_this.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    bool canceled = false;
    // Keyed by rising id, so the first entry is the oldest registration.
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextId = 1;
    std::vector<CancellationRegistration> links; // registrations on the parents of a linked source
    // 0 means no deadline is pending.
    std::uint64_t deadlineTimer = 0;

    ~CancellationState() { ClearDeadline(); }

    void ClearDeadline() {
        if (deadlineTimer != 0) {
            Application::Instance().CancelTimer(deadlineTimer);
            deadlineTimer = 0;
        }
    }

    void Cancel() {
        if (canceled) {
            return;
        }
        // A callback may destroy whoever holds the source, and with it this state.
        const auto self = shared_from_this();
        // Set before the callbacks run: a nested Cancel returns at once, and a callback registered
        // from now on runs inside Register instead of joining the map.
        canceled = true;
        ClearDeadline();
        // Unregisters from the parents. When a parent's callback led here, its entry has already
        // left the parent's map, so disposing of it erases nothing.
        links.clear();
        std::vector<std::exception_ptr> failures;
        // One at a time, in registration order: a registration disposed by an earlier callback
        // (its owner destroyed there) must not run, its captures may be gone.
        while (!callbacks.empty()) {
            // The entry leaves the map before the call, so a callback that disposes its own
            // registration does not destroy the function being run.
            auto callback = std::move(callbacks.extract(callbacks.begin()).mapped());
            try {
                callback();
            } catch (...) {
                // A failure is kept until the end so that the remaining callbacks still run.
                failures.push_back(std::current_exception());
            }
        }
        RethrowFailures(std::move(failures));
    }

    // A single failure keeps its own exception type; two or more are wrapped in an
    // AggregateException, and none returns normally.
    static void RethrowFailures(std::vector<std::exception_ptr> failures) {
        if (failures.size() == 1) {
            std::rethrow_exception(failures.front());
        }
        if (!failures.empty()) {
            throw AggregateException(std::move(failures));
        }
    }
};

} // namespace Detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<Detail::CancellationState> state,
                                                   std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The registration held so far is removed before the other is taken over, or its callback
        // would stay registered with no owner.
        Dispose();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

// Can be repeated: after the first call the state is gone and the id is 0, which is never handed
// out. A state that has already died needs no removal.
void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        state->callbacks.erase(id_);
    }
    state_.reset();
    id_ = 0;
}

CancellationToken::CancellationToken(std::shared_ptr<Detail::CancellationState> state)
    : state_(std::move(state)) {}

CancellationToken CancellationToken::None() { return {}; }

CancellationToken CancellationToken::Canceled() {
    auto state = std::make_shared<Detail::CancellationState>();
    state->canceled = true;
    return CancellationToken(std::move(state));
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled; }

bool CancellationToken::CanBeCanceled() const { return state_ != nullptr; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

// On a canceled token the callback runs before Register returns, and its exception reaches the
// caller. Otherwise the caller must keep the result, since destroying it removes the callback.
CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) {
        return {};
    }
    if (state_->canceled) {
        callback();
        return {};
    }
    const auto id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(callback));
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // Captured weakly so that a long-lived parent does not keep the linked state alive; when that
    // state dies, its links unregister themselves.
    std::weak_ptr<Detail::CancellationState> weak = linked.state_;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            // One canceled parent settles the result. Cancel also drops the links made so far, so
            // the other tokens need no registration.
            linked.Cancel();
            break;
        }
        linked.state_->links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        }));
    }
    return linked;
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(state_); }

bool CancellationTokenSource::IsCancellationRequested() const { return state_->canceled; }

void CancellationTokenSource::Cancel() { state_->Cancel(); }

void CancellationTokenSource::CancelAfter(double seconds) {
    if (state_->canceled) {
        return;
    }
    // A new call replaces the earlier deadline, even when it cancels at once.
    state_->ClearDeadline();
    if (seconds <= 0) {
        Cancel();
        return;
    }
    std::weak_ptr<Detail::CancellationState> weak = state_;
    auto& app = Application::Instance();
    state_->deadlineTimer = app.ScheduleAfter(TimeKind::Unscaled, seconds, [weak] {
        if (auto state = weak.lock()) {
            // The timer has fired, so its id is forgotten before Cancel, whose ClearDeadline would
            // otherwise try to cancel it.
            state->deadlineTimer = 0;
            state->Cancel();
        }
    });
}

} // namespace Engine
