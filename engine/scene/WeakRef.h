#pragma once

#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

// A handle to a scene object or component that reads empty once it is destroyed. Hold these,
// never raw pointers, across a co_await, and check them after resuming.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), life_(object != nullptr ? object->Life() : nullptr) {} // NOLINT

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {} // NOLINT

    T* Get() const noexcept { return life_ && !life_->destroyed ? object_ : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsAlive() const noexcept { return Get() != nullptr; }

    // Throws MissingReferenceException when the object is gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() noexcept {
        object_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const WeakRef& a, const WeakRef& b) noexcept { return a.Get() == b.Get(); }

private:
    T* Checked() const {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReferenceException();
        }
        return object;
    }

    T* object_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

} // namespace Engine
