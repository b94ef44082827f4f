/*
 * Overrides just the score handler; the subscription made in ScoreText's Awake reaches it through
 * the virtual call.
 */
#include "game/ui/ScoreAdded.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ScoreAdded);

void ScoreAdded::OnScoreCollected(double, double _CurrentScore, Vector3) {
    if (m_ScoreText) m_ScoreText->SetText("+" + FormatScore(_CurrentScore));
}

}  // namespace game
