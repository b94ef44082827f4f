// The autorun development run on the shipped sections: once the start section has arrived the
// marker rides on with the start section's knife, whatever class that knife is, and the track
// streams sections in ahead and drops them behind.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/RunMeter.h"
#include "game/track/AutorunMarker.h"
#include "game/track/AutorunScene.h"
#include "game/track/BackgroundPath.h"
#include "game/track/TrackRider.h"

using namespace game;

TEST(Autorun, RidesTheSectionsKnifeAndStreamsAheadAndBehind) {
    engine::Runtime run;
    GameObject* marker = BuildAutorunScene(12.0f);
    auto* rider = marker->GetComponent<AutorunMarker>();
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(RunMeter::main, nullptr);
    const int startSections = RunMeter::main->sectionsAdded();

    run.Run(30);  // the start section is still flying in
    EXPECT_FALSE(rider->riding());
    LevelKnife* knife = LevelKnife::Main();
    ASSERT_NE(knife, nullptr) << "the shipped start section holds a knife";

    run.Run(60);
    ASSERT_TRUE(rider->riding());
    ASSERT_EQ(rider->carried(), knife->knifeTransform());
    EXPECT_EQ(TrackRider::Main(), knife->knifeTransform()->gameObject());
    const float knifeZ = knife->knifeTransform()->position().z;
    const float markerZ = marker->transform()->position().z;

    run.Run(600);  // ten seconds at 12 units a second
    ASSERT_EQ(LevelKnife::Main(), knife) << "the knife survives its section falling away behind";
    EXPECT_NEAR(knife->knifeTransform()->position().z - knifeZ, 120.0f, 0.5f);
    EXPECT_NEAR(marker->transform()->position().z - markerZ, 120.0f, 0.5f);
    EXPECT_GT(RunMeter::main->sectionsAdded(), startSections + 3) << "sections were added ahead";
    EXPECT_GT(RunMeter::main->sectionsRemoved(), 0) << "sections were removed behind";
    EXPECT_NEAR(RunMeter::main->distance(), 120.0 + 12.0 * 30 / 60, 1.0);

    auto* track = Runtime::Current().FindObjectsOfType<BackgroundPath>().front();
    ASSERT_GT(track->count(), 0);
    const float z = knife->knifeTransform()->position().z;
    EXPECT_GT(track->last()->endPosition().z, z + track->frontSectionsDistance - 1.0f);
    EXPECT_GT(track->first()->endPosition().z, z - track->backSectionsDistance);
    engine::Assets::ClearCache();
}
