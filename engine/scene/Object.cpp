#include "engine/scene/Object.h"

namespace Engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {}

Object::~Object() { life_->destroyed = true; }

} // namespace Engine
