#pragma once
// The score of the run on the screens: the current score as a plain number, updated on every
// score event, shaking in a loop on the score variant of the game-over screen. Hidden when the
// score is switched off remotely. Base of ScoreAdded, which shows the same number with a "+".
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class ScoreText : public ComponentT<ScoreText> {
public:
    // The score's event: the points added, the current score and where they were earned.
    virtual void OnScoreCollected(double _ScoreAdded, double _CurrentScore, Vector3 _ScoreCollectPos);

    // A score as a plain number, the shortest text that reads back exactly ("1250", "12.5").
    static std::string FormatScore(double score);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    Ref<Text> m_ScoreText;
    Tween m_TweenShaker;

private:
    void OnMenuChange(MenuType now, MenuType old);
    void StopShake();

    Subscription m_MenuChange;
    Subscription m_ScoreCollected;
    Vector2 m_RestPosition;
};

}  // namespace game
