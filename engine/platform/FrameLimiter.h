#pragma once
// Paces frames to a target rate on the real clock. It keeps a schedule of frame start times, so
// sleeping a little too long or too short never accumulates into a drift; a frame that overran
// its slot by more than a whole period restarts the schedule from now instead of rushing the
// next frames to catch up.
namespace engine {

class FrameLimiter {
public:
    // Called when a frame's work is done at time `now` (seconds on any steady clock): how long to
    // wait before the next frame starts. A period <= 0 means no limit (0 is returned).
    double DelayAfterFrame(double now, double period);
    void Reset() { next_ = -1.0; }

private:
    double next_ = -1.0;
};

}  // namespace engine
