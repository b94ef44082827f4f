// The camera rig's parts around the framing: profile copies, the controller forwarding to every
// handler, the level reset's calls, clip planes, the close camera's picture, AlignWithCamera.
#include "CameraFixture.h"
#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/camera/AlignWithCamera.h"
#include "game/camera/CameraProfilesManager.h"

using namespace game;
using namespace cameratest;

TEST(CameraProfileTest, CopiesCarryEveryFieldAndLeaveTheAssetAlone) {
    Runtime rt;
    auto asset = MakeProfile("cam_test", [](CameraProfile& p) {
        p.align = false;
        p.axis = CameraProfile::FovOrientation::HORIZONTAL;
        p.alignFactor = Vector2(0.5f, 0.25f);
        p.orientationOffset = Vector3(1, 2, 3);
        p.far = 321;
    });
    CameraProfile copy(*asset);
    EXPECT_EQ(copy.align, false);
    EXPECT_EQ(copy.axis, CameraProfile::FovOrientation::HORIZONTAL);
    EXPECT_EQ(copy.alignFactor, Vector2(0.5f, 0.25f));
    EXPECT_EQ(copy.orientationOffset, Vector3(1, 2, 3));
    EXPECT_EQ(copy.far, 321.0f);
    EXPECT_EQ(copy.targetOrientation, Vector3(20, -30, 0));

    Rig rig = MakeRig(MakeProfile("start"));
    CameraHandler& h = *rig.handler();
    h.LoadProfile(asset);
    auto first = h.profile;
    EXPECT_NE(first, asset);
    EXPECT_EQ(first->name(), "cam_test_copy");
    EXPECT_EQ(h.currentProfileRef(), asset);
    rig.controller->SetDepth(42, 2);
    EXPECT_EQ(first->depth, 42.0f);
    EXPECT_EQ(asset->depth, 10.0f);  // the authored asset never changes
    // Loading again gives a fresh copy: the depth set in between is gone.
    h.LoadProfile(asset);
    EXPECT_NE(h.profile, first);
    EXPECT_EQ(h.profile->depth, 10.0f);
    // Without a copy, commands change the asset itself.
    h.LoadProfile(asset, false);
    rig.controller->SetDepth(7);
    EXPECT_EQ(asset->depth, 7.0f);
    // Back to the start profile, as a copy.
    rig.controller->ResetProfile();
    EXPECT_EQ(h.profile->name(), "start_copy");
    EXPECT_EQ(h.currentProfileRef(), h.firstProfile);
}

TEST(CameraProfileTest, ShippedProfilesLoadWithTheirAuthoredValues) {
    Runtime rt;
    for (const char* name : {"cam_main", "cam_death", "cam_reseting", "cam_finish_aiming",
                             "cam_finish_spiral", "cam_finish_lootbox", "cam_line_speed", "cam_line_dig",
                             "cam_rainbow_normal", "cam_rainbow_dig", "cam_fever", "cam_panorama"}) {
        SCOPED_TRACE(name);
        auto p = Assets::Load<CameraProfile>(std::string("camera/") + name);
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->depth, p->near);  // the knife is never inside the close camera's slice
        EXPECT_GT(p->far, 100.0f);
    }
}

TEST(CameraControllerTest, CommandsReachEveryHandlerAndTheLevelResetsCallsAct) {
    Runtime rt;
    auto start = MakeProfile("start");
    Rig rig = MakeRig(
        {EyeSpec{{0, 5, -10}, {20, -30, 0}, false, start}, EyeSpec{{0, 5, -10}, {20, -30, 0}, true, start}});
    ASSERT_EQ(CameraController::main, rig.controller);
    ASSERT_EQ(rig.controller->EveryCameras.size(), 2u);
    ASSERT_EQ(LevelCamera::Main(), static_cast<LevelCamera*>(rig.controller));

    Transform* knife = MakeTarget("Knife", {0, 0, 3});
    rig.controller->Track(knife, 0.3f);
    rig.controller->Shake(0.2f, 0.3f, 60, 0.025f);
    rig.controller->AutoRotate(true, false, Vector2(0.5f, 0.5f));
    rig.controller->SetCameraDirection(Vector3(0, 0, 1), 2);
    for (CameraHandler* h : rig.handlers) {
        ASSERT_EQ(h->targets.size(), 1u);
        EXPECT_EQ(h->targets[0].get(), knife);
        EXPECT_TRUE(h->positions.empty());
        EXPECT_FLOAT_EQ(h->profile->smoothTimeTarget, 0.3f);
        EXPECT_FLOAT_EQ(h->timerVibrations, 0.2f);
        EXPECT_TRUE(h->profile->autoRotationY);
        EXPECT_FALSE(h->profile->autoRotationX);
        EXPECT_EQ(h->profile->targetOrientation, Vector3(0, 0, 0));
        EXPECT_FLOAT_EQ(h->profile->speedToOrientation, 2.0f);
    }
    // The profile property: uncopied into every handler, the loaded reference stays.
    auto shared = MakeProfile("shared");
    rig.controller->SetProfile(shared);
    EXPECT_EQ(rig.handlers[0]->profile, shared);
    EXPECT_EQ(rig.handlers[1]->profile, shared);
    EXPECT_EQ(rig.controller->currentProfileRef(), start);

    // The level reset: the resetting profile while aiming at a point, then the main profile on the
    // knife. Without a profiles manager neither load does anything.
    rig.controller->LoadResetingProfile();
    EXPECT_EQ(rig.controller->currentProfileRef(), start);
    auto* profiles = GameObject::Create("Profiles")->AddComponent<CameraProfilesManager>();
    profiles->resetingProfile = MakeProfile("reseting");
    profiles->mainProfile = MakeProfile("main");
    LevelCamera* level = LevelCamera::Main();
    level->Track(Vector3(1, 2, 3));
    level->LoadResetingProfile();
    for (CameraHandler* h : rig.handlers) {
        EXPECT_EQ(h->currentProfileRef(), profiles->resetingProfile);
        EXPECT_EQ(h->profile->name(), "reseting_copy");
        ASSERT_EQ(h->positions.size(), 1u);
        EXPECT_TRUE(h->targets.empty());
    }
    EXPECT_NE(rig.handlers[0]->profile, rig.handlers[1]->profile);  // each its own copy
    level->LoadMainProfile();
    level->Track(knife);
    rt.Run(120, 1.0 / 60);
    for (CameraHandler* h : rig.handlers) {
        EXPECT_EQ(h->currentProfileRef(), profiles->mainProfile);
        ExpectNear(h->lookPoint, knife->position(), 1e-3f);
    }
    // Both cameras of the rig share one pose.
    ExpectNear(rig.handlers[0]->transform()->position(), rig.handlers[1]->transform()->position(), 1e-5f);

    Runtime::Current().Destroy(rig.root);
    rt.Step(1.0 / 60);
    EXPECT_EQ(CameraController::main, nullptr);
    EXPECT_EQ(LevelCamera::Main(), nullptr);
    CameraProfilesManager::LoadProfile(profiles->mainProfile);  // no rig: nothing
}

TEST(CameraCloseTest, ClipPlanesSplitTheViewAndThePictureFollowsTheScreen) {
    Runtime rt;
    auto start = MakeProfile("start", [](CameraProfile& p) {
        p.near = 6;
        p.far = 500;
    });
    RawImage* picture = nullptr;
    CameraHandlerClose* close = nullptr;
    Rig rig;
    {
        // The picture is wired before the handlers' creation step, as in the rig's template.
        ConstructionScope scope;
        GameObject* ui = GameObject::Create("Picture");
        picture = ui->AddComponent<RawImage>();
        scope.SetRoot(ui);
        rig = MakeRig({EyeSpec{{0, 5, -10}, {20, -30, 0}, false, start},
                       EyeSpec{{0, 5, -10}, {20, -30, 0}, true, start}});
        close = static_cast<CameraHandlerClose*>(rig.handlers[1]);
        close->rawImage = picture;
    }
    EXPECT_EQ(picture->texture, close->texture());
    Camera* main = rig.handlers[0]->controlledCamera.get();
    Camera* near = close->controlledCamera.get();
    EXPECT_FLOAT_EQ(main->nearClipPlane, 6);
    EXPECT_FLOAT_EQ(main->farClipPlane, 500);
    EXPECT_FLOAT_EQ(near->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(near->farClipPlane, 6);
    rig.controller->LoadProfile(MakeProfile("other", [](CameraProfile& p) { p.near = 10; }));
    EXPECT_FLOAT_EQ(main->nearClipPlane, 10);
    EXPECT_FLOAT_EQ(main->farClipPlane, 1000);
    EXPECT_FLOAT_EQ(near->farClipPlane, 10);

    ASSERT_NE(close->texture(), nullptr);
    EXPECT_EQ(near->targetTexture(), close->texture());
    EXPECT_EQ(close->texture()->width(), 540);
    EXPECT_EQ(close->texture()->height(), 960);
    rt.Step(1.0 / 60);
    // A turn to landscape makes a texture of the new size.
    rt.Service<InputSystem>().QueueDeviceEvent(InputEvent::Resize(960, 540));
    rt.Step(1.0 / 60);
    EXPECT_EQ(close->texture()->width(), 960);
    EXPECT_EQ(close->texture()->height(), 540);
    EXPECT_EQ(near->targetTexture(), close->texture());
    EXPECT_EQ(picture->texture, close->texture());
    // The framing reads the new shape too: 90 degrees across is now the wide side.
    EXPECT_NEAR(rig.handlers[0]->GetVerticalFOV(90), 2.0f * std::atan(9.0f / 16.0f) * Mathf::Rad2Deg, 1e-3f);
}

TEST(AlignWithCameraTest, FollowsTheMainCameraOnTheAlignedAxesOnly) {
    Runtime rt;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetEulerAngles(Vector3(20, 40, 10));
    GameObject* text = GameObject::Create("Text");
    text->transform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* align = text->AddComponent<AlignWithCamera>();
    align->alignOnY = false;
    align->offset = Vector3(5, 5, 5);
    rt.Step(1.0 / 60);
    EXPECT_LT(AngleGap(text->transform()->eulerAngles(), Vector3(25, 90, 15)), 1e-3f);
    align->alignOnY = true;
    rt.Step(1.0 / 60);
    EXPECT_LT(AngleGap(text->transform()->eulerAngles(), Vector3(25, 45, 15)), 1e-3f);
    // No main camera: left as it is.
    Runtime::Current().Destroy(cam);
    rt.Step(1.0 / 60);
    text->transform()->SetEulerAngles(Vector3(1, 2, 3));
    rt.Step(1.0 / 60);
    EXPECT_LT(AngleGap(text->transform()->eulerAngles(), Vector3(1, 2, 3)), 1e-3f);
}
