#pragma once
// A runtime with a screen of a given size and one overlay canvas, for the interface tests.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine::test {

struct UiTestScene {
    explicit UiTestScene(Vector2 screen = {1080, 1920}, float scale = 1.0f) {
        UiInput::Get().SetScreenSize(screen);
        GameObject* go = RectTransform::CreateObject("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        canvas->constantScaleFactor = scale;
        canvas->ApplyScreen(screen);
    }
    RectTransform* root() const { return canvas->rectTransform(); }
    // A child rectangle: point anchors at the parent's centre unless given.
    RectTransform* Add(const std::string& name, RectTransform* parent, Vector2 anchoredPosition, Vector2 size,
                       Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
                       Vector2 pivot = {0.5f, 0.5f}) {
        auto* rt = static_cast<RectTransform*>(
            RectTransform::CreateObject(name, parent ? parent : root())->transform());
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    Runtime rt;
    Canvas* canvas = nullptr;
};

}  // namespace engine::test
