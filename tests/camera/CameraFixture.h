#pragma once
// A camera rig built in code: a controller at the origin with one handler (and its camera) per
// child, profiles made in code, targets as bare transforms, and a virtual clock of 60 frames per
// second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraHandler.h"
#include "game/camera/CameraHandlerClose.h"
#include "game/camera/CameraProfile.h"

namespace cameratest {
using namespace game;

inline constexpr float kDt = 1.0f / 60.0f;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Degrees apart along the shortest turn, per axis, largest of the three.
inline float AngleGap(Vector3 a, Vector3 b) {
    float gap = 0.0f;
    for (int i = 0; i < 3; ++i)
        gap = std::max(gap, std::fabs(CameraHandler::Turn(a[i], b[i])));
    return gap;
}

// A quiet profile: no offsets, no look-ahead, no pull-back with the extent, all angles allowed.
inline std::shared_ptr<CameraProfile> MakeProfile(const std::string& name,
                                                  const std::function<void(CameraProfile&)>& edit = {}) {
    auto p = std::make_shared<CameraProfile>();
    p->SetName(name);
    p->targetOrientation = Vector3(20, -30, 0);
    p->depth = 10;
    p->sizeFactorDepth = 0;
    p->fieldOfView = 60;
    p->speedToOrientation = 3;
    p->AccToOrientation = 4;
    p->smoothTimeTarget = 0.1f;
    if (edit) edit(*p);
    return p;
}

struct Rig {
    GameObject* root = nullptr;
    CameraController* controller = nullptr;
    std::vector<CameraHandler*> handlers;
    CameraHandler* handler() const { return handlers.at(0); }
    Camera* camera() const { return handler()->controlledCamera.get(); }
    Transform* eye() const { return handler()->transform(); }
};

struct EyeSpec {
    Vector3 position{0, 5, -10};
    Vector3 euler{20, -30, 0};
    bool close = false;
    std::shared_ptr<CameraProfile> profile;
};

// The handlers get their authored fields before their creation step runs, as in a template.
inline Rig MakeRig(const std::vector<EyeSpec>& eyes) {
    Rig rig;
    ConstructionScope scope;
    rig.root = GameObject::Create("Camera Rig");
    scope.SetRoot(rig.root);
    for (size_t i = 0; i < eyes.size(); ++i) {
        GameObject* eye = GameObject::Create("Eye " + std::to_string(i), rig.root->transform());
        eye->transform()->SetLocalPosition(eyes[i].position);
        eye->transform()->SetLocalEulerAngles(eyes[i].euler);
        eye->AddComponent<Camera>();
        CameraHandler* h =
            eyes[i].close ? eye->AddComponent<CameraHandlerClose>() : eye->AddComponent<CameraHandler>();
        h->profile = eyes[i].profile;
        rig.handlers.push_back(h);
    }
    rig.controller = rig.root->AddComponent<CameraController>();
    return rig;
}

inline Rig MakeRig(const std::shared_ptr<CameraProfile>& profile, Vector3 position = {0, 5, -10},
                   Vector3 euler = {20, -30, 0}) {
    return MakeRig({EyeSpec{position, euler, false, profile}});
}

inline Transform* MakeTarget(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->transform();
}

// The framing point the pose looks at from the handler's current look direction.
inline Vector3 ViewForward(const CameraHandler& h) {
    return Quaternion::Euler(h.eulerAngleLookAt) * Vector3::forward;
}

}  // namespace cameratest
