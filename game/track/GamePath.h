#pragma once
// GamePath: the main track. It streams the current level's sections, asked one by one from the
// level manager (start section, body sections, end section), and is the track the level
// manager rebuilds on a reset (LevelTrack). The level manager creates the one main track when
// the game scene starts.
//
// The LevelTrack accessors read and write the streaming counters of AdvancedPath
// (`sectionNumber`, `currentSectionID`, `autoStreaming`); through a GamePath pointer the
// counters are reached as AdvancedPath::sectionNumber and so on.
#include "game/flow/LevelTrack.h"
#include "game/track/AdvancedPath.h"

namespace game {

class GamePath : public ComponentT<GamePath, AdvancedPath>, public LevelTrack {
public:
    SectionTemplate GetNextSection() override;
    SectionTemplate GetPrevSection() override;

    // LevelTrack.
    int sectionNumber() const override { return AdvancedPath::sectionNumber; }
    void SetSectionNumber(int number) override { AdvancedPath::sectionNumber = number; }
    int currentSectionID() const override { return AdvancedPath::currentSectionID; }
    int SectionCount() const override { return count(); }
    Transform* SectionTransform(int index) const override;
    void SetAuto(bool on) override { autoStreaming = on; }
    GameObject* Insert(GameObject* sectionTemplate, int index, std::function<void()> onArrived,
                       bool invertInsertion) override;
    void RemoveAt(int index) override { Path3D::RemoveAt(index); }
    Quaternion FirstElementRotation() const override;
    Vector3 FirstElementFinalPosition() const override;
    Transform* trackTransform() const override { return transform(); }
};

}  // namespace game
