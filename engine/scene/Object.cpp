/*
 * Numbers objects from 1 as they are constructed, counts those in memory and flags the shared life
 * record on destruction.
 */
#include "engine/scene/Object.h"

namespace Engine {
namespace {
std::uint64_t nextInstanceId = 1;
std::size_t liveCount = 0;
} // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) { ++liveCount; }

Object::~Object() {
    life_->destroyed = true;
    --liveCount;
}

std::size_t Object::LiveCount() noexcept { return liveCount; }

} // namespace Engine
