#pragma once
// Selectable: base of interactive controls. Tracks whether the pointer is over it and pressing
// it, and shows that on its target graphic by fading the graphic's tint (ColorTint):
// disabled when not interactable, else pressed while pressed with the pointer inside,
// highlighted while hovered, normal otherwise. The authored graphic colour stays untouched.
//
// Interactable means: `interactable` set and every canvas group above allows interaction
// (see CanvasGroup.h). The state is re-evaluated when the pointer events come and in LateUpdate
// (so a canvas group switched in code shows at once).
//
// Pointer handlers are virtual: a subclass adding its own press look calls the base first.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, unscaled

    template <class V>
    void Fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

class Selectable : public ComponentT<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("transition", transition);
        v("colors", colors);
        v("targetGraphic", targetGraphic);
    }

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Defaults to the graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { EvaluateState(false); }

protected:
    void EvaluateState(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
    bool shown_ = false;
};

KNIFE_ENUM_NAMES(Selectable::Transition, None, ColorTint);

}  // namespace engine
