// The demo interface: its gauge turns and its button counts taps.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/UiDemoPanel.h"
#include "engine/ui/UiInput.h"

using namespace engine;

TEST(UiDemoPanelTest, GaugeTurnsAndButtonCountsTaps) {
    Runtime rt;
    UiInput::Get().SetScreenSize({1080, 1920});
    UiDemoPanel demo = UiDemoPanel::Build(0.5f, 0.25f);
    rt.Run(60);
    EXPECT_NEAR(demo.gauge->fillAmount(), 0.75f, 0.01f);
    // The button sits 140 units above the bottom of a 900-high panel centred 380 below the middle.
    EXPECT_EQ(demo.ButtonCentre(), Vector2(540, 270));
    for (int tap = 0; tap < 2; ++tap) {
        UiInput::Get().Press(demo.ButtonCentre());
        rt.Step(1.0 / 60);
        UiInput::Get().Release();
        rt.Step(1.0 / 60);
    }
    EXPECT_EQ(demo.label->text(), "Clicked 2 times");
    EXPECT_FALSE(demo.canvas->drawList().empty());
}
