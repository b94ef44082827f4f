// The simulated adverts: a rewarded video pays only when watched to the end, interstitials come
// when the game's display conditions allow, and every result arrives once, on a later frame.
#include "PublisherFixture.h"
#include "engine/ui/Button.h"
#include "game/publisher/AdPanels.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/Zephrin.h"

using namespace game;

namespace {
struct AdTest : PublisherFixture {
    std::vector<std::string> results;
    // Makes a callback that adds "<what> ok" or "<what> no" to results. The text is copied into
    // the lambda, since the call comes on a later frame when the argument may be gone.
    std::function<void(bool)> Record(const std::string& what) {
        return [this, what](bool ok) { results.push_back(what + (ok ? " ok" : " no")); };
    }
    // Counts in frames of 1/60 s: 1.1 s is 66 frames. Adding 0.5 rounds to the nearest frame, so a
    // product just below a whole number does not lose one.
    void Seconds(double s) { rt.Run(static_cast<int>(s * 60 + 0.5)); }
};
}  // namespace

TEST_F(AdTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    Configure(Settings());
    AdSimulator& ads = AdSimulator::Get();
    std::vector<bool> loaded;
    auto sub = Zephrin::SubscribeOnRewardedVideoLoaded([&](bool b) { loaded.push_back(b); });
    ASSERT_TRUE(Zephrin::IsRewardedVideoAvailable(true));

    Zephrin::ShowRewardedVideo(Record("early"));
    rt.Step(1.0 / 60);
    RewardedVideoPanel* panel = AdPanels::Find()->rewarded();
    EXPECT_TRUE(panel->panel()->activeSelf());
    EXPECT_EQ(panel->countdown()->text(), "5");
    EXPECT_FALSE(Zephrin::IsRewardedVideoAvailable(true));
    // Two of the five seconds, so the close below comes too early to pay.
    Seconds(2);
    panel->closeButton()->Press();
    EXPECT_TRUE(results.empty());  // never inside the close
    rt.Step(1.0 / 60);
    EXPECT_EQ(results, std::vector<std::string>{"early no"});
    EXPECT_FALSE(panel->panel()->activeSelf());
    EXPECT_EQ(OfflinePublisher::Get().state().rewardedWatched, 0);

    Seconds(1.1);  // reloading
    ASSERT_TRUE(Zephrin::IsRewardedVideoAvailable(true));
    Zephrin::ShowRewardedVideo(Record("full"));
    // Just past the five seconds: the countdown gives way to a check mark, and closing now pays.
    Seconds(5.1);
    EXPECT_EQ(panel->countdown()->text(), "\u2713");
    panel->closeButton()->Press();
    rt.Step(1.0 / 60);
    EXPECT_EQ(results.back(), "full ok");
    EXPECT_EQ(OfflinePublisher::Get().state().rewardedWatched, 1);
    EXPECT_EQ(loaded, (std::vector<bool>{false, true, false}));  // gone, back, gone again

    // The 1.1 s wait would normally bring the next video back, so the flag alone is what makes the
    // show below fail.
    ads.rewardedUnavailable = true;
    Seconds(1.1);
    Zephrin::ShowRewardedVideo(Record("none"));
    // Still the two earlier results: a refusal also waits for the next frame instead of calling
    // back from inside the call.
    EXPECT_EQ(results.size(), 2u);
    rt.Step(1.0 / 60);
    EXPECT_EQ(results.back(), "none no");
    EXPECT_FALSE(panel->panel()->activeSelf());
    ads.rewardedUnavailable = false;
    rt.Step(1.0 / 60);
    EXPECT_EQ(loaded.back(), true);
}

TEST_F(AdTest, InterstitialFollowsTheDisplayConditionsAndIsSkippedAfterItsCountdown) {
    Configure(Settings());
    // The checks below rely on the first four values: 30 s into the session, 10 s between
    // interstitials, one finished game, and 5 s after a rewarded video.
    Zephrin::SetInterstitialAdsDisplayConditions(30, 10, 1, 5, -1, -1.0, -1);
    EXPECT_FALSE(Zephrin::IsInterstitialAvailable(true));  // too early in the session
    Seconds(31);
    EXPECT_FALSE(Zephrin::IsInterstitialAvailable(true));  // no game finished yet
    Zephrin::OnGameFinished(false, 0, "1");
    ASSERT_TRUE(Zephrin::IsInterstitialAvailable(true));

    Zephrin::ShowInterstitial(Record("ad"), false);
    rt.Step(1.0 / 60);
    InterstitialPanel* panel = AdPanels::Find()->interstitial();
    EXPECT_TRUE(panel->panel()->activeSelf());
    EXPECT_FALSE(panel->skipButton()->gameObject()->activeSelf());
    // Has no effect during the countdown; had it closed the advert, the skip button would not
    // appear below.
    AdSimulator::Get().SkipInterstitial();  // not yet
    Seconds(3.1);
    ASSERT_TRUE(panel->skipButton()->gameObject()->activeSelf());
    panel->skipButton()->Press();
    EXPECT_TRUE(results.empty());
    rt.Step(1.0 / 60);
    EXPECT_EQ(results, std::vector<std::string>{"ad ok"});

    // A further game is finished first, so that only the 10 s gap is left to refuse the advert.
    Zephrin::OnGameFinished(true, 0, "2");
    EXPECT_FALSE(Zephrin::IsInterstitialAvailable(true));  // 10 s between interstitials
    Seconds(10.1);
    EXPECT_TRUE(Zephrin::IsInterstitialAvailable(true));
    Zephrin::ShowRewardedVideo(Record("video"));
    Seconds(0.5);
    // Closed after half a second and so unpaid, yet it still starts the 5 s pause.
    AdSimulator::Get().CloseRewardedVideo();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Zephrin::IsInterstitialAvailable(true));  // 5 s after a rewarded video
    Zephrin::ShowInterstitial(Record("refused"), false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(results.back(), "refused no");
    EXPECT_FALSE(panel->panel()->activeSelf());
}
