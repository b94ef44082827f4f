/*
 * Builds a small canvas tree in code and returns raw pointers to the pieces a caller may want to
 * drive. Build creates each object through Child, which places it, and then adds its image, text
 * or button. After that the demo runs by itself: GaugeSpinner advances the gauge in Update, and a
 * click listener rewrites the button's label.
 */
#include "engine/ui/UiDemoPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteFactory.h"

namespace engine {

namespace {
// Keeps the gauge turning so the demo moves.
class GaugeSpinner : public ComponentT<GaugeSpinner> {
public:
    // Set by Build after the component is added; until then Update does nothing.
    Image* gauge = nullptr;
    float perSecond = 0.25f;
    void Update() override {
        if (!gauge || perSecond == 0.0f) return;
        float next = gauge->fillAmount() + perSecond * Time::deltaTime();
        // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the speed stays even:
        // 0.995 plus a step of 0.01 wraps to 0.005.
        gauge->SetFillAmount(next > 1.0f ? next - 1.0f : next);
    }
};

// Both anchors get the same point, so the rectangle does not stretch with its parent and size is
// its full size. The position is an offset from that point: the title, anchored at the parent's
// top, uses a negative y, and the button, anchored at the bottom, a positive one. The cast relies
// on CreateObject giving the object a RectTransform.
RectTransform* Child(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(RectTransform::CreateObject(name, parent)->transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* AddLabel(RectTransform* rt, const std::string& text, float size, Color color) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    t->SetColor(color);
    return t;
}
}  // namespace

UiDemoPanel UiDemoPanel::Build(float gaugeFill, float fillPerSecond) {
    UiDemoPanel demo;
    GameObject* root = RectTransform::CreateObject("Demo Canvas");
    demo.canvas = root->AddComponent<Canvas>();
    demo.canvas->sortingOrder = 10;
    Transform* top = root->transform();

    RectTransform* panel = Child("Panel", top, {0.5f, 0.5f}, {0, -380}, {860, 900});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    // The bitmap is much smaller than the 860 by 900 panel. Its 48-pixel border keeps the corners
    // round while Sliced stretches the 32 pixels between them.
    panelImage->sprite = SpriteFactory::RoundedRect(128, 128, 48);
    panelImage->type = Image::Type::Sliced;
    panelImage->SetColor(Color(0.11f, 0.13f, 0.2f, 0.86f));

    AddLabel(Child("Title", panel, {0.5f, 1}, {0, -90}, {780, 120}),
             "<b>Drawknife</b> <color=#FFC83D>UI</color>", 84, Color::white);

    RectTransform* ring = Child("Gauge Back", panel, {0.5f, 0.5f}, {0, 60}, {360, 360});
    auto* back = ring->gameObject()->AddComponent<Image>();
    back->sprite = SpriteFactory::Circle(256);
    back->SetColor(Color(1, 1, 1, 0.12f));
    // A child of the backing disc with the same size and centre, so the ring lies along the disc's
    // rim.
    RectTransform* fill = Child("Gauge", ring, {0.5f, 0.5f}, {0, 0}, {360, 360});
    demo.gauge = fill->gameObject()->AddComponent<Image>();
    demo.gauge->sprite = SpriteFactory::Ring(256, 40);
    demo.gauge->type = Image::Type::Filled;
    demo.gauge->fillMethod = Image::FillMethod::Radial360;
    demo.gauge->fillOrigin = 2;
    demo.gauge->SetFillAmount(gaugeFill);
    demo.gauge->SetColor(Color(0.36f, 0.85f, 0.55f, 1));
    auto* spinner = fill->gameObject()->AddComponent<GaugeSpinner>();
    spinner->gauge = demo.gauge;
    spinner->perSecond = fillPerSecond;

    RectTransform* buttonRect = Child("Button", panel, {0.5f, 0}, {0, 140}, {520, 150});
    auto* buttonImage = buttonRect->gameObject()->AddComponent<Image>();
    buttonImage->sprite = SpriteFactory::RoundedRect(96, 96, 40);
    buttonImage->type = Image::Type::Sliced;
    buttonImage->SetColor(Color(1.0f, 0.55f, 0.2f, 1));
    demo.button = buttonRect->gameObject()->AddComponent<Button>();
    RectTransform* labelRect = Child("Label", buttonRect, {0.5f, 0.5f}, {0, 0}, {500, 140});
    demo.label = AddLabel(labelRect, "Tap me", 64, Color::white);
    demo.label->SetOutline(0.06f, Color(0.4f, 0.15f, 0, 1));
    // The listener outlives this function, so it captures a copy of the pointer and not the local
    // demo.
    Text* label = demo.label;
    // Shared ownership keeps the counter alive as long as the listener, and copies of the listener
    // count together.
    auto clicks = std::make_shared<int>(0);
    demo.button->onClick.AddListener(demo.button, [label, clicks] {
        ++*clicks;
        // The first click reads "Clicked 1 time", the second "Clicked 2 times".
        label->SetText("Clicked " + NumberFormat::General(*clicks) + (*clicks == 1 ? " time" : " times"));
    });
    return demo;
}

// Transforms the middle of the rectangle, not the object's origin, since the two differ when the
// pivot is off centre. The result serves as pixels because the canvas is an overlay. Without a
// button it returns zero.
Vector2 UiDemoPanel::ButtonCentre() const {
    if (!button) return Vector2::zero;
    auto* rt = static_cast<RectTransform*>(button->transform());
    Vector3 c = rt->TransformPoint(Vector3(rt->rect().center().x, rt->rect().center().y, 0));
    return Vector2(c.x, c.y);
}

}  // namespace engine
