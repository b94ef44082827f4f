// Bodies and colliders placed by a template file load their authored values and simulate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

// The template travels from JSON text on disk through the asset root and Instantiate to a
// simulated object, so a value lost on the way shows either in the getters or in the fall.
TEST(PhysicsTemplate, AuthoredBodyAndColliderLoadAndFall) {
    Runtime rt;
    rt.timeState().fixedDeltaTime = 0.02;
    auto dir = std::filesystem::temp_directory_path() / ("knife-phys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(dir / "crate.json") << R"({"kind": "template", "name": "crate",
        "components": {"Rigidbody": {"mass": 2, "drag": 0, "interpolation": "None",
                                     "constraints": "FreezeRotation"},
                       "BoxCollider": {"size": [1, 2, 1]}}})";
    Assets::SetRoot(dir.string());
    GameObject* crate = Instantiate(Assets::Load<Template>("crate"));
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    ASSERT_NE(crate->GetComponent<BoxCollider>(), nullptr);
    // From height 0, 30 steps drop the crate 9.81 * 0.0004 * 30 * 31 / 2 = 1.82, well past the 1
    // asked for below.
    rt.Run(31, 0.02);  // first frame starts the body; then 30 steps of free fall
    EXPECT_LT(crate->transform()->position().y, -1.0f);
    Assets::ClearCache();
    std::filesystem::remove_all(dir);
}
