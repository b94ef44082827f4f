// Recordings as text: what is written reads back the same, and a broken file is refused with the
// line that breaks it.
#include <gtest/gtest.h>

#include "game/bot/InputRecording.h"

using namespace game;
using engine::InputEvent;
using engine::Vector2;

namespace {

TEST(InputRecording, ReadsBackWhatItWrites) {
    InputRecording r;
    r.level = 3;
    r.seed = -7;
    r.frames = 7200;
    // Two events share frame 8, so their order within a frame has to survive as well. The
    // fractions .5 and .25 are exact in binary, which lets the positions be compared with plain
    // equality after the trip through text.
    r.events = {{7, InputEvent::PointerDown(Vector2(360, 380.5f))},
                {8, InputEvent::PointerUp(Vector2(360, 380.5f))},
                {8, InputEvent::KeyDown(engine::Key::Space)},
                {9, InputEvent::PointerMove(Vector2(12.25f, 3))},
                {12, InputEvent::KeyUp(engine::Key::Space)}};
    InputRecording back;
    std::string error;
    ASSERT_TRUE(InputRecording::FromText(r.ToText(), back, error)) << error;
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.seed, -7);
    EXPECT_EQ(back.frames, 7200);
    // Stops the test on a size mismatch, since the loop indexes both lists by the same counter.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.events[i].frame, r.events[i].frame);
        EXPECT_EQ(back.events[i].event.type, r.events[i].event.type);
        // Key and position are compared for each type of event, so the field an event doesn't use
        // must also come back as its factory function left it.
        EXPECT_EQ(back.events[i].event.key, r.events[i].event.key);
        EXPECT_EQ(back.events[i].event.position.x, r.events[i].event.position.x);
        EXPECT_EQ(back.events[i].event.position.y, r.events[i].event.position.y);
    }
}

TEST(InputRecording, RefusesABrokenFileNamingTheLine) {
    const std::string head = "knife-recording 1\nlevel 1\nseed 0\nframes 10\nevents\n";
    struct Case {
        std::string text;
        const char* error;
    };
    // Each text breaks one rule, and the expected line is where reading stops: 0 for empty text,
    // and no number when the "events" line never comes. Frame 4 after frame 5 is refused, while
    // the equal frames of the test above are accepted.
    const std::vector<Case> cases = {
        {"", "line 0: empty recording"},
        {"hello 1\nevents\n", "line 1: not a knife-game recording"},
        {"knife-recording 2\nevents\n", "line 1: recording version 2 is not 1"},
        {"knife-recording 1\nlevel one\nevents\n", "line 2: \"level\" wants a whole number"},
        {"knife-recording 1\ncolour 3\nevents\n", "line 2: unknown header line \"colour\""},
        {"knife-recording 1\nlevel 1\n", "no \"events\" line"},
        {head + "5 down 1 2\n4 up 1 2\n", "line 7: events out of frame order"},
        {head + "0 down 1 2\n", "line 6: frames count from 1"},
        {head + "5 tap 1 2\n", "line 6: unknown event \"tap\""},
        {head + "5 down 1\n", "line 6: a pointer event wants X Y in pixels"},
        {head + "5 keydown\n", "line 6: a key event wants the key's code"},
        {head + "5 up 1 2 3\n", "line 6: unexpected \"3\" after the event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputRecording out;
        std::string error;
        EXPECT_FALSE(InputRecording::FromText(c.text, out, error));
        // Looks for the message anywhere in the error, so added context around it doesn't fail the
        // case.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
