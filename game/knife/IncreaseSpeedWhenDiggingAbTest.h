#pragma once
// IncreaseSpeedWhenDiggingAbTest: the remote-switched experiment (GameplayConfig.
// IncreaseSpeedWhenCarving) in which a trunk's rail speeds the knife up the longer it has been
// digging: the rail's target speed follows speedCurve over the digging time, which all trunks
// share and which starts over when the player releases. It applies only to a trunk whose speed
// controller aims at exactly 12 and that is not a rainbow trunk; elsewhere (or with the switch
// off) the component removes itself on its first frame.
//
// Because it reads the target speed on its first frame, it interferes with the other speed
// experiment (12 becomes 15), which is why the two are tried in cohorts of their own.
//
// Units: seconds, units per second. Frame phases: Start decides; Update drives the target.
#include "engine/math/AnimationCurve.h"
#include "game/track/LineSpeedControler.h"
#include "game/util/GameCommon.h"

namespace game {

class IncreaseSpeedWhenDiggingAbTest : public ComponentT<IncreaseSpeedWhenDiggingAbTest> {
public:
    template <class V>
    void Fields(V& v) {
        v("acc", acc);
        v("dcc", dcc);
        v("startTime", startTime);
        v("endTime", endTime);
        v("startSpeed", startSpeed);
        v("endSpeed", endSpeed);
        v("speedCurve", speedCurve);
    }
    float acc = 100.0f;
    float dcc = -100.0f;
    float startTime = 0.0f;
    float endTime = 4.0f;
    float startSpeed = 12.0f;
    float endSpeed = 20.0f;
    AnimationCurve speedCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    Ref<LineSpeedControler> speedControler;

    // Shared by every instance: seconds dug since the last release, counted once per frame.
    static inline float diggingTime = 0.0f;
    static inline long long lastFrameProcessed = -1;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Subscription m_Grow;
};

}  // namespace game
