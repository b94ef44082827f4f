/*
 * Spawns floating texts. The shorter SpawnText overloads fill in colour, position, scale and
 * angles and pass on to the last one, which takes an object from the shared pool, sets it up and
 * starts two sequences on it. One moves the text; the other fades it and finally returns the
 * object to the pool. Both are listed in the object's SequenceKiller, which stops them when the
 * object is disabled.
 */
#include "game/ui/TextManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/camera/AlignWithCamera.h"
#include "game/flow/LevelKnife.h"
#include "game/ui/SequenceKiller.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(TextManager);

TextManager* TextManager::instance = nullptr;

void TextManager::Awake() {
    instance = this;
}

void TextManager::OnDestroy() {
    // If another manager has set instance since, its pointer is left alone.
    if (instance == this) instance = nullptr;
}

TextMesh3D* TextManager::SpawnText(const std::string& text, float duration, float delay, float speed,
                                   bool alignWithCamera) {
    return SpawnText(text, Color::white, duration, delay, speed, alignWithCamera);
}

TextMesh3D* TextManager::SpawnText(const std::string& text, Color color, float duration, float delay,
                                   float speed, bool alignWithCamera) {
    LevelKnife* knife = LevelKnife::Main();
    if (!knife || !knife->knifeTransform()) return nullptr;
    return SpawnText(text, color, knife->knifeTransform()->position(), duration, delay, speed,
                     alignWithCamera);
}

TextMesh3D* TextManager::SpawnText(const std::string& text, Color color, Vector3 position, float duration,
                                   float delay, float speed, bool alignWithCamera) {
    return SpawnText(text, color, position, Vector3::one, duration, delay, speed, alignWithCamera);
}

TextMesh3D* TextManager::SpawnText(const std::string& text, Color color, Vector3 position, Vector3 scale,
                                   float duration, float delay, float speed, bool alignWithCamera) {
    return SpawnText(text, color, position, scale, Vector3::zero, duration, delay, speed, alignWithCamera);
}

TextMesh3D* TextManager::SpawnText(const std::string& text, Color color, Vector3 position, Vector3 scale,
                                   Vector3 eulerAngle, float duration, float delay, float speed,
                                   bool alignWithCamera) {
    ObjectPool* pool = ObjectPool::SharedInstance;
    GameObject* object = pool ? pool->GetPooledObject(kPoolKey) : nullptr;
    if (!object) return nullptr;
    Transform* t = object->transform();
    // A pooled object may still have the transform of its last use, so position, scale and angles
    // are all set again.
    t->SetPosition(position);
    t->SetLocalScale(scale);
    t->SetEulerAngles(eulerAngle);
    object->SetHideFlags(1);  // kept out of the hierarchy listing

    TextMesh3D* label = object->GetComponentInChildren<TextMesh3D>();
    if (!label) {
        // No fade sequence exists yet to return the object, so it is handed back here.
        pool->DisablePooledObject(object);
        return nullptr;
    }
    label->SetText(text);
    label->SetColor(color);
    AlignWithCamera* align = object->GetComponent<AlignWithCamera>();
    // The aligner is added or removed to suit this call, since the pooled object may come with or
    // without one.
    if (alignWithCamera && !align) object->AddComponent<AlignWithCamera>();
    if (!alignWithCamera && align) DestroyImmediate(align);

    auto* killer = object->GetComponent<SequenceKiller>();
    if (!killer) killer = object->AddComponent<SequenceKiller>();
    const float s = scale.x;
    const float y0 = position.y;
    Sequence move = NewSequence();
    // Both heights are offsets from y0, not from each other: at scale 1 the text goes to y0 + 3
    // and then y0 + 6, at scale 2 to y0 + 6 and y0 + 12. Only the x scale counts. The speed is a
    // divisor and must be above 0.
    move.AppendInterval(delay)
        .Append(TweenPositionY(t, y0 + 3 * s, 1 / speed).SetEase(Ease::OutElastic, 0.0f, 0.6f / speed))
        .AppendInterval(duration)
        .Append(TweenPositionY(t, y0 + 6 * s, 1 / speed).SetEase(Ease::InElastic, 0.0f, 0.7f / speed));
    // Keeps the text invisible through the delay, until the fade-in starts.
    label->SetAlpha(0.0f);
    Ref<TextMesh3D> labelRef = label;
    Ref<GameObject> objectRef = object;
    // The tweens read and write through a Ref and test it, because the label may be gone while
    // they still run.
    auto alpha = [labelRef] { return labelRef ? labelRef->alpha() : 0.0f; };
    auto setAlpha = [labelRef](float a) {
        if (labelRef) labelRef->SetAlpha(a);
    };
    Sequence fade = NewSequence();
    // Runs slightly longer than the move, so the object is returned only after the last rise. At
    // the defaults this takes 0.2 + 1.65 + 1 + 0.2 = 3.05 s against 1 + 1 + 1 = 3 s; at speed 2 it
    // is 2.025 s against 2 s.
    fade.AppendInterval(delay)
        .Append(To(alpha, setAlpha, 1.0f, 0.2f / speed))
        .AppendInterval(1.65f / speed + duration)
        .Append(To(alpha, setAlpha, 0.0f, 0.2f / speed))
        .AppendCallback([objectRef] {
            if (objectRef && ObjectPool::SharedInstance)
                ObjectPool::SharedInstance->DisablePooledObject(objectRef);
        });
    // Replaces the list left by the previous use.
    killer->sequences = {move, fade};
    return label;
}

}  // namespace game
