#pragma once
// Where one frame's time went: wall-clock microseconds of the parts of Runtime::Step, measured
// by the runtime itself every frame (Runtime::lastFrameTimes). The parts do not overlap; total
// covers the whole Step, so it also holds what no part names (input, end-of-frame routines,
// destruction). Swapping buffers and the frame limiter's wait are outside Step, so outside total.
//
//   update     start pass, PreUpdate hooks, Update, routines, scheduled calls, tweens
//   fixed      the fixed steps (FixedUpdate, physics, contact messages, fixed routines) and the
//              interpolated poses after them
//   late       LateUpdate and its hooks: line mesh rebuilds, camera framing, effects
//   interface  the interface passes (pointer events before Update, layout and draw lists after
//              LateUpdate): hooks registered with TimeSlot::Interface, taken out of their phase
//   render     the render hooks (on a GPU, command submission rather than drawing)
namespace engine {

struct RuntimeFrameTimes {
    double update = 0.0;
    double fixed = 0.0;
    double late = 0.0;
    double interface = 0.0;
    double render = 0.0;
    double total = 0.0;
};

}  // namespace engine
