// A point named in lineSmoothBreak gets hard connections on every side while the others stay
// smooth, whether the line is grown point by point or built in one go.
#include <gtest/gtest.h>

#include "LineTestSupport.h"

using namespace game;
using namespace linetest;

// Builds the same path twice, once by Add and SetPosition and once through MakeLine and Refresh,
// and expects identical triangles from both routes.
TEST(SmoothBreak, OnlyTheNamedPointIsHard) {
    const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}, {0, 2, 5}};
    struct Case {
        std::vector<int> breaks;
        int hardPoint;  // -1: none
    };
    // Carried from the first case to the second, so the case without breaks has to run first to
    // supply the vertex count that the hard one must exceed.
    size_t smoothVertices = 0;
    for (const Case& c : {Case{{}, -1}, Case{{3}, 3}}) {
        SCOPED_TRACE(c.hardPoint);
        Runtime rt;
        LineMeshRenderer* line = MakeLine({});
        line->breakAll = false;
        line->lineSmoothBreak = c.breaks;
        for (size_t i = 0; i < path.size(); ++i) {
            line->Add();
            line->SetPosition(static_cast<int>(i), path[i]);
        }
        // The grown line is read only after one frame has run, whereas the reference is built by a
        // direct Refresh call.
        rt.Step(1.0 / 60);
        for (int k = 0; k < line->count(); ++k) {
            const std::vector<bool>& joins = line->positions[k].smoothConnections;
            // Each point holds one flag per section point, which is how a break is hard on every
            // side.
            ASSERT_EQ(joins.size(), line->shape.size());
            for (bool smooth : joins)
                EXPECT_EQ(smooth, k != c.hardPoint) << "point " << k;
        }
        LineMeshRenderer* full = MakeLine(path, "Reference");
        full->breakAll = false;
        full->lineSmoothBreak = c.breaks;
        full->Refresh();
        EXPECT_EQ(Triangles(*line), Triangles(*full));
        EXPECT_EQ(line->verticesMain().size(), full->verticesMain().size());
        if (c.hardPoint < 0)
            smoothVertices = line->verticesMain().size();
        else
            EXPECT_GT(line->verticesMain().size(), smoothVertices) << "the hard point has a ring of its own";
    }
}
