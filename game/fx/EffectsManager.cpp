/*
 * Hands out one-shot effects through a static instance. Rings come from the shared pool and return
 * there by themselves, while spiral bursts are fresh copies destroyed after 2 s. Both calls do
 * nothing when their source is missing, and effectsCreated counts only the effects really
 * obtained.
 */
#include "game/fx/EffectsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(EffectsManager);

EffectsManager* EffectsManager::instance = nullptr;
int EffectsManager::effectsCreated = 0;

void EffectsManager::Awake() {
    instance = this;
}

void EffectsManager::OnDestroy() {
    // The check keeps a manager that goes away late from clearing a newer one's registration.
    if (instance == this) instance = nullptr;
}

void EffectsManager::Update() {
    if (Input::keyboardPresent() && Input::GetKeyDown(Key::C))
        CreateCircle(Vector3(0, 0, -5), Vector3::forward);
}

CircleLineEffect* EffectsManager::CreateCircle(Vector3 position, Vector3 direction, Color color) {
    ObjectPool* pool = ObjectPool::SharedInstance;
    GameObject* ring = pool ? pool->GetPooledObject(kCirclePoolName) : nullptr;
    CircleLineEffect* effect = ring ? ring->GetComponent<CircleLineEffect>() : nullptr;
    if (!effect) return nullptr;
    // The circle lies in the ring's local XY plane, so turning its forward axis to direction makes
    // it face that way.
    ring->transform()->SetPositionAndRotation(position, Quaternion::LookRotation(direction));
    // Only red, green and blue come from the caller; the ring keeps its own alphas, and with them
    // its fade.
    effect->colorInit = Color(color.r, color.g, color.b, effect->colorInit.a);
    effect->colorTarget = Color(color.r, color.g, color.b, effect->colorTarget.a);
    ++effectsCreated;
    return effect;
}

void EffectsManager::CreateSpiralDestroyed(Vector3 _Position, Quaternion _Rotation, Vector3 _Size,
                                           Vector3 _Velocity) {
    if (!m_SpiralDestructionRef) return;
    // The copy stays unrotated; the given rotation goes to the emission shape below.
    GameObject* burst = Instantiate(m_SpiralDestructionRef, _Position, Quaternion::identity);
    if (!burst) return;
    Destroy(burst, 2.0f);
    ++effectsCreated;
    ParticleSystem* ps = burst->GetComponent<ParticleSystem>();
    if (!ps) return;
    // A size of 10 gives a shape scale of 2.
    ps->shape.scale = _Size / 5.0f;
    ps->shape.rotation = _Rotation.eulerAngles();
    // The burst takes over part of the given velocity, less of it vertically: 10 becomes 7 along x
    // and z but 5 along y.
    ps->velocityOverLifetime.SetXMultiplier(_Velocity.x * 0.7f);
    ps->velocityOverLifetime.SetYMultiplier(_Velocity.y * 0.5f);
    ps->velocityOverLifetime.SetZMultiplier(_Velocity.z * 0.7f);
    ps->Play();
}

}  // namespace game
