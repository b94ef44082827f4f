#pragma once
// A replaceable step of the game, held by the current runtime. Tests and tools install their own
// step (a level built in code, a scene load they drive) in the runtime they made; the step goes
// away with that runtime, so it can never leak into the next test. Without one installed, or
// without a runtime, the game runs its own step.
//
//   LevelSource::Install([](const std::string& name) { return MakeLevel(name); });
//   if (const auto* load = LevelSource::Find()) level = (*load)(name);
//
// Each seam is its own type: RuntimeSeam<struct SomeTag, Signature>.
#include <functional>
#include <utility>

#include "engine/core/Runtime.h"

namespace game {

template <class Tag, class Signature>
class RuntimeSeam : public engine::RuntimeService {
public:
    using Function = std::function<Signature>;

    // Replaces the step in the current runtime; an empty function gives it back to the game.
    static void Install(Function step) {
        engine::Runtime::Current().Service<RuntimeSeam>().step_ = std::move(step);
    }
    // The installed step of the current runtime, or nullptr.
    static const Function* Find() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        const RuntimeSeam* seam = engine::Runtime::Current().FindService<RuntimeSeam>();
        return seam && seam->step_ ? &seam->step_ : nullptr;
    }

private:
    Function step_;
};

}  // namespace game
