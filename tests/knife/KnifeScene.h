#pragma once
// Small scenes for the knife and rail tests: a runtime on the virtual clock with one physics
// step per frame, a knife laid out as the knife template lays it out (body, main sphere
// collider, own gravity and the knife component on the root; a pivot child with a small
// collider carrying the ring; a centre-of-mass marker) and straight or bent rails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/knife/DrawKnifeCenterOfMass.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/MyGravity.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"
#include "game/util/MyLib.h"

namespace knifetest {
using namespace game;

inline constexpr double kStep = 0.02;

inline void ExpectVec(Vector3 got, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, expected.x, tol);
    EXPECT_NEAR(got.y, expected.y, tol);
    EXPECT_NEAR(got.z, expected.z, tol);
}

struct KnifeParts {
    GameObject* root = nullptr;
    GameObject* pivot = nullptr;
    GameObject* mesh = nullptr;
    Rigidbody* body = nullptr;
    SphereCollider* collider = nullptr;
    SphereCollider* pivotCollider = nullptr;
    MyGravity* gravity = nullptr;
};

// A knife of type K at `position`; the ring has 24 points of radius 1 (unit outline radius 0.5).
// `setup` runs on the knife component before its creation step, as a template's values would.
template <class K = DrawKnifePhysics>
K* MakeKnife(Vector3 position = Vector3::zero, KnifeParts* parts = nullptr,
             Vector3 gravity = Vector3(0, -20, 0), const std::function<void(K&)>& setup = {}) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create("Knife");
    scope.SetRoot(root);
    root->transform()->SetPosition(position);
    auto* body = root->AddComponent<Rigidbody>();
    auto* collider = root->AddComponent<SphereCollider>();
    collider->SetRadius(0.9f);
    auto* own = root->AddComponent<MyGravity>();
    own->gravity = gravity;
    GameObject* pivot = GameObject::Create("KnifePivot", root->transform());
    auto* pivotCollider = pivot->AddComponent<SphereCollider>();
    pivotCollider->SetRadius(0.5f);
    GameObject* mesh = GameObject::Create("KnifeMesh", pivot->transform());
    mesh->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    auto* ring = mesh->AddComponent<LineMeshRenderer>();
    ring->loop = true;
    ring->breakAll = false;
    ring->scale = 0.25f;
    for (Vector2 p : MyLib::GetCirclePoints(1.0f, 24, -90.0f, true)) {
        LineMeshPosition point;
        point.position = Vector3(p.x, 0, p.y);
        ring->positions.push_back(point);
    }
    GameObject::Create("CenterOfMass", root->transform())->AddComponent<DrawKnifeCenterOfMass>();
    auto* knife = root->AddComponent<K>();
    knife->rb = body;
    knife->myGravity = own;
    knife->drawKnifeCollider = collider;
    knife->lineMeshRenderer = ring;
    knife->jumpSpeed = Vector3(0, 7, 9);
    knife->FlipSpeed = Vector3(540, 0, 0);
    if (setup) setup(*knife);
    if (parts) *parts = {root, pivot, mesh, body, collider, pivotCollider, own};
    return knife;
}

// A rail through `points` (world = local: the rail object sits at the origin), built at once,
// with a trigger mesh collider so knives touching it are offered to it.
inline RidableLine* MakeRail(const std::vector<Vector3>& points, float scale = 0.35f,
                             const std::string& name = "Rail", bool collider = true) {
    ConstructionScope scope;
    GameObject* go = GameObject::Create(name);
    scope.SetRoot(go);
    auto* line = go->AddComponent<LineMeshRenderer>();
    line->scale = scale;
    line->useMeshCollider = collider;
    for (Vector3 p : points) {
        LineMeshPosition point;
        point.position = p;
        line->positions.push_back(point);
    }
    if (collider) go->AddComponent<MeshCollider>()->SetIsTrigger(true);
    auto* rail = go->AddComponent<RidableLine>();
    rail->line = line;
    line->Refresh();
    return rail;
}

// A runtime whose frames are one physics step long.
struct KnifeSceneTest : ::testing::Test {
    Runtime rt;
    void SetUp() override { Time::SetFixedDeltaTime(static_cast<float>(kStep)); }
    void Frames(int n) { rt.Run(n, kStep); }
};

}  // namespace knifetest
