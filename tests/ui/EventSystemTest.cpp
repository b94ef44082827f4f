// Pointer routing: the topmost graphic under the pointer gets the events, canvas groups and
// raycast targets let the pointer through, masks clip, presses travel up to a handler, and
// enter / exit, click and drag follow the pointer.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/PointerRecorder.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::PointerRecorder;
using engine::test::UiTestScene;

namespace {
using Log = std::vector<std::string>;

struct RoutingScene : UiTestScene {
    // A full-width panel at the back and a smaller card over its middle: both recorders.
    RoutingScene() {
        panel = Add("panel", nullptr, {0, 0}, {800, 800});
        card = Add("card", nullptr, {0, 0}, {200, 200});
        for (RectTransform* r : {panel, card}) {
            r->gameObject()->AddComponent<Image>();
            r->gameObject()->AddComponent<PointerRecorder>()->log = &log;
        }
    }
    void Tap(Vector2 p) {
        UiInput::Get().Press(p);
        rt.Step(1.0 / 60);
        UiInput::Get().Release();
        rt.Step(1.0 / 60);
    }
    RectTransform* panel;
    RectTransform* card;
    Log log;
};

constexpr Vector2 kCentre{540, 960};
}  // namespace

TEST(EventSystemTest, TopmostGraphicTakesThePointerUnlessGroupsLetItThrough) {
    struct Case {
        const char* name;
        void (*setup)(RoutingScene&);
        Log expected;
    };
    const Log toCard = {"card:enter", "card:down", "card:up", "card:click", "card:exit"};
    const Log toPanel = {"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"};
    const Case cases[] = {
        {"card on top", [](RoutingScene&) {}, toCard},
        {"card not a raycast target",
         [](RoutingScene& s) { s.card->gameObject()->GetComponent<Image>()->raycastTarget = false; },
         toPanel},
        {"card's group passes raycasts",
         [](RoutingScene& s) { s.card->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         toPanel},
        {"a group above passes, the card's own group ignores it",
         [](RoutingScene& s) {
             RectTransform* holder = s.Add("holder", nullptr, {0, 0}, {1080, 1920});
             holder->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.card->SetParent(holder);
             auto* own = s.card->gameObject()->AddComponent<CanvasGroup>();
             own->ignoreParentGroups = true;
         },
         toCard},
        {"a group above passes and the card inherits it",
         [](RoutingScene& s) {
             RectTransform* holder = s.Add("holder", nullptr, {0, 0}, {1080, 1920});
             holder->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.card->SetParent(holder);
             s.card->gameObject()->AddComponent<CanvasGroup>();
         },
         toPanel},
        {"a non-interactable group still takes raycasts",
         [](RoutingScene& s) { s.card->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         toCard},
        {"card outside its mask",
         [](RoutingScene& s) {
             RectTransform* mask = s.Add("mask", nullptr, {300, 0}, {100, 100});
             mask->gameObject()->AddComponent<RectMask2D>();
             s.card->SetParent(mask);
         },
         toPanel},
        {"card moved behind the panel", [](RoutingScene& s) { s.card->SetAsFirstSibling(); }, toPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingScene s;
        c.setup(s);
        s.Tap(kCentre);
        s.rt.Step(1.0 / 60);  // a lifted touch leaves the object it was over
        EXPECT_EQ(s.log, c.expected);
    }
}

TEST(EventSystemTest, PressesTravelUpToTheirHandlerAndHigherCanvasesWin) {
    RoutingScene s;
    // A label without handlers on the card hands its press to the card.
    RectTransform* label = s.Add("label", s.card, {0, 0}, {100, 40});
    label->gameObject()->AddComponent<Image>();
    s.Tap(kCentre);
    EXPECT_EQ(s.log, (Log{"card:enter", "card:down", "card:up", "card:click"}));
    auto hits = EventSystem::current()->RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), label->gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), s.panel->gameObject());

    // A second canvas with a higher sorting order covers the first.
    GameObject* overlay = RectTransform::CreateObject("Overlay");
    auto* top = overlay->AddComponent<Canvas>();
    top->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    top->sortingOrder = 5;
    RectTransform* popup = s.Add("popup", top->rectTransform(), {0, 0}, {50, 50});
    popup->gameObject()->AddComponent<Image>();
    popup->gameObject()->AddComponent<PointerRecorder>()->log = &s.log;
    s.log.clear();
    s.Tap(kCentre);
    EXPECT_EQ(s.log, (Log{"card:exit", "popup:enter", "popup:down", "popup:up", "popup:click"}));
}

TEST(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
    RoutingScene s;
    UiInput::Get().Press(kCentre);
    s.rt.Step(1.0 / 60);
    UiInput::Get().Move(kCentre + Vector2(300, 0));  // onto the panel only
    s.rt.Step(1.0 / 60);
    UiInput::Get().Release();
    s.rt.Step(1.0 / 60);
    // The card dragged along, got its up event on release over the panel, and no click.
    EXPECT_EQ(s.log, (Log{"card:enter", "card:down", "card:begin", "card:drag", "card:exit", "panel:enter",
                          "card:up", "card:end"}));
}

TEST(EventSystemTest, DragBeginsPastTheThresholdAndTakesThePress) {
    RoutingScene s;
    // The panel drags; the card on it only takes presses and clicks.
    s.card->SetParent(s.panel);
    s.card->gameObject()->GetComponent<PointerRecorder>()->SetEnabled(false);
    struct PressOnly : ComponentT<PressOnly>, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        Log* log;
        void OnPointerDown(PointerEventData&) override { log->push_back("card:down"); }
        void OnPointerUp(PointerEventData&) override { log->push_back("card:up"); }
        void OnPointerClick(PointerEventData&) override { log->push_back("card:click"); }
    };
    s.card->gameObject()->AddComponent<PressOnly>()->log = &s.log;
    auto& input = UiInput::Get();
    input.Press(kCentre);
    s.rt.Step(1.0 / 60);
    input.Move(kCentre + Vector2(0, 6));  // inside the threshold: no drag yet
    s.rt.Step(1.0 / 60);
    input.Move(kCentre + Vector2(0, 30));
    s.rt.Step(1.0 / 60);
    input.Move(kCentre + Vector2(0, 50));
    s.rt.Step(1.0 / 60);
    EXPECT_EQ(EventSystem::current()->pointerData().delta, Vector2(0, 20));
    input.Release();
    s.rt.Step(1.0 / 60);
    EXPECT_EQ(s.log, (Log{"panel:enter", "card:down", "panel:begin", "card:up", "panel:drag", "panel:drag",
                          "panel:end"}));
}
