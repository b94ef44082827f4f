#pragma once
// The consent dialog of the publisher layer: a full-screen dimmer that takes every tap while it is
// up, and the dialog with its two answers. A tap on Accept or Decline gives the answer to the
// layer (saved and logged there) and closes the dialog at once, so the next tap already reaches
// the game. Whether it is up is the layer's state (consentDialogOpen), which the overlay follows.
#include "engine/ui/Button.h"
#include "game/util/GameCommon.h"

namespace game {

class ConsentDialog : public ComponentT<ConsentDialog> {
public:
    // Builds the dialog as a full-screen child of `parent` and returns it.
    static ConsentDialog* Create(Transform* parent);

    Button* acceptButton() const { return m_Accept; }
    Button* declineButton() const { return m_Decline; }

private:
    void Build();
    void Answer(bool accepted);

    Ref<Button> m_Accept;
    Ref<Button> m_Decline;
};

}  // namespace game
