/*
 * Shows the stored best score and animates a new record. Awake subscribes to the record event, and
 * Start sets visibility and the stored value. A record first restores the white old-best look,
 * then starts two separate sequences, one for scale and text, one for colour; OnDestroy ends both
 * and the subscription.
 */
#include "game/ui/ScoreBestText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/ScoreManager.h"
#include "game/publisher/Localization.h"
#include "game/ui/ScoreText.h"

namespace game {

REGISTER_COMPONENT(ScoreBestText);

namespace {
std::string Best() {
    return Localization::instance->GetTranslation("BEST");
}
}  // namespace

void ScoreBestText::Awake() {
    m_ScoreText = GetComponent<Text>();
    m_NewBest = ScoreManager::OnNewBestScore.Subscribe(
        [this](double best, double oldBest) { OnNewBestScore(best, oldBest); });
}

void ScoreBestText::Start() {
    gameObject()->SetActive(RemoteConfigLoader::ScoreConfig.IsScoreActive);
    double best = 0;
    // The best is stored as text; a missing key reads as "0".
    NumberFormat::Parse(Prefs::GetString(c_ScoreBestKey, "0"), best);
    if (m_ScoreText) m_ScoreText->SetText(Best() + " " + ScoreText::FormatScore(best));
}

void ScoreBestText::OnDestroy() {
    m_NewBest.Unsubscribe();
    StopSequences();
}

void ScoreBestText::StopSequences() {
    sequenceText.Kill();
    sequenceColor.Kill();
}

void ScoreBestText::OnNewBestScore(double best, double oldBest) {
    if (!m_ScoreText) return;
    Text* text = m_ScoreText.get();
    text->SetColor(Color::white);
    text->SetText(Best() + " " + ScoreText::FormatScore(oldBest));
    // Stopped before the check below, so an earlier pulse cannot overwrite the text just set.
    StopSequences();
    // An equal best is not animated, and the negated form also stops on NaN.
    if (!(best > oldBest)) return;
    Transform* t = text->transform();
    Ref<Text> ref = text;
    sequenceText = NewSequence();
    // The old best stays readable while the text first grows; the callback swaps it after 0.7 s.
    // One round takes 1.4 s.
    sequenceText.Append(TweenLocalScale(t, 1.2f, 0.7f))
        .AppendCallback([ref] {
            if (ref) ref->SetText("NEW " + Best());
        })
        .Append(TweenLocalScale(t, 1.0f, 0.7f))
        .SetLoops(-1);
    auto color = [ref] { return ref ? ref->color() : Color::white; };
    auto setColor = [ref](Color c) {
        if (ref) ref->SetColor(c);
    };
    sequenceColor = NewSequence();
    // The first step pins the start to white almost at once. Without a loop, the yellow stays.
    sequenceColor.Append(To(color, setColor, Color::white, 0.001f))
        .Append(To(color, setColor, Color(1, 0.92156863f, 0.015686275f, 1), 0.7f));
}

}  // namespace game
