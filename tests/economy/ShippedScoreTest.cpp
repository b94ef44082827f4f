// The score, the fever bar and the tilt hint in the shipped game: a player who holds through the
// first level's trunks sees the score on the play screen follow the score, the bar follow the
// knife's fever gauge, and the hint only while tilting is on at the first level.
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/TempSaves.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/TiltTutorial.h"
#include "game/economy/FeverGauge.h"
#include "game/economy/FeverV2.h"
#include "game/economy/ScoreManager.h"
#include "game/flow/GameBoot.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/PressScript.h"
#include "game/ui/ScoreText.h"
#include "game/util/MyLib.h"
#include "publisher/PublisherFixture.h"

using namespace game;

namespace {
struct ShippedScoreTest : PublisherFixture {
    flowtest::TempSaves saves;
    void SetUp() override {
        PublisherFixture::SetUp();
        RemoteConfigLoader::ResetRecords();
    }
    void TearDown() override {
        engine::Input::UseScript(nullptr);
        RemoteConfigLoader::ResetRecords();
        PublisherFixture::TearDown();
    }
    template <class T>
    static T* Find() {
        auto all = MyLib::GetComponentsInScene<T>();
        return all.empty() ? nullptr : all.front();
    }
};
}  // namespace

TEST_F(ShippedScoreTest, HoldingThroughTheTrunksScoresAndFillsTheFeverBar) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        engine::Runtime run;
        RemoteConfigLoader::ResetRecords();
        Configure(Settings());
        OfflinePublisher::Get().AnswerConsent(true);
        Prefs::DeleteAll();
        Prefs::SetInt("levelNumber", level);
        ASSERT_TRUE(StartGame());
        PressScript::Install({{0.0, 0.1}, {1.0, 9.0}});  // start, then hold for nine seconds
        double maxGauge = 0.0;
        bool hintShown = false;
        const double until = Time::unscaledTimeAsDouble() + 14.0;
        while (Time::unscaledTimeAsDouble() < until) {
            run.Step(1.0 / 60);
            if (FeverV2* fever = Find<FeverV2>()) maxGauge = std::max<double>(maxGauge, fever->value);
            const bool playing =
                MenuManager::instance && MenuManager::instance->currentMenu() == MenuType::GAME;
            if (TiltTutorial* hint = Find<TiltTutorial>(); hint && playing)
                hintShown = hintShown || hint->gameObject()->activeInHierarchy();
        }
        ASSERT_NE(ScoreManager::Instance, nullptr);
        ASSERT_EQ(MenuManager::instance->currentMenu(), MenuType::GAME);
        const double score = ScoreManager::Instance->ScoreCurrent();
        EXPECT_GT(score, 10);  // a second of digging at least

        Text* shown = nullptr;
        for (ScoreText* text : MyLib::GetComponentsInScene<ScoreText>())
            if (text->gameObject()->activeInHierarchy()) shown = text->GetComponent<Text>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), ScoreText::FormatScore(score));

        FeverGauge* bar = Find<FeverGauge>();
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(maxGauge, 0.2);
        float value = 0;
        bool running = false;
        FeverGauge::Read(DrawKnifePhysics::main(), value, running);
        EXPECT_NEAR(bar->fill->fillAmount(), running ? 1.0f : value, 0.02f);

        EXPECT_EQ(hintShown, level == 0);  // the full cohort tilts; only the first level explains it
    }
}
