#pragma once
// SpiralsHolder: the shavings of one cut. It owns one Spiral per index range of its trunk, each
// with a cross-section cut out of the trunk's outline (the strip between two outline points,
// outer side from the bark, inner side pulled toward the axis by the cut thickness), with
// materials and texture mapping taken from the trunk so the shaving's grain continues the
// trunk's; and, when a WoodChipsFxParameters sits on the trunk or above it, one wood-chip effect
// per range at the strip's start.
//
// The trunk creates the holder (from its spiralHolderRef, as its child) when a cut starts, moves
// it to the cutting point on every dig and grows all spirals by the length dug; a linked trunk
// adopts it (re-parenting and Init) so the shavings go on across a row. The holder gives light
// haptic ticks while carving, breaks every spiral on request and tilts them all together about
// the trunk's axis: its `twister` child carries the spirals and is rolled about its local z axis
// toward the tilt target (SpiralsTilter steers it from the finger's slide).
//
// Units: the trunk's cross-section is a unit outline (multiplied by the trunk's scale); tilt in
// degrees, lengths in scene units along the trunk.
// Frame phases: Update smooths the tilt; FormSpirals from the trunk's Dig (the rail's update);
// BreakSpirals from the rail's update or a spiral's contact.
#include <limits>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/carving/BrokenSpiral.h"
#include "game/carving/ColliderType.h"
#include "game/carving/SpiralIndexRange.h"
#include "game/lines/UVsOption.h"
#include "game/util/GameCommon.h"

namespace engine {
class Material;
}

namespace game {

class Trunk;
class Spiral;
class RidableLine;
class LineMeshRenderer;
class WoodChipsFX;
class DrawKnifePhysics;

class SpiralsHolder : public ComponentT<SpiralsHolder> {
public:
    template <class V>
    void Fields(V& v) {
        v("twister", twister);
        v("spiralRef", spiralRef);
        v("hapticByDistance", hapticByDistance);
        v("increeseSpeed", increeseSpeed);
    }
    Ref<Transform> twister;               // carries the spirals; rolled about its z axis to tilt
    std::shared_ptr<Template> spiralRef;  // spiral template (carries a Spiral)
    float hapticByDistance = 0.25f;       // haptic ticks per unit of speed-weighted dug length
    float increeseSpeed = 0.5f;           // growth per second of the haptic speed factor

    // The holder created most recently; cleared when it is destroyed.
    static SpiralsHolder* main;

    // One spiral: the spiral, its line, its cross-section before thickness and the trunk's axis
    // in the same (spiral) frame.
    struct SpiralGroup {
        Ref<Spiral> spiral;
        Ref<LineMeshRenderer> line;
        std::vector<Vector2> shape;
        Vector2 center;
    };

    // ---- State ----
    Ref<Trunk> trunk;
    Ref<RidableLine> ridableLine;
    std::vector<SpiralGroup> spiralGroups;
    std::vector<Ref<WoodChipsFX>> woodChipsFXs;
    std::vector<Vector2> trunkShape;  // the trunk's unit cross-section
    std::vector<std::shared_ptr<Material>> trunkMaterials;
    std::vector<float> trunkShapeLenghts;  // edge k runs from point k to point k + 1 (wrapping)
    float hapticLenght = std::numeric_limits<float>::infinity();
    float speedFactor = 1.0f;  // the haptic speed factor
    float targetTilt = 0.0f;
    float smoothTilt = 0.0f;
    float tiltVelocity = 0.0f;
    float tiltSmoothTime = 0.0f;
    // totalLenght of the first spiral, 0 without spirals.
    float currentLenght() const;

    // Binds the holder to a trunk (also when a linked trunk adopts it): the trunk's outline,
    // materials, line and camera switch; the wood-chip effects follow the line's digging events.
    void Init(Trunk* newTrunk);
    // One spiral per range, then the wood-chip effects.
    void CreateSpirals(const std::vector<SpiralIndexRange>& spiralsIndexs);
    // A spiral for the outline strip from point s to point e + 1; nullptr (and "Wrong Spiral
    // Indexs" in the log) for a range outside the outline.
    Spiral* CreateSpiral(int s, int e, float startLenght);
    // Grows every spiral by `lenght` at the curl radius of the trunk's law; UVsOffsetY is the
    // distance along the trunk, so the shavings' grain goes on from the trunk's.
    void FormSpirals(float lenght, float thickness, float UVsOffsetY);
    // Every spiral breaks with its own settings. One entry per spiral, in order; nullptr for a
    // spiral too short to break.
    std::vector<BrokenSpiral*> BreakSpirals();
    std::vector<BrokenSpiral*> BreakSpirals(Vector3 force, float inheritVelocity = 1.0f,
                                            float inheritAngularVelocity = 1.0f, float destroyDelay = 10.0f,
                                            ColliderType colliderType = ColliderType::AUTO);
    void PlayFX(DrawKnifePhysics* drawKnife);
    void StopFX(DrawKnifePhysics* drawKnife);
    // The tilt target in degrees; a smoothTime of 0 applies it at once.
    void SetTargetTilt(float tilt, float smoothTime);

    // The texture mappings that carry a trunk material region over to a strip of it (start:
    // walking from point s, end: walking back from point e), public for tests.
    UVsOption StartOption(const std::vector<int>& ids, int s, int e, float startLenght, bool invert) const;
    UVsOption EndOption(const std::vector<int>& ids, int s, int e, float startLenght, bool invert) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateWoodChips(int index);
    UVsOption MappingOption(float inside, float outside, float before, float startLenght, bool invert) const;
    int Wrap(int k) const;

    Subscriptions lineSubscriptions_;
};

}  // namespace game
