// Every authored section template loads, copies into a chain with both joints read, and
// advances along +z: streaming stops adding at a section whose end is not ahead of its start.
#include <gtest/gtest.h>

#include <filesystem>

#include "TrackFixture.h"
#include "engine/assets/Assets.h"

using namespace tracktest;

namespace {

TEST(SectionContentTest, EverySectionTemplateChainsForward) {
    engine::Runtime rt;
    engine::LogCapture log;
    Path3D* chain = MakeChain();
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(engine::Assets::Root() + "/sections"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto tpl = engine::Assets::Load<engine::Template>("sections/" + name);
        ASSERT_TRUE(tpl);
        Section* s = chain->Add(tpl);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "SECTION_" + name);
        EXPECT_GT(s->endLocalPosition().z, s->startLocalPosition().z);
    }
    EXPECT_EQ(chain->count(), static_cast<int>(names.size()));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
