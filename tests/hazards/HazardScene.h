#pragma once
// Small scenes for the hazard tests: the carving knife (as the knife tests lay it out) with the
// menu manager and controller its death sequence talks to, rails and trunks (as the carving tests
// lay them out), and hazards built in code the way their templates lay them out, on a runtime
// whose frames are one physics step long.
#include <gtest/gtest.h>

#include "carving/CarvingScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/MenuManager.h"
#include "game/hazards/HazardStats.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "knife/KnifeScene.h"
#include "publisher/PublisherFixture.h"

namespace hazardtest {
using namespace game;
using knifetest::kStep;

// A static trigger box at `center` of `size` (no body), named `name`.
inline GameObject* MakeTriggerBox(const std::string& name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
}

struct HazardSceneTest : PublisherFixture {
    flowtest::TempSaves saves;
    knifetest::KnifeParts parts;
    DrawKnifeWhorlix* knife = nullptr;
    Controler* controls = nullptr;
    MenuManager* menus = nullptr;
    carvingtest::TrunkMaterials materials;

    void SetUp() override {
        PublisherFixture::SetUp();
        Configure(Settings()).AnswerConsent(true);  // the analytics log is written only with consent
        RemoteConfigLoader::ResetRecords();
        HazardStats::Reset();
        CarvingStats::Reset();
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        GameObject* managers = GameObject::Create("Managers");
        menus = managers->AddComponent<MenuManager>();
        controls = managers->AddComponent<Controler>();
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    // The carving knife at `at`, allowed to die of everything a hazard kills with; its own gravity.
    DrawKnifeWhorlix* MakeWhorlix(Vector3 at, Vector3 gravity = Vector3::zero) {
        knife = knifetest::MakeKnife<DrawKnifeWhorlix>(at, &parts, gravity, [](DrawKnifeWhorlix& k) {
            k.killableAllowedKillers = {KillerType::WALL, KillerType::WATER, KillerType::CIRCULAR_BLADE,
                                        KillerType::IRON_TRUNK};
        });
        Frames(1);
        menus->ChangeMenu(MenuType::START);  // off the play screens shrink and grow are the test's
        return knife;
    }
    // A trunk of diameter 1 along +z from `from`, `length` long, at the knife's height.
    Trunk* MakeTrunk(Vector3 from, float length, const std::string& name = "Trunk") {
        carvingtest::TrunkLayout layout;
        layout.position = from;
        layout.rings = {0.0f, length};
        Trunk* trunk = carvingtest::MakeTrunk(materials, layout, name);
        return trunk;
    }
    // The knife captured by `rail` at 12 units per second, holding (digging where it can) or not.
    void Ride(RidableLine* rail, bool hold) {
        parts.body->SetVelocity(Vector3(0, 0, 12));
        ASSERT_TRUE(rail->Enter(knife));
        if (hold) controls->ShrinkDrawKnife();
    }
    void Frames(int n) { rt.Run(n, kStep); }
};

}  // namespace hazardtest
