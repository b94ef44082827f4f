/*
 * Flies an object to the money counter in two phases that share `velocity`. PLay starts the
 * flight, and Update drifts, then homes, and shrinks the object until Finish hands it back.
 * OnDisable undoes the shrinking, whichever way the flight ended.
 */
#include "game/hazards/Collectable.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/CameraController.h"
#include "game/economy/MoneyText.h"
#include "game/util/MyLib.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(Collectable);

Collectable* Collectable::On(GameObject* object) {
    if (!object) return nullptr;
    auto* flight = object->GetComponent<Collectable>();
    if (!flight) return object->AddComponent<Collectable>();
    // A reused object still carries the last caller's settings; a temporary instance supplies the
    // defaults, so they are written down only in the class.
    const Collectable defaults;
    flight->delayPos = defaults.delayPos;
    flight->durationPos = defaults.durationPos;
    flight->smoothTimeStart = defaults.smoothTimeStart;
    flight->smoothTimeEnd = defaults.smoothTimeEnd;
    flight->drag = defaults.drag;
    flight->distanceScale = defaults.distanceScale;
    flight->velocity = Vector3::zero;
    return flight;
}

void Collectable::PLay() {
    // Call this at the object's full size, since this scale is what the shrinking starts from and
    // what OnDisable restores.
    initScale = transform()->localScale().x;
    timer = 0.0f;
    running = true;
}

Vector3 Collectable::TargetPosition() const {
    const Vector3 own = transform()->position();
    MoneyText* counter = MoneyText::instance;
    Camera* camera = Camera::main();
    if (!counter || !camera) return own;
    float depth = 30.0f;
    if (CameraController* controller = CameraController::main)
        if (std::shared_ptr<CameraProfile> profile = controller->profile()) depth = profile->depth;
    // The counter lives on an overlay canvas, whose world space is the screen in pixels.
    const Vector3 screen = counter->transform()->position();
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
}

// With the defaults it goes from 1.0 at 0.25 s to 0.2 at 0.75 s, so the pull tightens as the
// flight goes on.
float Collectable::SmoothTimeAt(float t) const {
    return MyLib::MyLerp(delayPos, delayPos + durationPos, smoothTimeStart, smoothTimeEnd, t);
}

// With the defaults the scale is full at distance 3 and zero at 1, the distance at which Update
// ends the flight.
float Collectable::ScaleAt(float d) const {
    return MyLib::MyLerp(distanceScale, 1.0f, initScale, 0.0f, d);
}

void Collectable::Update() {
    if (!running) return;
    const float dt = Time::deltaTime();
    timer += dt;
    // Worked out anew each frame, because the world point behind the counter moves with the
    // camera.
    const Vector3 target = TargetPosition();
    Vector3 p = transform()->position();
    if (timer > delayPos) {
        // The drift's last velocity carries over, so homing begins without a jolt.
        p = Vector3::SmoothDamp(p, target, velocity, SmoothTimeAt(timer), Mathf::Infinity, dt);
    } else {
        // With drag 2 and a step of 0.02 s, a speed of 5 falls to 4.8.
        velocity -= velocity * drag * dt;
        p += velocity * dt;
    }
    transform()->SetPosition(p);
    const float d = Vector3::Distance(p, target);
    const float s = ScaleAt(d);
    transform()->SetLocalScale(Vector3(s, s, s));
    m_ScaleChanged = true;
    if (d < 1.0f) Finish();
}

void Collectable::Finish() {
    // Handed back once: the pool's hand-back waits a frame, and a second request in that frame
    // could deactivate the object after someone took it again.
    running = false;
    if (ObjectPool* pool = ObjectPool::SharedInstance)
        pool->DisablePooledObject(gameObject());
    else
        gameObject()->SetActive(false);
}

void Collectable::OnDisable() {
    KillTweensOf(transform());
    // Only after a flight has scaled the object; otherwise `initScale` may not hold its real size.
    if (m_ScaleChanged) transform()->SetLocalScale(Vector3(initScale, initScale, initScale));
    m_ScaleChanged = false;
    running = false;
}

}  // namespace game
