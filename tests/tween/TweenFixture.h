#pragma once
// A runtime on the virtual clock and one float channel that counts its writes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
protected:
    // Frames of 1/8 s keep every sample time exact in binary.
    static constexpr double kFrame = 0.125;

    void Frames(int n) { rt.Run(n, kFrame); }

    engine::Tween FloatTo(float end, float seconds) { return engine::To(get, set, end, seconds); }

    engine::Runtime rt;
    float value = 0.0f;
    int writes = 0;
    std::function<float()> get = [this] { return value; };
    std::function<void(float)> set = [this](float v) {
        value = v;
        ++writes;
    };
};
