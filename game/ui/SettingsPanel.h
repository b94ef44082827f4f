#pragma once
// The settings panel of the title screen (the sound and haptics switches): a gear button toggles
// it, a close button and any screen change shut it. While open it takes the taps that land on it.
#include "engine/ui/CanvasGroup.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace game {

class SettingsPanel : public ComponentT<SettingsPanel> {
public:
    void Open();
    void Close();
    void Toggle();
    bool isOpen() const { return m_Open; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    Ref<CanvasGroup> m_Group;
    Subscription m_MenuChange;
    bool m_Open = false;
};

}  // namespace game
