#pragma once
// Collectable: the flight of a coin into the coin counter. After a free drift with drag it homes
// onto the world point behind the on-screen money counter (at the camera profile's depth),
// shrinking over its last units, and then goes back to the shared object pool. Used by the track
// coins (CollectableCoin), the money manager's coin bursts and the loot boxes' coins.
//
// Callers set velocity, drag and the homing times, then PLay. A collectable on a pooled object
// is reused: On() gives the object's collectable with the default settings, and a flight that
// ends or is handed back restores the scale it started with, so the next use starts clean.
//
// Units: scene units, seconds. Frame phases: Update flies while running.
#include "game/util/GameCommon.h"

namespace game {

class Collectable : public ComponentT<Collectable> {
public:
    template <class V>
    void Fields(V& v) {
        v("delayPos", delayPos);
        v("durationPos", durationPos);
        v("smoothTimeStart", smoothTimeStart);
        v("smoothTimeEnd", smoothTimeEnd);
        v("drag", drag);
        v("distanceScale", distanceScale);
        v("velocity", velocity);
    }
    float delayPos = 0.25f;        // seconds of free drift before homing
    float durationPos = 0.5f;      // seconds over which the homing smooth time eases
    float smoothTimeStart = 1.0f;  // homing smooth time when homing starts
    float smoothTimeEnd = 0.2f;    // ... and after durationPos
    float drag = 2.0f;             // drift drag, per second
    float distanceScale = 3.0f;    // distance to the target below which it shrinks
    Vector3 velocity;              // drift velocity; the smoothing velocity while homing

    // ---- State ----
    float timer = 0.0f;  // seconds since PLay
    bool running = false;
    float initScale = 1.0f;  // the object's x scale at PLay

    // Starts the flight from where the object is.
    void PLay();

    // The object's collectable (added when it has none) with the default settings and at rest.
    static Collectable* On(GameObject* object);

    // The world point behind the money counter at the camera's depth (30 without a camera
    // controller); the object's own position without a counter or a camera.
    Vector3 TargetPosition() const;
    // The homing smooth time `timer` seconds after the start.
    float SmoothTimeAt(float t) const;
    // The uniform scale at distance d from the target.
    float ScaleAt(float d) const;

    void Update() override;
    void OnDisable() override;

private:
    void Finish();
    bool m_ScaleChanged = false;  // the flight shrank the object: restore initScale when it goes
};

}  // namespace game
