#pragma once
// Base of the rows of a recycling list over data items of type T. A row is a pooled component:
// the list takes rows from its pool, fills them with UpdateScrollObject(item, index) (subclasses
// fill their texts and images there, calling the base) and reuses them for other items as they
// scroll out of view. Rows are ordered by the data index they show.
#include <functional>

#include "game/ui/IScrollItem.h"
#include "game/util/PoolingObject.h"

namespace game::dynamicscroll {

template <class T>
class DynamicScrollObject : public ComponentT<DynamicScrollObject<T>, pooling::PoolingObject>,
                            public IScrollItem {
public:
    std::string objectName() const override { return "ScrollRow"; }

    RectTransform* RowRect() override {
        if (!rectTransform) rectTransform = dynamic_cast<RectTransform*>(this->transform());
        return rectTransform.get();
    }
    // Rows by index; anything that is not a row comes first.
    virtual int CompareTo(const IScrollItem* other) const {
        if (!other) return -1;
        return m_CurrentIndex < other->CurrentIndex() ? -1 : m_CurrentIndex > other->CurrentIndex() ? 1 : 0;
    }
    virtual float CurrentHeight() { return RowRect()->sizeDelta().y; }
    virtual void SetCurrentHeight(float h) { RowRect()->SetSizeDelta({RowRect()->sizeDelta().x, h}); }
    virtual float CurrentWidth() { return RowRect()->sizeDelta().x; }
    virtual void SetCurrentWidth(float w) { RowRect()->SetSizeDelta({w, RowRect()->sizeDelta().y}); }
    int CurrentIndex() const override { return m_CurrentIndex; }
    void SetCurrentIndex(int index) override { m_CurrentIndex = index; }
    void Reset() override {}
    virtual void UpdateScrollObject(const T& /*item*/, int index) {
        SetCurrentIndex(index);
        IsCentralized = false;
    }
    virtual void SetRefreshListAction(std::function<void()> action) { refreshListAction = std::move(action); }
    virtual void SetPositionInViewport(Vector2 position, Vector2 distanceFromCenter) {
        PositionInViewport = position;
        DistanceFromCenter = distanceFromCenter;
    }
    virtual void OnObjectIsCentralized() { IsCentralized = true; }
    virtual void OnObjectIsNotCentralized() { IsCentralized = false; }

    std::function<void()> refreshListAction;  // asks the list to lay its rows out again
    Ref<RectTransform> rectTransform;
    bool IsCentralized = false;
    Vector2 PositionInViewport;
    Vector2 DistanceFromCenter;

private:
    int m_CurrentIndex = -1;
};

}  // namespace game::dynamicscroll
