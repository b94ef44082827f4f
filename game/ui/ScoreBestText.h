#pragma once
// The best score on the won screens: the localized "BEST" and the stored best. On a new record it
// first shows the old best, then pulses (scale 1.2 and back, 0.7 s each way, forever) reading
// "NEW " and the localized "BEST", and turns yellow. Hidden when the score is switched off.
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class ScoreBestText : public ComponentT<ScoreBestText> {
public:
    static constexpr const char* c_ScoreBestKey = "ScoreBestKey";

    // The score's new-best event.
    void OnNewBestScore(double best, double oldBest);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StopSequences();

    Ref<Text> m_ScoreText;
    Sequence sequenceText;
    Sequence sequenceColor;
    Subscription m_NewBest;
};

}  // namespace game
