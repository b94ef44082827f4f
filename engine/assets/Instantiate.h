#pragma once
// Copies of templates and of live objects.
//
//   auto rail = Assets::Load<Template>("Blocks/Rail");
//   GameObject* a = Instantiate(rail, holder->transform());                 // local pose from the file
//   GameObject* b = Instantiate(rail, Vector3(0, 0, 40), Quaternion::identity); // world pose
//   GameObject* c = Instantiate(spiralLine, spiral->transform());           // clone of a live object
//   Coin* coin = Instantiate(coinPrototype);                                // clone, typed
//
// The whole tree exists before any callback runs; when Instantiate returns, Awake and OnEnable
// have run for every active object of the copy (unless the caller holds a ConstructionScope open,
// then they run when it closes). Start comes with the next frame, as for any new component.
//
// References inside the copied tree point to the copies; references to objects outside it and to
// assets are kept. A clone carries the original's current values of its declared fields (see
// FieldVisitor.h); everything else in its components starts from the defaults of the type.
// The copy keeps the template's (or original's) name; rename it afterwards if needed.
//
// Pose: with a parent, the root keeps the template's (or original's) local pose under it; a
// clone without a parent takes the original's world pose. The position/rotation forms set the
// root's world pose. Without a parent, roots go to the active scene.
#include <memory>
#include <type_traits>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// nullptr (and an error in the log) for a missing or invalid template.
GameObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Clones the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr);

// The template a root object was instantiated from (clones inherit their original's), or nullptr:
// object pools use it to put a copy back in the right pool.
std::shared_ptr<Template> SourceTemplate(const GameObject* root);

namespace detail {
// Clones original under parent; *copyOfWanted receives the copy of `wanted` (an object or
// component inside the original's tree).
GameObject* CloneObject(GameObject* original, Transform* parent, const Object* wanted, Object** copyOfWanted);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent) {
    if (!original || !original->gameObject()) return nullptr;
    Object* copy = nullptr;
    detail::CloneObject(original->gameObject(), parent, original, &copy);
    return dynamic_cast<T*>(copy);
}

}  // namespace engine
