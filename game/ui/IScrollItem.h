#pragma once
// A row of a recycling list, as the list sees any row: its data index and its rectangle.
#include "engine/ui/RectTransform.h"

namespace game::dynamicscroll {

class IScrollItem {
public:
    virtual ~IScrollItem() = default;
    virtual void Reset() = 0;
    virtual int CurrentIndex() const = 0;
    virtual void SetCurrentIndex(int index) = 0;
    virtual engine::RectTransform* RowRect() = 0;
};

}  // namespace game::dynamicscroll
