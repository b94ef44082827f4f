#pragma once
// The development autorun run (`--autorun SPEED`): a marker that rides along +z at a fixed speed
// and takes the knife with it, so the track streams sections in ahead and drops them behind
// without a player.
//
// It works with whatever knife the start section holds, through the level flow's knife seam
// (LevelKnife) alone: when the start section has arrived (Begin, called by the track), the
// marker steadies the registered knife as a level reset does (StopPhysic, collider off for
// good), lifts it out of the section so it is not lost when the section falls away behind, and
// from then on moves it along with itself. Without a knife the marker itself is the rider the
// tracks stream around (TrackRider's stand-in). Runs in Update, on scaled game time.
#include "game/flow/LevelKnife.h"
#include "game/util/GameCommon.h"

namespace game {

class AutorunMarker : public ComponentT<AutorunMarker> {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
    // Scene units per second of game time.
    float speed = 10.0f;
    // The marker's own look, shown only while it rides without a knife.
    Ref<GameObject> body;

    // The start section has arrived: take the knife (if one is registered) and start riding.
    void Begin();
    bool riding() const { return m_Riding; }
    // The knife being carried, or nullptr.
    Transform* carried() const { return m_Knife.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_Riding = false;
    Ref<Transform> m_Knife;
};

}  // namespace game
