#pragma once
// Small scenes for the track tests: sections built in code with their joints where a test needs
// them, and a chain to put them in. Poses are literal so each expected number can be checked by
// hand.
#include <gtest/gtest.h>

#include "game/track/EndTag.h"
#include "game/track/Path3D.h"
#include "game/track/Section.h"
#include "game/track/StartTag.h"

namespace tracktest {
using namespace game;

inline constexpr float kTol = 1e-4f;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation (either sign).
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_GT(std::fabs(Quaternion::Dot(actual.normalized(), expected.normalized())), 1.0f - 1e-5f);
}

struct Joint {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
};

// A section root with its two tags as direct children; the tags exist before Section's creation
// step, as they do in a copied template.
template <class S = Section>
GameObject* MakeSectionObject(const std::string& name, Joint start, Joint end, Transform* parent = nullptr,
                              bool active = true) {
    ConstructionScope scope;
    GameObject* root = GameObject::Create(name, parent);
    scope.SetRoot(root);
    GameObject* s = GameObject::Create("Start", root->transform());
    s->transform()->SetLocalPositionAndRotation(start.position, start.rotation);
    s->AddComponent<StartTag>();
    GameObject* e = GameObject::Create("End", root->transform());
    e->transform()->SetLocalPositionAndRotation(end.position, end.rotation);
    e->AddComponent<EndTag>();
    root->AddComponent<S>();
    root->SetActive(active);
    return root;
}

// A straight section along +z from `fromZ` to `toZ` (joints at x = y = 0).
template <class S = Section>
GameObject* Straight(const std::string& name, float fromZ, float toZ, bool active = true) {
    return MakeSectionObject<S>(name, {{0, 0, fromZ}}, {{0, 0, toZ}}, nullptr, active);
}

inline Path3D* MakeChain(const std::string& name = "Chain") {
    return GameObject::Create(name)->AddComponent<Path3D>();
}

// Inserts a section built in code with the chain's adding defaults.
inline Section* Put(Path3D& chain, GameObject* object, int index, bool invert = false,
                    std::function<void()> callback = {}) {
    return chain.InsertInstance(object, index, chain.offsetAdding, chain.scaleAdding, chain.durationAdding,
                                chain.easeAdding, std::move(callback), invert);
}

}  // namespace tracktest

#include "game/track/AdvancedPath.h"
#include "game/track/TrackRider.h"

namespace tracktest {

// Templates built inactive at the scene root, so their creation step (which consumes the tags)
// only runs in the copies.
template <class S = Section>
GameObject* StraightTemplate(const std::string& name, float fromZ, float toZ) {
    return Straight<S>(name, fromZ, toZ, false);
}

// A streaming chain fed from a list the way the level manager feeds the main track: the next
// section is entry `sectionNumber`, the one behind the rearmost is entry sectionNumber - c - 1.
class ListPath : public ComponentT<ListPath, AdvancedPath> {
public:
    std::vector<SectionTemplate> sections;
    SectionTemplate GetNextSection() override { return At(sectionNumber); }
    SectionTemplate GetPrevSection() override { return At(sectionNumber - count() - 1); }

private:
    SectionTemplate At(int i) const {
        return i >= 0 && i < static_cast<int>(sections.size()) ? sections[i] : nullptr;
    }
};

// The rider the chains stream around; cleared when the test ends.
struct RiderScope {
    GameObject* rider = GameObject::Create("Rider");
    RiderScope() { TrackRider::standIn = rider; }
    ~RiderScope() { TrackRider::standIn = nullptr; }
    void MoveTo(float z) { rider->transform()->SetPosition({0, 0, z}); }
};

}  // namespace tracktest
