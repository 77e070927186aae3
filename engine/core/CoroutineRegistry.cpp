/*
 * Keeps coroutine frames in an intrusive doubly linked list, so adding and removing take constant
 * time and allocate nothing. The list, its count and the epoch are shared without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/core/CoroutineRegistry.h"

#include <vector>

namespace Engine::Detail {
namespace {

struct RegistryState {
    FrameNode* head = nullptr;
    std::size_t count = 0;
    std::uint64_t epoch = 1;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

} // namespace

void CoroutineRegistry::Add(FrameNode* node) noexcept {
    auto& state = State();
    node->previous = nullptr;
    node->next = state.head;
    if (state.head != nullptr) {
        state.head->previous = node;
    }
    state.head = node;
    ++state.count;
}

void CoroutineRegistry::Remove(FrameNode* node) noexcept {
    auto& state = State();
    if (node->previous != nullptr) {
        node->previous->next = node->next;
    } else if (state.head == node) {
        state.head = node->next;
    } else {
        // No previous node and not the head means unlinked. Removal resets both links, so a second
        // Remove ends here and the count stays right.
        return; // not linked
    }
    if (node->next != nullptr) {
        node->next->previous = node->previous;
    }
    node->previous = node->next = nullptr;
    --state.count;
}

void CoroutineRegistry::DestroyAll() {
    auto& state = State();
    // Raised before any frame is destroyed, so code run by the destructors already sees the new
    // epoch.
    ++state.epoch;
    // Destroying a frame runs its locals' destructors, which may start (and register) new
    // coroutines; go on until nothing is left.
    while (state.head != nullptr) {
        // Handles are copied first because destroying a frame can change the list. Nothing here
        // unlinks nodes, so destruction must lead to Remove or the outer loop would not end.
        std::vector<std::coroutine_handle<>> handles;
        for (FrameNode* node = state.head; node != nullptr; node = node->next) {
            handles.push_back(node->handle);
        }
        for (auto handle : handles) {
            handle.destroy();
        }
    }
}

std::size_t CoroutineRegistry::Count() noexcept { return State().count; }

std::uint64_t CoroutineRegistry::Epoch() noexcept { return State().epoch; }

} // namespace Engine::Detail
