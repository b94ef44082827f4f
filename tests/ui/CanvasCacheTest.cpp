// What a canvas keeps between frames: a still canvas keeps its draw list, every kind of change
// shows in the list exactly as a build from scratch would give it (and leaves the other graphics'
// meshes alone), nothing is built where nothing draws, and the renderer's batch follows every
// change, whether the list was patched in place or made again from the change on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/BitmapTextures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

// A square that counts how often its mesh is asked for; its key is its size.
class CountingSquare : public ComponentT<CountingSquare, Graphic> {
public:
    int populated = 0;
    int keyed = 0;
    void PopulateMesh(UiMesh& mesh) override {
        ++populated;
        Rect r = rectTransform()->rect();
        UiMesh::AddQuad(mesh.PartFor({}), r.min(), r.max(), {0, 0}, {1, 1}, Color32(color()));
    }
    uint64_t MeshKey() override {
        ++keyed;
        return KeyBuilder().Add(rectTransform()->rect()).Add(color_).value();
    }
};

// The draw list as plain values, to compare two builds.
struct ListCopy {
    std::vector<std::array<float, 4>> vertices;  // x, y, u, v
    std::vector<uint32_t> colours;
    std::vector<uint32_t> indices;
    std::vector<std::array<uint64_t, 4>> commands;  // bitmap, first, count, clipped
    bool operator==(const ListCopy&) const = default;
};
ListCopy Copy(const UiDrawList& list) {
    ListCopy c;
    for (const UiVertex& v : list.vertices()) {
        c.vertices.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y});
        c.colours.push_back(uint32_t(v.color.r) | uint32_t(v.color.g) << 8 | uint32_t(v.color.b) << 16 |
                            uint32_t(v.color.a) << 24);
    }
    c.indices = list.indices();
    for (const UiDrawCommand& cmd : list.commands())
        c.commands.push_back({reinterpret_cast<uint64_t>(cmd.texture.bitmap), cmd.firstIndex, cmd.indexCount,
                              cmd.clipped ? 1u : 0u});
    return c;
}

// A small screen: a panel, a faded group holding a gauge and a label, a masked strip with a
// raw image, and the counting square last.
struct Screen {
    UiTestScene scene;
    Image* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* gauge = nullptr;
    Text* label = nullptr;
    RectTransform* strip = nullptr;
    RawImage* raw = nullptr;
    CountingSquare* square = nullptr;

    Screen() {
        panel = scene.Add("Panel", nullptr, {0, 0}, {600, 400})->gameObject()->AddComponent<Image>();
        RectTransform* box = scene.Add("Group", nullptr, {0, 300}, {400, 200});
        group = box->gameObject()->AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        gauge = scene.Add("Gauge", box, {-100, 0}, {100, 100})->gameObject()->AddComponent<Image>();
        gauge->type = Image::Type::Filled;
        gauge->SetFillAmount(0.5f);
        label = scene.Add("Label", box, {100, 0}, {200, 60})->gameObject()->AddComponent<Text>();
        label->SetText("Level 12");
        label->SetFontSize(32);
        strip = scene.Add("Strip", nullptr, {0, -300}, {200, 50});
        strip->gameObject()->AddComponent<RectMask2D>();
        raw = scene.Add("Raw", strip, {50, 0}, {200, 100})->gameObject()->AddComponent<RawImage>();
        square =
            scene.Add("Square", nullptr, {300, 500}, {50, 50})->gameObject()->AddComponent<CountingSquare>();
    }
    void Frame() { scene.rt.Step(1.0 / 60); }
};

}  // namespace

TEST(CanvasCacheTest, EveryChangeShowsAsABuildFromScratchWould) {
    Screen s;
    s.Frame();
    const UiDrawList& list = s.scene.canvas->drawList();
    EXPECT_FALSE(list.empty());
    const uint64_t version = s.scene.canvas->drawListVersion();
    s.Frame();
    s.scene.canvas->drawList();
    EXPECT_EQ(s.scene.canvas->drawListVersion(), version) << "a still canvas keeps its list";

    struct Edit {
        const char* name;
        std::function<void()> apply;
        bool squareRebuilt;
    } const edits[] = {
        {"fill amount", [&] { s.gauge->SetFillAmount(0.8f); }, false},
        {"image type, a plain field", [&] { s.gauge->type = Image::Type::Simple; }, false},
        {"group alpha, a plain field", [&] { s.group->alpha = 0.25f; }, false},
        {"group hidden", [&] { s.group->alpha = 0.0f; }, false},
        {"group shown", [&] { s.group->alpha = 1.0f; }, false},
        {"text of the same length", [&] { s.label->SetText("Level 13"); }, false},
        {"longer text", [&] { s.label->SetText("Level 1300"); }, false},
        {"colour", [&] { s.panel->SetColor(Color(1, 0, 0, 1)); }, false},
        {"tint", [&] { s.panel->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.0f); }, false},
        {"size",
         [&] {
             s.panel->rectTransform()->SetSizeDelta({500, 300});
         },
         false},
        {"position",
         [&] {
             s.panel->rectTransform()->SetAnchoredPosition({20, 10});
         },
         false},
        {"mask moved",
         [&] {
             s.strip->SetAnchoredPosition({10, -300});
         },
         false},
        {"mask off", [&] { s.strip->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false); }, false},
        {"drawing order", [&] { s.panel->transform()->SetAsLastSibling(); }, false},
        {"object hidden", [&] { s.gauge->gameObject()->SetActive(false); }, false},
        {"graphic added",
         [&] {
             s.scene.Add("New", nullptr, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
         },
         false},
        {"the square itself",
         [&] {
             s.square->rectTransform()->SetSizeDelta({60, 60});
         },
         true},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const uint64_t before = s.scene.canvas->drawListVersion();
        const int populated = s.square->populated;
        e.apply();
        s.Frame();
        const ListCopy kept = Copy(s.scene.canvas->drawList());
        EXPECT_NE(s.scene.canvas->drawListVersion(), before);
        EXPECT_EQ(s.square->populated, populated + (e.squareRebuilt ? 1 : 0))
            << "meshes of unchanged graphics are kept";
        s.scene.canvas->ForgetCachedGeometry();
        EXPECT_EQ(kept, Copy(s.scene.canvas->drawList()));
    }
}

TEST(CanvasCacheTest, NothingIsBuiltWhereNothingDraws) {
    Screen s;
    RenderSystem::Get().drawing = false;  // a headless run
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_EQ(s.square->keyed, 0);
    EXPECT_EQ(s.square->populated, 0);
    // Events still find the graphics without a draw list.
    EXPECT_FALSE(s.scene.canvas->CollectGraphics().empty());

    RenderSystem::Get().drawing = true;
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_EQ(s.square->populated, 1) << "built once, then kept";
    EXPECT_EQ(s.square->keyed, 5) << "asked for its key once a frame";
}

namespace {
// Keeps a copy of every overlay list the renderer is given.
class RecordingBackend : public NullBackend {
public:
    std::vector<DrawList2D> overlays;
    void BeginFrame(int w, int h, const FrameLighting& l) override {
        overlays.clear();
        NullBackend::BeginFrame(w, h, l);
    }
    void DrawOverlay(const DrawList2D& list, int w, int h) override {
        overlays.push_back(list);
        NullBackend::DrawOverlay(list, w, h);
    }
};

bool SameBatch(const DrawList2D& a, const DrawList2D& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (a.vertices[i].position != b.vertices[i].position || a.vertices[i].uv != b.vertices[i].uv ||
            a.vertices[i].color != b.vertices[i].color)
            return false;
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (a.commands[i].texture != b.commands[i].texture ||
            a.commands[i].firstIndex != b.commands[i].firstIndex ||
            a.commands[i].indexCount != b.commands[i].indexCount || a.commands[i].clip != b.commands[i].clip)
            return false;
    return true;
}
}  // namespace

TEST(CanvasCacheTest, TheRenderersBatchFollowsEveryChange) {
    Screen s;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* recorder = backend.get();
    RenderSystem::Get().SetBackend(std::move(backend));
    const std::function<void()> edits[] = {
        [] {},                                           // nothing: last frame's batch
        [&] { s.label->SetText("Level 13"); },           // same shape: patched in place
        [&] { s.gauge->SetFillAmount(0.9f); },           // same shape
        [&] { s.label->SetText("Level 13, again"); },    // longer: made again from the label on
        [&] { s.panel->SetColor(Color(0, 1, 0, 1)); },   // the first graphic, in place
        [&] { s.raw->gameObject()->SetActive(false); },  // the structure: made whole
        [] {},
    };
    int step = 0;
    for (const auto& edit : edits) {
        SCOPED_TRACE("step " + std::to_string(step++));
        edit();
        s.Frame();
        ASSERT_EQ(recorder->overlays.size(), 1u);
        EXPECT_TRUE(SameBatch(recorder->overlays[0],
                              UiSystem::ToBatch(s.scene.canvas->drawList(), BitmapTextures::Get())));
    }
}
