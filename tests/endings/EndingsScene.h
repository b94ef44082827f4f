#pragma once
// Small scenes for the endings: saves of the test's own, the shared coin pool, the shipped box and
// row templates, and thrown spirals (a ball carrying a broken spiral, flying without gravity).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/TempSaves.h"
#include "game/carving/BrokenSpiral.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/LootBoxCoin.h"
#include "game/util/ObjectPool.h"

namespace endingstest {
using namespace game;

struct EndingsScene : ::testing::Test {
    flowtest::TempSaves saves;
    Runtime rt;
    ObjectPool* pool = nullptr;

    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        GameObject* managers = GameObject::Create("Pool");
        pool = managers->AddComponent<ObjectPool>();
        pool->itemsToPool.push_back({Assets::Load<Template>("pool/CoinModel"), 20, true});
        Frames(1);
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }

    void Frames(int n) { rt.Run(n); }
    void Seconds(double s) { rt.Run(static_cast<int>(s * 60 + 0.5)); }

    // A shipped coin box at the origin, axis along +z, initialised.
    LootBoxCoin* Box(int money = 10) {
        GameObject* go = Instantiate(Assets::Load<Template>("endings/tpl_lootbox_coin"));
        auto* box = go->GetComponent<LootBoxCoin>();
        box->money = money;
        box->Init(0.0f);
        return box;
    }

    // A broken spiral's body: a ball of radius 0.2 at `position` flying at `velocity`.
    static Rigidbody* Spiral(Vector3 position, Vector3 velocity, bool broken = true) {
        GameObject* go = GameObject::Create(broken ? "BrokenSpiral" : "Pebble");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        if (broken) go->AddComponent<BrokenSpiral>();
        return body;
    }
};

}  // namespace endingstest
