#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), life_(std::make_shared<LifeToken>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
