/*
 * Gives level-flow tests a track, a knife and a camera that do little more than note the calls
 * made on them. A test sets their public fields as input, lets the flow run, and compares the
 * recorded lists and strings. Inserting into the track creates the section at once and calls a
 * hook in which the test can add a knife, but the arrival callback is only stored: the test calls
 * it to say that the section has flown in. A knife takes the shared main-knife slot when it wakes,
 * if that is free, so tests that leave one behind have to clear the slot.
 */
#pragma once
// Stand-ins for the main track, the knife and the camera, recording what the level flow asks of
// them.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TemplateIO.h"
#include "game/flow/LevelCamera.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/LevelTrack.h"

namespace flowtest {
using namespace game;

// An empty template of that name, standing for a section file.
inline std::shared_ptr<Template> NamedTemplate(const std::string& name) {
    // The name goes into the JSON text unescaped, so it must not contain a quote or a backslash.
    auto t = LoadTemplateFromText("{\"kind\": \"template\", \"name\": \"" + name + "\"}",
                                  "assets/test/" + name + ".json");
    if (t) t->SetName(name);
    return t;
}

// A track whose sections are plain children, inserted and removed at once.
class FakeTrack : public ComponentT<FakeTrack>, public LevelTrack {
public:
    // Tests write this field directly to place the track at a position; only calls of
    // SetSectionNumber appear in numbersSet.
    int number = -1;
    int current = 0;
    bool autoOn = false;
    std::vector<GameObject*> sections;
    std::vector<int> numbersSet;
    // Each index is the one valid at the moment of that removal, when earlier removals have
    // already shortened the list.
    std::vector<int> removed;
    std::vector<std::string> inserted;  // "<template>@<index><inverted ? " backward" : "">"
    // Holds the callback of the latest Insert only; a second insertion replaces it, whether or not
    // it was called.
    std::function<void()> pendingArrival;

    // Puts `count` placeholder sections on the track.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            sections.push_back(GameObject::Create("S" + std::to_string(i), transform()));
    }

    int sectionNumber() const override { return number; }
    void SetSectionNumber(int n) override {
        number = n;
        numbersSet.push_back(n);
    }
    int currentSectionID() const override { return current; }
    int SectionCount() const override { return static_cast<int>(sections.size()); }
    // at() throws for an index outside the track, so a wrong index from the level flow fails the
    // test instead of reading stray memory.
    Transform* SectionTransform(int index) const override { return sections.at(index)->transform(); }
    void SetAuto(bool on) override { autoOn = on; }
    GameObject* Insert(const SectionTemplate& source, int index, std::function<void()> onArrived,
                       bool invertInsertion) override {
        inserted.push_back(source.name() + "@" + std::to_string(index) +
                           (invertInsertion ? " backward" : ""));
        // The hook runs before the section joins the list, so a test's hook still sees the old
        // sections. Inserting at 1 then moves the former section 1 to index 2.
        GameObject* section = GameObject::Create("SECTION_" + source.name(), transform());
        if (onSectionCreated) onSectionCreated(section);
        sections.insert(sections.begin() + index, section);
        pendingArrival = std::move(onArrived);
        return section;
    }
    void RemoveAt(int index) override {
        removed.push_back(index);
        // The object has to be destroyed before erase drops the only pointer to it from the list.
        Destroy(sections.at(index));
        sections.erase(sections.begin() + index);
    }
    Quaternion FirstElementRotation() const override { return Quaternion::identity; }
    // A fixed place for tests to calculate with: a knife at (0, 2, 1) within its section makes the
    // camera aim at (0, 2, 11).
    Vector3 FirstElementFinalPosition() const override { return Vector3(0, 0, 10); }
    Transform* trackTransform() const override { return transform(); }

    // What instantiating a section brings along (the knife of a start section).
    std::function<void(GameObject*)> onSectionCreated;
};

class FakeKnife : public ComponentT<FakeKnife>, public LevelKnife {
public:
    // One string for all calls, each closed by a semicolon, so a comparison also checks their
    // order.
    std::string calls;
    bool ready = false;
    bool carving = true;
    Transform* knifeTransform() const override { return transform(); }
    Transform* centerOfMass() const override { return transform(); }
    bool readyToJump() const override { return ready; }
    void SetReadyToJump(bool r) override { ready = r; }
    void StopPhysic() override { calls += "stop;"; }
    void DisableCollider(float duration, float delay) override {
        // Only whether the duration is infinite is recorded. std::to_string writes six decimals,
        // so a delay of 0 appears as "0.000000".
        calls += "collider " + std::string(std::isinf(duration) ? "inf" : "finite") + " " +
                 std::to_string(delay) + ";";
    }
    bool StartInvulnerability(int sections, float delay) override {
        // A knife that is not carving refuses and leaves no trace in the record.
        if (!carving) return false;
        calls += "invulnerable " + std::to_string(sections) + " " + std::to_string(delay) + ";";
        return true;
    }
    // Registers itself as the main knife when none is, as a real knife does.
    void Awake() override {
        // A second knife does not push out the first; after a revive the level flow itself has to
        // make the new knife the main one.
        if (!LevelKnife::Main()) LevelKnife::SetMain(this);
    }
};

class FakeCamera : public ComponentT<FakeCamera>, public LevelCamera {
public:
    std::vector<std::string> calls;
    Vector3 aimedAt;
    void Track(const Vector3& p) override {
        aimedAt = p;
        calls.push_back("aim");
    }
    // Tells the two overloads apart in the record: a fixed point is "aim", an object to stay with
    // is "follow" and its name.
    void Track(Transform* target) override { calls.push_back("follow " + target->gameObject()->name()); }
    void LoadResetingProfile() override { calls.push_back("reseting profile"); }
    void LoadMainProfile() override { calls.push_back("main profile"); }
};

}  // namespace flowtest
