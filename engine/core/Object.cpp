/*
 * Gives each object a life token and a rising instance id from 1, and marks the token dead on
 * destruction so that Refs read empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
const std::string kEmptyName;
}  // namespace

Object::Object() : life_(new LifeToken()), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    life_->alive_ = false;
}

const std::string& Object::name() const {
    return name_ ? *name_ : kEmptyName;
}

void Object::SetName(std::string name) {
    // Once allocated, the string is reused, even for an empty name.
    if (name_)
        *name_ = std::move(name);
    else if (!name.empty())
        name_ = std::make_unique<std::string>(std::move(name));
}

}  // namespace engine
