#include "engine/platform/FrameLimiter.h"

namespace engine {

double FrameLimiter::DelayAfterFrame(double now, double period) {
    if (period <= 0.0) {
        next_ = -1.0;
        return 0.0;
    }
    // next_ holds the slot the frame that just ended started in (unknown for the first frame:
    // taken as now); the next frame's slot is one period later.
    if (next_ < 0.0) next_ = now;
    next_ += period;
    if (now - next_ > period) next_ = now;
    const double wait = next_ - now;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
