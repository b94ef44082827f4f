#pragma once
// WaterLevelManager: the target height of the scene's water. It watches the level's main track and
// keeps the target at the lowest water point of the sections present (a section's water tag, or
// the joints of a section without one), so water objects glide down as a deeper section streams in
// and back up once it has left. One per scene (static `instance`).
//
// Units: world y, scene units. Frame phases: Start subscribes to the main track's element added
// and removed events; the target changes inside those events (during the track's update or a
// level reset). OnInit is raised once, on the first addition that finds a subscriber.
#include "game/util/GameCommon.h"

namespace game {

class PathElement;
class Path3D;

class WaterLevelManager : public ComponentT<WaterLevelManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("offset", offset);
    }
    float offset = 0.0f;  // added to the target

    static WaterLevelManager* instance;

    Event<> OnInit;  // once, when the first section arrives
    float _height = 0.0f;
    bool isInit = false;
    float height() const { return _height + offset; }

    // The lowest water point of the chain's elements; false (and `out` untouched) when it is empty.
    static bool LowestWaterPoint(const Path3D& path, float& out);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPathChanged(bool added);

    Ref<Path3D> m_Path;
    Subscriptions m_PathEvents;
};

}  // namespace game
