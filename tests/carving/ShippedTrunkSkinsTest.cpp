// The shipped game's trunks in the shop's skins and the carving noise: every plain trunk wears the
// bark, cut face and heartwood selected in the shop, and changes with a new selection; while the
// knife carves, the carving loop plays and its pitch climbs with the length of the shaving.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "flow/TempSaves.h"
#include "game/carving/CarvingSound.h"
#include "game/carving/MaterialLoader.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/PressScript.h"
#include "game/publisher/Shop.h"
#include "publisher/PublisherFixture.h"

using namespace game;
using Tamsor::Shop::Shop;
using Tamsor::Shop::ShopItem;

namespace {

// Boots the shipped game on level 1 for each test and checks trunk materials and carving sound on
// the live scene. SetUp has to store the level number, the settings and the consent answer before
// StartGame. Both tests then advance the runtime in steps of 1/60 s against unscaled time, and
// TearDown detaches the input script so that it can't press into the next test.
struct ShippedTrunkTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        Prefs::SetInt("levelNumber", 1);
        ASSERT_TRUE(StartGame());
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    // Stops at the first frame at or past the deadline, so it can overrun by up to one step.
    void Seconds(double s) {
        const double until = Time::unscaledTimeAsDouble() + s;
        while (Time::unscaledTimeAsDouble() < until)
            rt.Step(1.0 / 60);
    }
};

TEST_F(ShippedTrunkTest, TrunksWearTheSkinsSelectedInTheShop) {
    Seconds(3.0);
    ASSERT_TRUE(Shop::IsInit());
    // Collected once and reused after the new selection, so the second check covers the same
    // loaders changing in place.
    std::vector<MaterialLoader*> dressed = Runtime::Current().FindObjectsOfType<MaterialLoader>();
    ASSERT_FALSE(dressed.empty());
    // A failed ASSERT leaves only this lambda; the trace text tells which of the two calls failed.
    auto expectDressed = [&](const char* when) {
        SCOPED_TRACE(when);
        const ShopItem* bark = Shop::GetSelectedItem(0);
        const ShopItem* heart = Shop::GetSelectedItem(1);
        ASSERT_TRUE(bark && heart);
        for (MaterialLoader* loader : dressed) {
            const auto& materials = loader->meshRenderer->sharedMaterials();
            ASSERT_EQ(materials.size(), 3u);
            EXPECT_EQ(materials[0], bark->configuration().material);
            EXPECT_EQ(materials[1], heart->configuration().material);
            EXPECT_EQ(materials[2], bark->configuration().extremityMaterial);
        }
    };
    expectDressed("the skins selected at launch");
    // Another bark: every trunk changes at once.
    ShopItem* other = nullptr;
    // Without a break the last match wins. Items lacking a material are passed over, since the
    // comparison needs one to look for on the trunks.
    for (ShopItem* item : Shop::Items(0))
        if (item != Shop::GetSelectedItem(0) && item->configuration().material) other = item;
    ASSERT_TRUE(other);
    Shop::UnlockItem(other, true, true);
    EXPECT_EQ(Shop::GetSelectedItem(0), other);
    // No frame is stepped after UnlockItem, so the materials must already have changed when that
    // call returns.
    expectDressed("after a new selection");
}

TEST_F(ShippedTrunkTest, TheCarvingLoopPlaysWhileCarvingAndRisesWithTheShaving) {
    // Each pair is a start and a duration in seconds: the hold runs from 4.5 to 6.5, counted from
    // readyAt.
    PressScript::Install({{1.0, 0.1}, {4.5, 2.0}});
    auto* script = Runtime::Current().FindObjectsOfType<PressScript>().front();
    const double until = Time::unscaledTimeAsDouble() + 15;
    // The 15 s bound turns a script that is never scheduled into a failed assertion instead of an
    // endless loop.
    while (!script->scheduled() && Time::unscaledTimeAsDouble() < until)
        rt.Step(1.0 / 60);
    ASSERT_TRUE(script->scheduled());
    const double zero = script->readyAt();
    auto* sound = Runtime::Current().FindObjectsOfType<CarvingSound>().front();
    ASSERT_TRUE(sound->continuousSound);
    float pitchEarly = 0.0f;
    // Ends 0.1 s before the release at 6.5, so the checks below see the knife still carving.
    while (Time::unscaledTimeAsDouble() - zero < 6.4) {
        rt.Step(1.0 / 60);
        // Zero means not sampled yet: the pitch is kept from the first frame whose length exceeds
        // 2, then compared with the pitch once the length is past 10.
        if (pitchEarly == 0.0f && sound->lenght > 2.0f) pitchEarly = sound->continuousSound->pitch;
    }
    ASSERT_TRUE(DrawKnifePhysics::main()->isDigging);
    EXPECT_TRUE(sound->continuousSound->isPlaying);
    EXPECT_GT(sound->lenght, 10.0f);
    EXPECT_GT(sound->continuousSound->pitch, pitchEarly);
    // Leaves one second after the release for the sound to stop.
    while (Time::unscaledTimeAsDouble() - zero < 7.5)
        rt.Step(1.0 / 60);
    EXPECT_FALSE(sound->continuousSound->isPlaying);  // released: quiet, and the length starts over
    EXPECT_FLOAT_EQ(sound->lenght, 0.0f);
}

}  // namespace
