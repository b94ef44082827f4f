#pragma once
// Small scenes for the track tests: sections built in code with their joints where a test needs
// them, and a chain to put them in. Poses are literal so each expected number can be checked by
// hand.
#include <gtest/gtest.h>

#include "game/track/EndTag.h"
#include "game/track/Path3D.h"
#include "game/track/Section.h"
#include "game/track/StartTag.h"

namespace tracktest {
using namespace game;

inline constexpr float kTol = 1e-4f;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation (either sign).
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_GT(std::fabs(Quaternion::Dot(actual.normalized(), expected.normalized())), 1.0f - 1e-5f);
}

struct Joint {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
};

// A section root with its two tags as direct children; the tags exist before Section's creation
// step, as they do in a copied template.
template <class S = Section>
GameObject* MakeSectionObject(const std::string& name, Joint start, Joint end, Transform* parent = nullptr) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(name, parent);
    scope.SetRoot(root);
    GameObject* s = GameObject::Create("Start", root->transform());
    s->transform()->SetLocalPositionAndRotation(start.position, start.rotation);
    s->AddComponent<StartTag>();
    GameObject* e = GameObject::Create("End", root->transform());
    e->transform()->SetLocalPositionAndRotation(end.position, end.rotation);
    e->AddComponent<EndTag>();
    root->AddComponent<S>();
    return root;
}

// A straight section along +z from `fromZ` to `toZ` (joints at x = y = 0).
template <class S = Section>
GameObject* Straight(const std::string& name, float fromZ, float toZ) {
    return MakeSectionObject<S>(name, {{0, 0, fromZ}}, {{0, 0, toZ}});
}

inline Path3D* MakeChain(const std::string& name = "Chain") {
    return GameObject::Create(name)->AddComponent<Path3D>();
}

// Inserts a section built in code with the chain's adding defaults.
inline Section* Put(Path3D& chain, GameObject* object, int index, bool invert = false,
                    std::function<void()> callback = {}) {
    return chain.InsertInstance(object, index, chain.offsetAdding, chain.scaleAdding, chain.durationAdding,
                                chain.easeAdding, std::move(callback), invert);
}

}  // namespace tracktest
