#pragma once
// Ending: the set piece a loot-box finish throws its last spiral into (ClassicEnding: a row of
// boxes lying on the track; VerticalEnding: a ramp up a pillar of stacked boxes). The finish
// section starts it when the spiral has been thrown (Init), hears onComplete once it has shown
// its result (a box paid, or its timer ran out), and animates it away when the next level
// starts (Remove).
#include <functional>

namespace game {

class Ending {
public:
    virtual ~Ending() = default;

    virtual void Init() = 0;
    virtual void Remove() = 0;
    // Called once the ending has finished showing its result; empty for none.
    virtual const std::function<void()>& onComplete() const = 0;
    virtual void SetOnComplete(std::function<void()> callback) = 0;
};

}  // namespace game
