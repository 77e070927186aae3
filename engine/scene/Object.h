#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

// Shared by an object and every weak handle to it; outlives the object.
struct ObjectLife {
    bool destroyed = false;
};

// Base of scene objects and components: an identity and a life flag that weak handles read.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the (deferred) destruction has run; the memory may be gone soon after.
    bool IsDestroyed() const noexcept { return life_->destroyed; }
    const std::shared_ptr<ObjectLife>& Life() const noexcept { return life_; }
    std::uint64_t InstanceId() const noexcept { return instanceId_; }
    // Scene objects and components alive in memory (destroyed ones count until they are freed at the
    // end of their frame): what a long session must keep level.
    static std::size_t LiveCount() noexcept;

protected:
    void MarkDestroyed() noexcept { life_->destroyed = true; }

private:
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t instanceId_;
};

} // namespace Engine
