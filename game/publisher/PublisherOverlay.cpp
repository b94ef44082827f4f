/*
 * Builds the layer's banner, promotion, consent dialog and offline notice on one canvas, and shows
 * or hides them from the state in OfflinePublisher. Create makes the root object and builds the
 * panels once; after that each Update fits the canvas to the screen and copies the layer's flags
 * to the panels. Control runs one way here: the overlay reads the flags and does not change them.
 */
#include "game/publisher/PublisherOverlay.h"

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/DisconnectionKey.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PanelWidgets.h"

namespace game {

using namespace widgets;

PublisherOverlay* PublisherOverlay::Create() {
    // An overlay that already exists is returned as it is. Since the root survives scene loads, a
    // second one would stack a duplicate set of panels and a second F8 reader that undoes the
    // first.
    if (auto existing = Runtime::Current().FindObjectsOfType<PublisherOverlay>(true); !existing.empty())
        return existing.front();
    GameObject* root = RectTransform::CreateObject("Publisher Overlay");
    root->AddComponent<Canvas>()->sortingOrder = 100;
    DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<PublisherOverlay>();
    root->AddComponent<DisconnectionKey>();
    overlay->Build();
    return overlay;
}

void PublisherOverlay::Build() {
    Transform* top = transform();

    RectTransform* banner = Box("Banner", top, {0, 0}, {1, 0}, {0, 70}, {0, 140});
    Fill(banner, Color(0.08f, 0.08f, 0.1f, 0.92f));
    Label(Box("Label", banner, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "pub_banner_label", 40,
          Color(0.8f, 0.8f, 0.85f, 1));
    m_Banner = banner->gameObject();

    RectTransform* promo = Box("Cross Promotion", top, {0, 1}, {1, 1}, {0, -230}, {-80, 170});
    Fill(promo, Color(1, 1, 1, 0.18f), true);
    Label(Box("Label", promo, {0, 0}, {0.4f, 1}, {0, 0}, {0, 0}), "pub_crosspromo_label", 44, Color::white);
    const Color tiles[] = {Color(0.95f, 0.55f, 0.2f, 1), Color(0.35f, 0.7f, 0.95f, 1),
                           Color(0.5f, 0.85f, 0.45f, 1)};
    for (int i = 0; i < 3; ++i) {
        // The tiles are centred 60, 210 and 360 units right of the strip's middle; at 130 wide,
        // that leaves gaps of 20.
        RectTransform* tile =
            Box("Game", promo, {0.5f, 0.5f}, {0.5f, 0.5f}, {60.0f + 150.0f * i, 0}, {130, 130});
        Fill(tile, tiles[i], true);
    }
    m_CrossPromo = promo->gameObject();

    m_Consent = ConsentDialog::Create(top);

    RectTransform* offline = Box("Offline", top, {0.5f, 1}, {0.5f, 1}, {0, -80}, {600, 110});
    Fill(offline, Color(0.75f, 0.2f, 0.2f, 0.95f), true);
    Label(Box("Label", offline, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "pub_offline_notice", 48, Color::white);
    m_Offline = offline->gameObject();

    // Applies the layer's state at once, so the panels do not stay visible until the first Update.
    Refresh();
}

void PublisherOverlay::Update() {
    FitToScreen();
    Refresh();
}

void PublisherOverlay::FitToScreen() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    // The panels are laid out on a portrait reference screen; they scale by whichever side of
    // the screen is shorter relative to it, so a landscape window shows all of them at a size
    // that fits (matching the width there would make them three times too tall).
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 ref = canvas->referenceResolution;
    // A zero size would make the ratios below meaningless, so the previous match is kept.
    if (w <= 0.0f || h <= 0.0f || ref.x <= 0.0f || ref.y <= 0.0f) return;
    // 1 matches the height and 0 the width. Against a 1080 x 1920 reference, a 1920 x 1080 window
    // gives 1.78 against 0.56 and matches the height; a 1080 x 2400 screen gives 1 against 1.25
    // and matches the width.
    canvas->matchWidthOrHeight = w / ref.x > h / ref.y ? 1.0f : 0.0f;
}

void PublisherOverlay::Refresh() {
    const OfflinePublisher& layer = OfflinePublisher::Get();
    auto show = [](GameObject* object, bool on) {
        if (object && object->activeSelf() != on) object->SetActive(on);
    };
    show(m_Banner, layer.bannerShown);
    // The promotion gives way to the consent dialog, but its request flag is left alone, so it
    // comes back when the dialog closes.
    show(m_CrossPromo, layer.crossPromoShown && !layer.consentDialogOpen);
    show(consent(), layer.consentDialogOpen);
    show(m_Offline, layer.connectionLost());
}

}  // namespace game
