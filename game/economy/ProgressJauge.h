#pragma once
// ProgressJauge: the progress gauge of the game-won screens. Every won level adds one step to
// the current stage; a full stage is completed (its completion text, confetti and the unlock
// sound), the next stage begins, and the stage's reward is paid when the player leaves the
// screen. The scheme is chosen once per run by VisualConfig.ZoningPoolIndex: 1 the zoning scheme
// (m_ProgressDatas[1], worlds that cycle; completing one moves the background on), anything else
// the reward scheme (m_ProgressDatas[0], then m_DefaultProgressData for ever).
//
// The record is saved the moment the level is won, before any animation, so quitting on the won
// screen loses nothing. The bonus level's won screen does not count. The fill animation starts
// 4 s after the score variant of the screen opens (the leaderboard plays first, from 1 s) and
// 0.1 s after the others; it and its start wait on real time, so a paused game does not hold the
// gauge.
//
// Frame phases: Start picks the scheme and subscribes to the screens; the rest runs in the
// screen event and in unscaled tweens.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/ProgressSystem.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class ProgressJauge : public ComponentT<ProgressJauge> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_ProgressDatas", m_ProgressDatas);
        v("m_DefaultProgressData", m_DefaultProgressData);
        v("m_IconImage", m_IconImage);
        v("m_ProgressImageInit", m_ProgressImageInit);
        v("m_ProgressImage", m_ProgressImage);
        v("m_ProgressTextValue", m_ProgressTextValue);
        v("m_ProgressStepName", m_ProgressStepName);
        v("m_ConfettiFX", m_ConfettiFX);
        v("m_NextUnlockText", m_NextUnlockText);
    }
    // [0] the reward scheme's stages, [1] the zoning scheme's worlds.
    std::vector<std::shared_ptr<ProgressDatas>> m_ProgressDatas;
    std::shared_ptr<ProgressData> m_DefaultProgressData;  // the reward scheme's repeating stage
    Ref<Image> m_IconImage;
    Ref<Image> m_ProgressImageInit;  // filled image: the gauge before this level
    Ref<Image> m_ProgressImage;      // filled image: the animated gauge
    Ref<Text> m_ProgressTextValue;   // "2/3", or the completion text
    Ref<Text> m_ProgressStepName;    // the stage's name
    Ref<ParticleSystem> m_ConfettiFX;
    // What a stage completion fires in front of the camera when m_ConfettiFX is not set.
    static constexpr const char* kScreenConfetti = "fx/fx_confetti";
    Ref<Text> m_NextUnlockText;  // the scheme's title

    // Raised when a completed stage is collected (the background listens in the zoning scheme).
    static Event<const ProgressData*> OnRewardCollected;

    ProgressSystem* progressSystem() const { return m_ProgressSystem.get(); }
    const std::optional<ProgressToDisplay>& progressToDisplay() const { return m_ProgressToDisplay; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    void ShowBefore(const ProgressData& data, int current);
    void StartFillAnimation();
    void ShowCompletion();
    void CollectReward(const std::shared_ptr<ProgressData>& data);
    static std::string ValueText(int progress, int max);
    static float Fill(int progress, int max);

    std::unique_ptr<ProgressSystem> m_ProgressSystem;
    std::optional<ProgressToDisplay> m_ProgressToDisplay;
    Sequence m_ProgressAnimDelay;
    Tween m_ProgressAnim;
    Subscription m_MenuChange;
};

}  // namespace game
