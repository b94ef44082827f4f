// Screen, viewport and world conversions of perspective and orthographic cameras, and which
// camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares camera conversions with points worked out by hand, then checks which camera counts as
// the main one. Screen points hold pixels in x and y and the distance along the view direction in
// z. The screen size is set before any conversion, because the aspect ratio follows from it.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// A yaw of 90 degrees turns the view from +z to +x. Callers do not own the returned camera and
// must not delete it.
Camera* MakeCamera(Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    Runtime rt;
    // 200 x 100 gives an aspect of 2, so the view reaches twice as far sideways as it does up.
    Input::System().SetScreenSizeSilently(200, 100);
    Camera* persp = MakeCamera({1, 2, 3}, {0, 90, 0});  // looking along +x
    persp->fieldOfView = 90;                            // tan(45) = 1: half height = depth
    Camera* ortho = MakeCamera({0, 0, 0}, {0, 0, 0});
    ortho->orthographic = true;
    ortho->orthographicSize = 5;
    // Top-right corner at depth 4: the half height is 4 and the half width 8, so from (1, 2, 3)
    // the point is x = 1 + 4, y = 2 + 4, z = 3 - 8. Orthographic (150, 75) lies halfway from the
    // centre to the corner (10, 5), giving (5, 2.5); depth only sets z.
    struct Case {
        Camera* cam;
        Vector3 screen;
        Vector3 world;
        const char* what;
    } const cases[] = {
        {persp, {100, 50, 4}, {5, 2, 3}, "centre, 4 units ahead"},
        // Screen x grows to the camera's right; looking along +x, right is -z.
        {persp, {200, 100, 4}, {5, 6, -5}, "top-right corner (aspect 2)"},
        {persp, {0, 0, 2}, {3, 0, 7}, "bottom-left corner"},
        {ortho, {0, 0, 1}, {-10, -5, 1}, "orthographic bottom-left"},
        {ortho, {150, 75, 9}, {5, 2.5f, 9}, "orthographic inside"},
    };
    for (const Case& c : cases) {
        ExpectNear(c.cam->ScreenToWorldPoint(c.screen), c.world, c.what);
        ExpectNear(c.cam->WorldToScreenPoint(c.world), c.screen, c.what);
    }
    ExpectNear(persp->WorldToViewportPoint({5, 2, 3}), {0.5f, 0.5f, 4}, "viewport centre");
    // At depth 1 the half width is 2, and right is -z, so z = 3 - 2 = 1.
    ExpectNear(persp->ViewportToWorldPoint({1, 0.5f, 1}), {2, 2, 1}, "viewport right edge");
}

TEST(Camera, RaysStartOnTheNearPlane) {
    Runtime rt;
    Input::System().SetScreenSizeSilently(100, 100);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->fieldOfView = 90;
    cam->nearClipPlane = 0.5f;
    Ray centre = cam->ScreenPointToRay({50, 50, 0});
    // The origin is the camera's z of -10 plus the near distance of 0.5.
    ExpectNear(centre.origin, {0, 0, -9.5f}, "centre origin");
    ExpectNear(centre.direction, {0, 0, 1}, "centre direction");
    Ray corner = cam->ScreenPointToRay({100, 100, 0});
    // With a square screen and tan(45) = 1, the corner lies one unit right and one up for each
    // unit forward.
    ExpectNear(corner.direction, Vector3(1, 1, 1).normalized(), "corner direction");
    cam->orthographic = true;
    Ray parallel = cam->ScreenPointToRay({100, 100, 0});
    ExpectNear(parallel.direction, {0, 0, 1}, "orthographic rays are parallel");
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* late = MakeCamera({}, {});
    late->gameObject()->SetTag("MainCamera");
    // This camera is created before the other tagged one but has the greater depth, so the choice
    // of main is seen to go by lowest depth and not by order of creation.
    late->depth = 5;
    Camera* early = MakeCamera({}, {});
    early->gameObject()->SetTag("MainCamera");
    early->depth = -1;
    EXPECT_EQ(Camera::main(), early);
    early->SetEnabled(false);
    EXPECT_EQ(Camera::main(), late);
    // The disabled camera drops out of the list, while the untagged one stays in although it
    // cannot be main.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, late}));
}

}  // namespace
