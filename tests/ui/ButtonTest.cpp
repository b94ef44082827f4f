// Buttons: clicks through the pointer running the authored click list and then the listeners,
// interactable state from the button and its canvas groups, and the pressed look on the target
// graphic.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {
struct ButtonScene : UiTestScene {
    ButtonScene() {
        holder = Add("holder", nullptr, {0, 0}, {600, 600});
        RectTransform* r = Add("button", holder, {0, 0}, {300, 120});
        image = r->gameObject()->AddComponent<Image>();
        button = r->gameObject()->AddComponent<Button>();
        button->colors.fadeDuration = 0.0f;
        sub = button->onClick.AddListener([this] { calls.push_back("onClick"); });
    }
    void Tap(Vector2 p = {540, 960}) {
        UiInput::Get().Press(p);
        rt.Step(1.0 / 60);
        UiInput::Get().Release();
        rt.Step(1.0 / 60);
    }
    RectTransform* holder;
    Image* image;
    Button* button;
    std::vector<std::string> calls;
    Subscription sub;
};
}  // namespace

TEST(ButtonTest, ClicksOnlyWhileInteractable) {
    struct Case {
        const char* name;
        void (*setup)(ButtonScene&);
        size_t calls;
    };
    const Case cases[] = {
        {"plain", [](ButtonScene&) {}, 1},
        {"not interactable", [](ButtonScene& s) { s.button->SetInteractable(false); }, 0},
        {"group above not interactable",
         [](ButtonScene& s) { s.holder->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         0},
        {"own group ignores the one above",
         [](ButtonScene& s) {
             s.holder->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
             s.button->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         1},
        {"button disabled", [](ButtonScene& s) { s.button->SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        c.setup(s);
        s.Tap();
        EXPECT_EQ(s.calls.size(), c.calls);
    }
}

TEST(ButtonTest, TintShowsPressedHighlightedAndDisabled) {
    ButtonScene s;
    s.image->SetColor(Color(1, 0, 0, 1));
    auto& input = UiInput::Get();
    input.Press({540, 960});
    s.rt.Step(1.0 / 60);
    EXPECT_EQ(s.button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(s.image->tint(), s.button->colors.pressedColor);
    EXPECT_EQ(s.image->color(), Color(1, 0, 0, 1));  // the authored colour is left alone

    input.Release();  // the finger is over the button in the frame it lifts
    s.rt.Step(1.0 / 60);
    EXPECT_EQ(s.image->tint(), s.button->colors.highlightedColor);
    s.rt.Step(1.0 / 60);  // and gone after it
    EXPECT_EQ(s.image->tint(), s.button->colors.normalColor);

    // A canvas group switched in code shows on the next LateUpdate.
    auto* group = s.holder->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    s.rt.Step(1.0 / 60);
    EXPECT_EQ(s.image->tint(), s.button->colors.disabledColor);

    // The fade takes its duration in unscaled time.
    group->interactable = true;
    s.button->colors.fadeDuration = 0.1f;
    s.rt.Step(1.0 / 60);
    s.rt.timeState().timeScale = 0.0;
    s.rt.Step(0.05);
    Color half = Color::Lerp(s.button->colors.disabledColor, s.button->colors.normalColor, 0.5f);
    Color tint = s.image->tint();
    EXPECT_NEAR(tint.a, half.a, 1e-4f);
    EXPECT_NEAR(tint.r, half.r, 1e-4f);
}

TEST(ButtonTest, AuthoredClickListRunsInOrder) {
    Runtime rt;
    Assets::SetRoot(std::string(KNIFE_SOURCE_DIR) + "/tests/ui/data");
    UiInput::Get().SetScreenSize({1080, 1920});
    GameObject* panel = Instantiate(Assets::Load<Template>("ui/ClickPanel"));
    ASSERT_NE(panel, nullptr);
    auto* button = panel->transform()->Find("Play")->GetComponent<Button>();
    auto* label = panel->transform()->Find("Play/Label")->GetComponent<Text>();
    auto* gauge = panel->transform()->Find("Gauge")->GetComponent<Image>();
    GameObject* hint = panel->transform()->Find("Hint")->gameObject();
    std::vector<std::string> seen;
    Subscription listener = button->onClick.AddListener([&] { seen.push_back(label->text()); });
    EXPECT_EQ(gauge->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.9f);
    EXPECT_EQ(gauge->sprite->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(gauge->sprite->texture()->width(), 128);

    for (int tap = 0; tap < 2; ++tap) {
        UiInput::Get().Press({540, 760});
        rt.Step(1.0 / 60);
        UiInput::Get().Release();
        rt.Step(1.0 / 60);
    }
    // The entries ran before the listener, and the button then switched itself off.
    EXPECT_EQ(seen, std::vector<std::string>{"Go!"});
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.25f);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(hint->activeSelf());

    // A drawn sprite that does not parse names its file and field.
    LogCapture log;
    EXPECT_EQ(Assets::Load<Sprite>("ui/bad"), nullptr);
    EXPECT_TRUE(log.Contains(
        "assets/ui/bad.json: /shape: expected RoundedRect, Circle, Ring or Icon, got \"Hexagon\""));
    Assets::ClearCache();
    Assets::SetRoot("");
}
