/*
 * Routes clipboard text to an installed backend, or else to a string held in the process. The
 * mutex guards both, but backend functions run outside it.
 */
#include "platform/Clipboard.h"

#include <mutex>

namespace Platform {
namespace {

struct ClipboardState {
    std::mutex mutex;
    std::string text;
    Clipboard::Backend backend;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(std::string_view text) {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    if (state.backend.setText) {
        auto setText = state.backend.setText;
        // Calling a copy after unlocking lets the backend use Clipboard itself without deadlocking
        // on this non-recursive mutex.
        lock.unlock();
        setText(std::string(text));
        return;
    }
    state.text = text;
}

std::string Clipboard::GetText() {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    if (state.backend.getText) {
        auto getText = state.backend.getText;
        lock.unlock();
        return getText();
    }
    return state.text;
}

void Clipboard::SetBackend(Backend backend) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Both functions or neither are kept, so text set through one store is never read from the
    // other.
    if (backend.setText && backend.getText) {
        state.backend = std::move(backend);
    } else {
        state.backend = {};
    }
}

} // namespace Platform
