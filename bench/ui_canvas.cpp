// The interface's after-update pass (layout, draw lists, the renderer's batches) on the game's
// own title screen, booted as a player sees it (consent answered, the start section arrived),
// with a renderer that draws (the null backend), in one run:
//   BM_TitleStatic        nothing changed since the last frame
//   BM_TitleFullRebuild   every canvas made from scratch each time (what every frame cost before
//                         canvases kept their work)
//   BM_TitleOneText       one of the screen's texts changes every other frame, the rest is still
//   BM_LoneText           that same text alone on a canvas, changing every other frame
// For those two, the counter added_us is what a change adds to a still frame (the changing frame
// minus the still one after it, the median pair): on the title screen, and alone (the text's own
// cost). Nothing but the text is redone either way; the goal for their ratio allows a quarter over
// 1 because the same layout runs somewhat slower among the title's hundred other graphics (colder
// caches between two changes): measured 1.02 to 1.10.
// Time does not advance between iterations, so the title's animations stand still.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameBoot.h"

using namespace engine;

namespace {

struct Title {
    std::string saves;
    std::unique_ptr<Runtime> rt;
    Text* text = nullptr;  // the text that changes
    std::vector<Canvas*> canvases;
    int graphics = 0;

    Title() {
        saves = (std::filesystem::temp_directory_path() / ("knife-bench-ui-" + std::to_string(::getpid())))
                    .string();
        std::filesystem::remove_all(saves);
        rt = std::make_unique<Runtime>();
        UiInput::Get().SetScreenSize({540, 960});
        game::BootOptions boot;
        boot.saveDirectory = saves;
        boot.consent = game::BootOptions::Consent::Yes;
        game::BootGame(boot);
        game::StartGame();
        rt->Run(300);  // loading, the game scene, the start section flown in
        canvases = UiSystem::Get().RootCanvases();
        for (Canvas* c : canvases)
            for (const Canvas::GraphicEntry& e : c->CollectGraphics()) {
                ++graphics;
                if (!text)
                    if (auto* t = dynamic_cast<Text*>(e.graphic); t && !t->text().empty() && e.alpha > 0)
                        text = t;
            }
        Pass();
    }
    ~Title() {
        rt.reset();
        std::filesystem::remove_all(saves);
    }
    static void Pass() {
        UiSystem::Get().RunLateUpdate();
        RenderSystem::Get().ClearOverlays();
    }
};

std::unique_ptr<Title> gTitle;  // booted on first use, ended before main returns
Title& TheTitle() {
    if (!gTitle) gTitle = std::make_unique<Title>();
    return *gTitle;
}

void BM_TitleStatic(benchmark::State& state) {
    Title& t = TheTitle();
    for (auto _ : state)
        Title::Pass();
    state.counters["graphics"] = t.graphics;
}
BENCHMARK(BM_TitleStatic)->Unit(benchmark::kMicrosecond);

void BM_TitleFullRebuild(benchmark::State& state) {
    Title& t = TheTitle();
    for (auto _ : state) {
        for (Canvas* c : t.canvases)
            c->ForgetCachedGeometry();
        Title::Pass();
    }
}
BENCHMARK(BM_TitleFullRebuild)->Unit(benchmark::kMicrosecond);

// A changing frame and a still one in turn, each timed: what the change adds is their difference,
// measured within each pair so the machine's drift cancels.
struct PairedFrames {
    std::vector<double> added;  // seconds, one a pair
    template <class F>
    void Frame(F&& change) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        change();
        Title::Pass();
        const auto t1 = Clock::now();
        Title::Pass();
        const auto t2 = Clock::now();
        added.push_back(std::chrono::duration<double>((t1 - t0) - (t2 - t1)).count());
    }
    // The median pair: a frame the machine interrupted does not move it.
    void Report(benchmark::State& state) {
        if (added.empty()) return;
        std::nth_element(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(added.size() / 2),
                         added.end());
        state.counters["added_us"] = added[added.size() / 2] * 1e6;
    }
};

// Two strings of the same length, alternating.
const char* const kTexts[2] = {"Level 12", "Level 13"};

void BM_TitleOneText(benchmark::State& state) {
    Title& t = TheTitle();
    if (!t.text) {
        state.SkipWithError("no text on the title screen");
        return;
    }
    const std::string original = t.text->text();
    PairedFrames paired;
    int frame = 0;
    for (auto _ : state)
        paired.Frame([&] { t.text->SetText(kTexts[frame++ & 1]); });
    paired.Report(state);
    t.text->SetText(original);
    Title::Pass();
}
BENCHMARK(BM_TitleOneText)->Unit(benchmark::kMicrosecond);

void BM_LoneText(benchmark::State& state) {
    Title& t = TheTitle();
    if (!t.text) {
        state.SkipWithError("no text on the title screen");
        return;
    }
    // The same text's settings and rectangle, on a canvas of its own in a runtime of its own.
    const Text& like = *t.text;
    const Vector2 size = like.rectTransform()->rect().size();
    const float scale = like.transform()->lossyScale().y;
    {
        Runtime rt;
        UiInput::Get().SetScreenSize({540, 960});
        GameObject* root = RectTransform::CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        canvas->constantScaleFactor = scale;
        GameObject* go = RectTransform::CreateObject("Text", root->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
        auto* text = go->AddComponent<Text>();
        text->SetFont(like.font());
        text->SetFontSize(like.fontSize());
        text->SetAlignment(like.horizontalAlignment(), like.verticalAlignment());
        text->SetOutline(like.outlineWidth(), like.outlineColor());
        text->SetBoldFont(like.boldFont());
        text->SetWrapping(like.wrapping());
        text->SetLineSpacing(like.lineSpacing());
        text->SetRichText(like.richText());
        text->SetMargin(like.margin());
        text->SetSpriteAsset(like.spriteAsset());
        text->SetColor(like.color());
        Title::Pass();
        PairedFrames paired;
        int frame = 0;
        for (auto _ : state)
            paired.Frame([&] { text->SetText(kTexts[frame++ & 1]); });
        paired.Report(state);
    }
}
BENCHMARK(BM_LoneText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.Ratio("static title screen / full rebuild of its interface", "BM_TitleStatic", "BM_TitleFullRebuild",
            false, 0.10);
    const double onTitle = s.Counter("BM_TitleOneText", "added_us");
    const double alone = s.Counter("BM_LoneText", "added_us");
    if (onTitle > 0 && alone > 0)
        bench::Summary::PrintRatio("one changing text: what it adds to the still title / its own cost",
                                   onTitle / alone, false, 1.25);
    s.Figure("static title screen, interface pass", "BM_TitleStatic", 1e6, "us");
    s.Figure("full rebuild of the title screen's interface", "BM_TitleFullRebuild", 1e6, "us");
    if (onTitle > 0)
        bench::Summary::PrintFigure("what one changing text adds to the still title", onTitle, "us");
    if (alone > 0) bench::Summary::PrintFigure("what the same text adds changing alone", alone, "us");
    gTitle.reset();
    return 0;
}
