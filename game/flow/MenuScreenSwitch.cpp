/*
 * Turns screen changes into fades: the menu event switches input at once and sets the target, and
 * Update moves the alpha towards it. The menu manager must be registered before Awake runs here,
 * or nothing is subscribed and the group stays hidden.
 */
#include "game/flow/MenuScreenSwitch.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(MenuScreenSwitch);

void MenuScreenSwitch::Awake() {
    m_Group = GetComponent<CanvasGroup>();
    if (!m_Group) m_Group = gameObject()->AddComponent<CanvasGroup>();
    m_Group->alpha = 0.0f;
    Apply(false);
    if (MenuManager* menus = MenuManager::instance)
        m_MenuChange = menus->onMenuChange.Subscribe([this](MenuType now, MenuType) {
            MenuType basic = MenuManager::instance->CurrentMenu()->BasicType();
            auto listed = [&](MenuType t) {
                return std::find(shownIn.begin(), shownIn.end(), t) != shownIn.end();
            };
            Apply(listed(now) || listed(basic));
        });
}

void MenuScreenSwitch::OnDestroy() {
    m_MenuChange.Unsubscribe();
}

void MenuScreenSwitch::Apply(bool shown) {
    m_Shown = shown;
    m_Group->interactable = shown;
    m_Group->blocksRaycasts = shown;
}

void MenuScreenSwitch::Update() {
    if (!m_Group) return;
    const float target = m_Shown ? 1.0f : 0.0f;
    // A 0.05 s frame with a duration of 0.2 moves the alpha by 0.25, so a full fade takes four
    // such frames. A duration of zero or less finishes in one.
    const float step = fadeDuration > 0.0f ? Time::unscaledDeltaTime() / fadeDuration : 1.0f;
    m_Group->alpha = Mathf::MoveTowards(m_Group->alpha, target, step);
}

}  // namespace game
