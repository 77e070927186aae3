#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace Engine::Detail {

// Every live task coroutine frame is linked here. A frame frees itself when its body ends; a
// frame suspended on something that never happens (a completion source nobody sets) is freed by
// DestroyAll() at ResetForTests or shutdown. The epoch changes at each DestroyAll, so a
// continuation registered before it is dropped instead of resuming a freed frame.
struct FrameNode {
    FrameNode* previous = nullptr;
    FrameNode* next = nullptr;
    std::coroutine_handle<> handle;
};

class CoroutineRegistry {
public:
    static void Add(FrameNode* node) noexcept;
    static void Remove(FrameNode* node) noexcept;
    static void DestroyAll();
    static std::size_t Count() noexcept;
    static std::uint64_t Epoch() noexcept;
};

} // namespace Engine::Detail
