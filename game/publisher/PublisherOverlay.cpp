#include "game/publisher/PublisherOverlay.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "game/publisher/Localization.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PlaneModeController.h"

namespace game {

namespace {
Ref<PublisherOverlay> g_overlay;

RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 position, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(RectTransform::CreateObject(name, parent)->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* Fill(RectTransform* rt, Color color, bool rounded = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    if (rounded) {
        image->sprite = SpriteFactory::RoundedRect(96, 96, 36);
        image->type = Image::Type::Sliced;
    }
    image->SetColor(color);
    return image;
}

Text* Label(RectTransform* rt, const std::string& key, float size, Color color) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText(Localization::instance->GetTranslation(key));
    text->SetFontSize(size);
    text->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    text->SetColor(color);
    return text;
}

Button* MakeButton(const char* name, Transform* parent, Vector2 position, const std::string& key,
                   Color color) {
    RectTransform* rt = Box(name, parent, {0.5f, 0}, {0.5f, 0}, position, {300, 120});
    Fill(rt, color, true);
    auto* button = rt->gameObject()->AddComponent<Button>();
    Label(Box("Label", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0}), key, 48, Color::white);
    return button;
}
}  // namespace

PublisherOverlay* PublisherOverlay::Create() {
    if (g_overlay) return g_overlay.get();
    GameObject* root = RectTransform::CreateObject("Publisher Overlay");
    root->AddComponent<Canvas>()->sortingOrder = 100;
    DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<PublisherOverlay>();
    overlay->Build();
    g_overlay = overlay;
    return overlay;
}

bool PublisherOverlay::IsModalOpen() {
    return Runtime::HasCurrent() && OfflinePublisher::Get().consentDialogOpen;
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
        RectTransform* tile =
            Box("Game", promo, {0.5f, 0.5f}, {0.5f, 0.5f}, {60.0f + 150.0f * i, 0}, {130, 130});
        Fill(tile, tiles[i], true);
    }
    m_CrossPromo = promo->gameObject();

    RectTransform* consent = Box("Consent", top, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(consent, Color(0, 0, 0, 0.55f));  // takes every tap while the dialog is up
    RectTransform* dialog = Box("Dialog", consent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 620});
    Fill(dialog, Color(0.13f, 0.14f, 0.2f, 0.97f), true);
    Label(Box("Title", dialog, {0, 1}, {1, 1}, {0, -90}, {-60, 110}), "pub_consent_title", 64, Color::white);
    Text* body = Label(Box("Body", dialog, {0, 0.5f}, {1, 0.5f}, {0, 30}, {-100, 220}), "pub_consent_body",
                       40, Color(0.85f, 0.86f, 0.9f, 1));
    body->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    m_Accept = MakeButton("Accept", dialog, {180, 110}, "pub_consent_accept", Color(0.25f, 0.7f, 0.4f, 1));
    m_Decline =
        MakeButton("Decline", dialog, {-180, 110}, "pub_consent_decline", Color(0.45f, 0.45f, 0.5f, 1));
    // The dialog goes at once, so the tap after the answer already reaches the game.
    m_Accept->onClick.AddListener(this, [this] {
        OfflinePublisher::Get().AnswerConsent(true);
        Refresh();
    });
    m_Decline->onClick.AddListener(this, [this] {
        OfflinePublisher::Get().AnswerConsent(false);
        Refresh();
    });
    m_Consent = consent->gameObject();

    RectTransform* offline = Box("Offline", top, {0.5f, 1}, {0.5f, 1}, {0, -80}, {600, 110});
    Fill(offline, Color(0.75f, 0.2f, 0.2f, 0.95f), true);
    Label(Box("Label", offline, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "pub_offline_notice", 48, Color::white);
    m_Offline = offline->gameObject();

    Refresh();
}

void PublisherOverlay::Update() {
    if (Input::GetKeyDown(Key::F8)) Tamsor::Distribution::PlaneModeController::ToggleSimulatedDisconnection();
    Refresh();
}

void PublisherOverlay::Refresh() {
    const OfflinePublisher& layer = OfflinePublisher::Get();
    auto show = [](const Ref<GameObject>& object, bool on) {
        if (object && object->activeSelf() != on) object->SetActive(on);
    };
    show(m_Banner, layer.bannerShown);
    show(m_CrossPromo, layer.crossPromoShown && !layer.consentDialogOpen);
    show(m_Consent, layer.consentDialogOpen);
    show(m_Offline, layer.connectionLost());
}

}  // namespace game
