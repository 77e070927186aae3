#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
class CancellationState;
}

// Unregisters a cancellation callback when disposed or destroyed. Move-only.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A view of a cancellation source. The default token (None) can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state);

    static CancellationToken None();
    static CancellationToken Canceled();

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const;
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // The callback runs at once when already cancelled, else when the source is cancelled.
    CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

// The owner side of a token. Copies share the same state.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    // Runs the registered callbacks (main thread); a callback's failure is rethrown after all
    // have run (several: AggregateException).
    void Cancel();
    // Cancels once this many unscaled seconds have passed on the application clock; a new call
    // replaces the previous deadline.
    void CancelAfter(double seconds);

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

} // namespace Engine
