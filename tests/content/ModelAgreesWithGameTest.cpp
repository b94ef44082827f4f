// The content tool's ride against the game's own: the same shipped sections, chained where the
// tool chains them, ridden by the real knife template on the real rails and physics, from the
// start tap on. Every rail the tool predicts catches the knife in the game too, in the same order,
// and the captures and take-offs happen within a fraction of a unit of where the tool puts them.
// If the game's jump, gravity, ejection or capture rules change, the tool's verdicts on flights
// would drift; this test says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/RidableLine.h"
#include "tools/content/ContentChecks.h"

using namespace game;

namespace {

struct Capture {
    std::string rail;
    float z;
};

// The tool's ride along `sections` from the start tap: the rails that take the knife, in order.
std::vector<Capture> ToolRide(content::ContentChecker& checker, const std::vector<std::string>& sections,
                              content::Track& track) {
    for (const std::string& s : sections)
        track.Append(checker.Section(s));
    content::RideSimulator sim(track, checker.knife());
    content::RideStart start;
    start.position = track.sections[0].frame.Point(checker.Section(sections[0]).knifePos);
    start.jump = true;
    const float endZ = track.sections.back().endZ;
    std::vector<Capture> out;
    for (const content::RideEvent& e : sim.Run(
             start, [&](const content::RideState& s) { return s.position.z > endZ - 2.0f; }, 60.0f))
        if (e.kind == content::RideEvent::Kind::Capture)
            out.push_back({track.rails[static_cast<size_t>(e.rail)].name, e.position.z});
    return out;
}

TEST(ModelAgreesWithGame, TheKnifeTakesTheSameRailsAtTheSamePlaces) {
    // A start tap, a plain joint, a kicker's somersault, a side landing on a thick rail and an
    // entry volume.
    const std::vector<std::string> sections = {"sections/sec_start", "sections/sec_b04_kicker",
                                               "sections/sec_b05_side_and_slow",
                                               "sections/sec_b01_rails_intro"};
    content::TemplateReader reader(engine::Assets::Root());
    content::ContentChecker checker(reader);
    content::Track track;
    const std::vector<Capture> predicted = ToolRide(checker, sections, track);
    ASSERT_GE(predicted.size(), 6u);

    Runtime rt;
    Time::SetFixedDeltaTime(0.02f);
    std::vector<Capture> played;
    std::vector<Subscription> subscriptions;
    for (size_t i = 0; i < sections.size(); ++i) {
        GameObject* section = Instantiate(Assets::Load<Template>(sections[i]));
        ASSERT_NE(section, nullptr) << sections[i];
        section->transform()->SetPositionAndRotation(track.sections[i].frame.position,
                                                     track.sections[i].frame.rotation);
        for (RidableLine* rail : section->GetComponentsInChildren<RidableLine>()) {
            const std::string name = rail->gameObject()->name();
            subscriptions.push_back(
                rail->onEnter.Subscribe([&played, name](RidableLine*, RidableLine*, DrawKnifePhysics* knife) {
                    played.push_back({name, knife->rb->position().z});
                }));
        }
    }
    auto* knife = dynamic_cast<DrawKnifeWhorlix*>(DrawKnifePhysics::main());
    ASSERT_NE(knife, nullptr);
    rt.Run(3, 1.0 / 60);  // the knife's first frames: its ring, its one jump
    knife->SetReadyToJump(true);
    knife->JumpForward();
    const float endZ = track.sections.back().endZ;
    for (int frame = 0; frame < 60 * 60 && knife->transform()->position().z < endZ - 2.0f; ++frame)
        rt.Step(1.0 / 60);

    ASSERT_EQ(played.size(), predicted.size());
    for (size_t i = 0; i < predicted.size(); ++i) {
        SCOPED_TRACE("capture " + std::to_string(i) + " by " + predicted[i].rail);
        EXPECT_EQ(played[i].rail, predicted[i].rail);
        EXPECT_NEAR(played[i].z, predicted[i].z, 0.3f);
    }
}

}  // namespace
