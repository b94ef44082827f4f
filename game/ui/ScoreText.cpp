/*
 * Keeps a text on the current score and shakes it on one game-over menu. Awake subscribes to score
 * events, Start to menu changes. OnDestroy has to cancel both and kill the endless tween, because
 * their callbacks hold raw pointers to this object or its transform.
 */
#include "game/ui/ScoreText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/ScoreManager.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(ScoreText);

std::string ScoreText::FormatScore(double score) {
    return NumberFormat::General(score);
}

void ScoreText::Awake() {
    m_ScoreText = GetComponent<Text>();
    // Through the virtual operation, so ScoreAdded gets its own version.
    m_ScoreCollected = ScoreManager::OnScoreCollected.Subscribe(
        [this](double added, double current, Vector3 where) { OnScoreCollected(added, current, where); });
}

void ScoreText::Start() {
    // Without a menu manager at this moment there is no subscription, and so no shake later.
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    gameObject()->SetActive(RemoteConfigLoader::ScoreConfig.IsScoreActive);
}

void ScoreText::OnDestroy() {
    m_MenuChange.Unsubscribe();
    m_ScoreCollected.Unsubscribe();
    m_TweenShaker.Kill();
}

void ScoreText::OnScoreCollected(double, double _CurrentScore, Vector3) {
    if (m_ScoreText) m_ScoreText->SetText(FormatScore(_CurrentScore));
}

void ScoreText::OnMenuChange(MenuType now, MenuType) {
    // Comes before the rest position is read below; otherwise a repeated change to GAME_OVER_AB1
    // could save a mid-shake offset as the rest position.
    StopShake();
    if (now != MenuType::GAME_OVER_AB1) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    m_RestPosition = rt->anchoredPosition();
    m_TweenShaker =
        Shake([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, 1.0f,
              Vector2(7, 7), 10, 360.0f, true)
            .SetLoops(-1)
            .SetTarget(rt);
}

void ScoreText::StopShake() {
    // With no active shake there is nothing to undo, and m_RestPosition may never have been read
    // from the transform; writing it would move the text.
    if (!m_TweenShaker.IsActive()) return;
    m_TweenShaker.Kill();
    // Back to rest, so stopping mid-shake leaves no offset.
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetAnchoredPosition(m_RestPosition);
}

}  // namespace game
