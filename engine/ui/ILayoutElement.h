#pragma once
// ILayoutElement: a component that tells layout groups and size fitters how big its object
// wants to be. Values in canvas units; a negative value means "no opinion" (another element on
// the object, or the default 0, decides). Among the elements of one object the highest
// layoutPriority with an opinion wins; equal priorities take the largest value.
// The layout pass asks for the horizontal values first, then sets widths, then asks for the
// vertical values (a wrapped text's height depends on the width it got).
namespace engine {

struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
