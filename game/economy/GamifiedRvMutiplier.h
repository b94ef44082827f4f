#pragma once
// The multiplier wheel of the bonus level's game-won screen: an arrow swings over seven labels
// (x1 x2 x3 x5 x3 x2 x1, left to right); pressing the video button freezes it and shows a
// rewarded video, which, watched to the end, pays the level money times the multiplier the
// arrow pointed at. Skipping keeps the level money as it is. Only active on GAME_WON_BONUS.
//
// Zones by |angle| (degrees): below range1 x5, below range2 x4, below range3 x3, else x2; the
// labels are named after what they show, so x4 lights the "X3" labels and so on, on the side the
// arrow points to. The swing clock is never reset: each showing continues the last one's phase.
// Update drives the swing; the buttons' click lists call ShowRewardedVideo and Skip.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/MenuType.h"
#include "game/fx/UICoinsSpawnerFX.h"
#include "game/util/GameCommon.h"
#include "game/util/Oscillation.h"

namespace game {

class GamifiedRvMutiplier : public ComponentT<GamifiedRvMutiplier> {
public:
    template <class V>
    void Fields(V& v) {
        v("arrow", arrow);
        v("amplitude", amplitude);
        v("frequence", frequence);
        v("multiplierX1L", multiplierX1L);
        v("multiplierX2L", multiplierX2L);
        v("multiplierX3L", multiplierX3L);
        v("multiplierX5M", multiplierX5M);
        v("multiplierX3R", multiplierX3R);
        v("multiplierX2R", multiplierX2R);
        v("multiplierX1R", multiplierX1R);
        v("range1", range1);
        v("range2", range2);
        v("range3", range3);
        v("rvButton", rvButton);
        v("rvIcon", rvIcon);
        v("rvLoading", rvLoading);
        v("rvMoneyText", rvMoneyText);
        v("skipButton", skipButton);
        v("skipMoneyText", skipMoneyText);
        v("oscillation", oscillation);
        v("coinsSpawner", coinsSpawner);
    }
    Ref<RectTransform> arrow;
    float amplitude = 60.0f;  // degrees
    float frequence = 0.5f;   // swings per second
    Ref<CanvasGroup> multiplierX1L, multiplierX2L, multiplierX3L, multiplierX5M, multiplierX3R, multiplierX2R,
        multiplierX1R;
    float range1 = 10.0f, range2 = 25.0f, range3 = 42.0f;  // degrees, increasing
    Ref<Button> rvButton;
    Ref<GameObject> rvIcon;
    Ref<GameObject> rvLoading;
    Ref<Text> rvMoneyText;
    Ref<Button> skipButton;
    Ref<Text> skipMoneyText;
    Ref<Oscillation> oscillation;        // attention animation of the video button
    Ref<UICoinsSpawnerFX> coinsSpawner;  // coins flying to the counter

    bool isPlaying = false;
    float t = 0.0f;  // swing clock, seconds
    float angle = 0.0f;
    int multiplicator = 5;

    // The multiplier for an arrow angle with the authored ranges.
    int MultiplierFor(float arrowAngle) const;
    // Coins the screen's burst throws: 200 x clamp01(paid / 5000) for a video, 50 x
    // clamp01(levelMoney / 1000) for a skip, rounded to the nearest, halves to even.
    static int VideoBurstCount(int paid);
    static int SkipBurstCount(int levelMoney);

    // Bound to the video button: the arrow stops and a rewarded video is asked for.
    void ShowRewardedVideo();
    // Bound to the skip button: the level money stays as it is and the level goes on.
    void Skip();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMenuChange(MenuType now, MenuType old);
    void OnVideoResult(bool completed);
    void SetVideoButton(bool interactive, bool loading = true);
    void SetSkipButton(bool interactive);
    // The unlock sound at the main camera, 0.2 s from now (with the coin burst).
    void PlayUnlock();
    void ShowMultiplier();

    Subscription m_MenuChange;
    Subscription m_Loaded;
};

}  // namespace game
