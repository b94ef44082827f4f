#pragma once
// ILayoutController: a component that sets rectangle sizes and places during the layout pass
// (layout groups place their children, a ContentSizeFitter sizes its own rectangle). Widths are
// set for the whole tree, parents before children, before any height is asked for. Controllers
// act only while enabled.
namespace engine {

struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Sizes its own rectangle (runs before the other controllers on the same object).
    virtual bool selfController() const { return false; }
};

}  // namespace engine
