#pragma once
// The score text that reads "+" and the current score.
#include "game/ui/ScoreText.h"

namespace game {

class ScoreAdded : public ComponentT<ScoreAdded, ScoreText> {
public:
    void OnScoreCollected(double _ScoreAdded, double _CurrentScore, Vector3 _ScoreCollectPos) override;
};

}  // namespace game
