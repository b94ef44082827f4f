// The finish line: the distance the knife rides on its rail raises the multiplier shown as "X"
// and a number (halves rounded to even); at 113 units, or when the knife comes to a stop after
// the first unit, the level completes once: the rail drives the knife off, a knife that stopped
// opens wide around the trunk, the level's coins are multiplied and the level moves on.
#include <gtest/gtest.h>

#include "engine/text/TextMesh3D.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/FinishLine.h"
#include "game/endings/LevelCompletion.h"
#include "game/flow/LevelManager.h"
#include "knife/KnifeScene.h"

using namespace game;
using namespace knifetest;

namespace {
struct FinishLineTest : KnifeSceneTest {
    flowtest::TempSaves saves;
    MoneyManager* money = nullptr;
    LevelManager* levels = nullptr;
    std::shared_ptr<Level> next = std::make_shared<Level>();

    void SetUp() override {
        KnifeSceneTest::SetUp();
        RemoteConfigLoader::ResetRecords();
        next->SetName("L1");
        LevelSource::Install([this](const std::string&) { return next; });
        GameObject* managers = GameObject::Create("Managers");
        money = managers->AddComponent<MoneyManager>();
        levels = managers->AddComponent<LevelManager>();
        levels->levels = {"L0", "L1"};
        Frames(1);
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }

    // A finish line on a straight trunk-thick rail with the knife on it at `x`, `v`.
    struct Finish {
        FinishLine* line;
        RidableLine* rail;
        DrawKnifePhysics* knife;
    };
    Finish Make(const std::vector<Vector2>& multiplicators) {
        RidableLine* rail = MakeRail({Vector3(0, 0, 0), Vector3(0, 0, 130)}, 1.8f);
        DrawKnifePhysics* knife = MakeKnife(Vector3(0, 0, 0.5f), nullptr, Vector3::zero);
        Frames(1);
        EXPECT_TRUE(rail->Enter(knife));
        GameObject* go = GameObject::Create("Finish Line");
        go->SetActive(false);
        auto* line = go->AddComponent<FinishLine>();
        line->ridableLine = rail;
        line->multiplicators = multiplicators;
        line->text = GameObject::Create("X", go->transform())->AddComponent<TextMesh3D>();
        go->SetActive(true);
        return {line, rail, knife};
    }
    // One frame without a physics step, the knife held at (x, v) on the rail.
    void At(const Finish& f, float x, float v) {
        f.rail->x_Fixed = x;
        f.rail->v_Fixed = v;
        rt.Step(0.001);
    }
};
}  // namespace

TEST_F(FinishLineTest, DistanceRaisesTheMultiplierAndTheEndMultipliesTheLevelsCoins) {
    MoneyManager::SetMoney(100);
    money->ResetLevelMoney();
    MoneyManager::SetMoney(130);  // 30 coins earned in the level
    Finish f = Make({{10, 2.5f}, {25, 3.5f}, {45, 4}, {70, 5}});
    struct Step {
        float x;
        int multiplier;
    };
    for (const Step& s : {Step{5, 1}, Step{10, 1}, Step{10.01f, 2}, Step{26, 4}, Step{50, 4}, Step{71, 5}}) {
        At(f, s.x, 12);
        EXPECT_EQ(f.line->multiplicator(), s.multiplier) << s.x;
    }
    EXPECT_EQ(f.line->text->text(), "X5");
    EXPECT_FALSE(f.line->completed);
    const int won = LevelCompletion::levelsWon;
    At(f, 112.99f, 12);
    EXPECT_FALSE(f.line->completed);
    At(f, 113, 12);
    EXPECT_TRUE(f.line->completed);
    EXPECT_FLOAT_EQ(f.rail->a, 20.0f);  // the rail drives the knife off at 10 units per second
    EXPECT_FLOAT_EQ(f.rail->currentMaxSpeed, 10.0f);
    EXPECT_EQ(levels->levelNumber(), 1);
    EXPECT_EQ(LevelCompletion::levelsWon, won + 1);
    EXPECT_EQ(levels->loadedLevel, next);  // the next level follows on the same track
    Frames(2);
    EXPECT_EQ(MoneyManager::money(), 100 + 5 * 30);
    At(f, 120, 12);
    EXPECT_EQ(levels->levelNumber(), 1);  // once
}

TEST_F(FinishLineTest, StoppingAfterTheFirstUnitCompletesAndOpensTheKnife) {
    struct Case {
        float x, v;
        bool completes;
    };
    const Case cases[] = {{1.0f, 0.0f, false}, {1.01f, 0.1f, true}, {80, -0.05f, true}, {80, 0.11f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " at " + std::to_string(c.v));
        Prefs::SetInt("levelNumber", 0);
        Finish f = Make({});
        const float radius = f.knife->radius;
        At(f, c.x, c.v);
        EXPECT_EQ(f.line->completed, c.completes);
        EXPECT_EQ(f.line->multiplicator(), 1);  // no entries: the multiplier stays 1
        Frames(40);
        if (c.completes)
            EXPECT_NEAR(f.knife->radius, 1.8f * 1.1f * 0.5f, 1e-3f);
        else
            EXPECT_FLOAT_EQ(f.knife->radius, radius);
        Destroy(f.line->gameObject());
        Destroy(f.rail->gameObject());
        Destroy(f.knife->gameObject());
        Frames(1);
    }
}
