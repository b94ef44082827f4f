#pragma once
// What the three level-list experiments share: when their switch is on, the level manager on
// their object plays their level list and procedural level instead of its own. They run at
// creation, before the level manager's first frame loads a level; place them on the level
// manager's object. When more than one switch is on, the last loader on the object wins (each
// replaces the whole list).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct LevelListAbLoader {
    // Hands the lists to the level manager on `owner`; logs and does nothing without one.
    static void Apply(engine::GameObject* owner, const char* loaderName,
                      const std::vector<std::string>& levels, const std::string& proceduralLevel);
};

}  // namespace game
