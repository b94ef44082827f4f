/*
 * Keeps the open state in m_Open: Open, Close and Toggle change it, then Apply copies it to the
 * canvas group's alpha and input flags. The object itself stays active while the panel is hidden.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/flow/MenuManager.h"

namespace game {

REGISTER_COMPONENT(SettingsPanel);
REGISTER_ACTION(SettingsPanel, "Open", &SettingsPanel::Open);
REGISTER_ACTION(SettingsPanel, "Close", &SettingsPanel::Close);
REGISTER_ACTION(SettingsPanel, "Toggle", &SettingsPanel::Toggle);

void SettingsPanel::Awake() {
    m_Group = GetComponent<CanvasGroup>();
    // Apply uses the group without a null test, so one must exist before the first call.
    if (!m_Group) m_Group = gameObject()->AddComponent<CanvasGroup>();
    Apply();
}

void SettingsPanel::Start() {
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe([this](MenuType, MenuType) { Close(); });
}

void SettingsPanel::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    m_MenuChange.Unsubscribe();
}

void SettingsPanel::Open() {
    m_Open = true;
    Apply();
}

void SettingsPanel::Close() {
    m_Open = false;
    Apply();
}

void SettingsPanel::Toggle() {
    m_Open = !m_Open;
    Apply();
}

void SettingsPanel::Apply() {
    m_Group->alpha = m_Open ? 1.0f : 0.0f;
    m_Group->interactable = m_Open;
    m_Group->blocksRaycasts = m_Open;
}

}  // namespace game
