// The primary pointer and the keys as game code sees them frame by frame, driven by scripts and
// by device events, and the screen size notification.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace {

// Checks input as game code polls it: events are queued by a script or as device events, a step of
// the runtime applies them, and the static queries are then read for that frame. A press or
// release edge lasts one frame, while the held state carries over until an up event. Each test
// builds its own Runtime first and queues events before the step that should show them.
// PointerFrame is one row of expected answers for the scripted pointer test.
struct PointerFrame {
    uint64_t frame;
    bool pressed, held, released;
};

TEST(Pointer, EdgesFrameByFrameFromAScript) {
    Runtime rt;
    auto script = std::make_shared<ScriptedInput>();
    script->TapAtFrame(2, {10, 20});
    // Down and up inside frame 5: a press and a release, never held.
    script->AtFrame(5, InputEvent::PointerDown({30, 40})).AtFrame(5, InputEvent::PointerUp({31, 41}));
    // The last frame is inclusive: held on 7, 8 and 9, with the release seen on 10. The tap above
    // likewise goes down on 2 and is released on 3.
    script->HoldFrames(7, 9, {50, 60});
    // A second down while held is not a new press.
    script->AtFrame(8, InputEvent::PointerDown({55, 65}));
    Input::UseScript(script);

    const PointerFrame expected[] = {
        {1, false, false, false}, {2, true, true, false},    {3, false, false, true},
        {4, false, false, false}, {5, true, false, true},    {6, false, false, false},
        {7, true, true, false},   {8, false, true, false},   {9, false, true, false},
        {10, false, false, true}, {11, false, false, false},
    };
    for (const auto& e : expected) {
        rt.Step(1.0 / 60);
        // The first step is frame 1. A mismatch ends the test here, since each later row would be
        // compared with the wrong frame.
        ASSERT_EQ(Time::frameCount(), e.frame);
        EXPECT_EQ(Input::GetPointerDown(), e.pressed) << "frame " << e.frame;
        EXPECT_EQ(Input::GetPointer(), e.held) << "frame " << e.frame;
        EXPECT_EQ(Input::GetPointerUp(), e.released) << "frame " << e.frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.pressed);
        EXPECT_FALSE(Input::GetMouseButton(1));
        // With two events in one frame the position is that of the last one, the up at (31, 41).
        if (e.frame == 5) {
            EXPECT_EQ(Input::pointerPosition(), Vector2(31, 41));
        }
        // The repeated down gives no press edge, yet it still moves the pointer.
        if (e.frame == 8) {
            EXPECT_EQ(Input::mousePosition(), Vector3(55, 65, 0));
        }
    }
    EXPECT_TRUE(script->finished());
}

TEST(Pointer, TimedEventsLandOnTheFrameStartingAtThatTime) {
    Runtime rt;
    auto script = std::make_shared<ScriptedInput>();
    script->AtTime(0.5, InputEvent::PointerDown({1, 1}));
    Input::UseScript(script);
    uint64_t pressedFrame = 0;
    // The cap of 40 steps ends the loop if the press never comes; pressedFrame then stays 0 and
    // the check below fails.
    for (int i = 0; i < 40 && !pressedFrame; ++i) {
        rt.Step(1.0 / 60);
        if (Input::GetPointerDown()) pressedFrame = Time::frameCount();
    }
    // Frame 31 starts at 30/60 s.
    EXPECT_EQ(pressedFrame, 31u);
}

TEST(Pointer, ScriptReplacesTheDeviceAndPushReachesTheNextFrame) {
    Runtime rt;
    InputSystem& input = Input::System();
    input.QueueDeviceEvent(InputEvent::PointerDown({5, 5}));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());

    auto script = std::make_shared<ScriptedInput>();
    // The pointer is still down from the device event, and switching to the empty script keeps
    // that state, so only a leaked release could end the hold.
    Input::UseScript(script);
    input.QueueDeviceEvent(InputEvent::PointerUp({5, 5}));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointer()) << "a device event leaked past the script";

    script->Push(InputEvent::PointerUp({7, 8}));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(7, 8));
}

TEST(Keys, RepeatIsNotAPressAndReleaseIsOneFrame) {
    Runtime rt;
    InputSystem& input = Input::System();
    input.QueueDeviceEvent(InputEvent::KeyDown(Key::Space));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::M));

    input.QueueDeviceEvent(InputEvent::KeyDown(Key::Space));  // auto-repeat
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));

    input.QueueDeviceEvent(InputEvent::KeyUp(Key::Space));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // A step without events clears the release edge.
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST(ScreenSize, ChangeIsAnnouncedOnceAtTheNextFrame) {
    Runtime rt;
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    int raised = 0;
    int seenWidth = 0;
    Subscription s = Screen::resolutionChanged().Subscribe([&] {
        ++raised;
        // Reading the width inside the handler shows that the new size is already in place when
        // the change is announced.
        seenWidth = Screen::width();
    });

    Input::System().QueueDeviceEvent(InputEvent::Resize(960, 540));
    EXPECT_EQ(raised, 0);
    rt.Step(1.0 / 60);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenWidth, 960);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);

    Input::System().QueueDeviceEvent(InputEvent::Resize(960, 540));
    rt.Step(1.0 / 60);
    EXPECT_EQ(raised, 1) << "same size announced again";
}

}  // namespace
