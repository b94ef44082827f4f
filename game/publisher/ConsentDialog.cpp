/*
 * Builds the consent dialog in code and passes the player's choice to the publisher layer. Create
 * makes the full-screen dimmer, attaches the component to it and calls Build, which adds the box,
 * texts and buttons beneath it. Both buttons lead to Answer with a different flag.
 */
#include "game/publisher/ConsentDialog.h"

#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PanelWidgets.h"

namespace game {

using namespace widgets;

ConsentDialog* ConsentDialog::Create(Transform* parent) {
    RectTransform* dimmer = Box("Consent", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(dimmer, Color(0, 0, 0, 0.55f));  // takes every tap while the dialog is up
    auto* dialog = dimmer->gameObject()->AddComponent<ConsentDialog>();
    dialog->Build();
    return dialog;
}

void ConsentDialog::Build() {
    RectTransform* dialog = Box("Dialog", transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 620});
    Fill(dialog, Color(0.13f, 0.14f, 0.2f, 0.97f), true);
    Label(Box("Title", dialog, {0, 1}, {1, 1}, {0, -90}, {-60, 110}), "pub_consent_title", 64, Color::white);
    Label(Box("Body", dialog, {0, 0.5f}, {1, 0.5f}, {0, 30}, {-100, 220}), "pub_consent_body", 40,
          Color(0.85f, 0.86f, 0.9f, 1));
    // Offsets of 180 and -180 with a width of 300 leave a gap of 60 between the buttons.
    m_Accept = MakeButton("Accept", dialog, {0.5f, 0}, {180, 110}, {300, 120}, "pub_consent_accept",
                          Color(0.25f, 0.7f, 0.4f, 1));
    m_Decline = MakeButton("Decline", dialog, {0.5f, 0}, {-180, 110}, {300, 120}, "pub_consent_decline",
                           Color(0.45f, 0.45f, 0.5f, 1));
    m_Accept->onClick.AddListener(this, [this] { Answer(true); });
    m_Decline->onClick.AddListener(this, [this] { Answer(false); });
}

void ConsentDialog::Answer(bool accepted) {
    // The component sits on the dimmer, so deactivating its object below hides the dimmer and the
    // dialog together.
    OfflinePublisher::Get().AnswerConsent(accepted);
    // Gone at once, not at the overlay's next refresh: the tap after the answer reaches the game.
    gameObject()->SetActive(false);
}

}  // namespace game
