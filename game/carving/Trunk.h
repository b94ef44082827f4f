#pragma once
// Trunk: a wooden log on a rail, drawn as a tube by its line renderer (a chain of rings, each
// with a position, a rotation, a diameter and a distance along the line) and carved ring by ring
// by the riding knife. The rail that carries the trunk calls Dig every frame with the knife's
// distance along the trunk and its cutting radius: behind the knife the rings take the cut
// diameter, at the knife a ring of the cut diameter and a ring of the full diameter (the cut
// face) move along with it, and carved rings are left behind at a fixed spacing. Wood is never
// dug twice: a new cut can only start beyond the last dug point.
//
// The trunk owns its spiral holder (a child object made from spiralHolderRef when a cut starts)
// or adopts the holder of the trunk it continues when the two can be linked, so a shaving goes on
// across a row of identical trunks. Every carving dig moves the holder to the cutting point and
// grows its spirals by the length dug.
//
// Units: distances along the trunk and diameters in the line renderer's local units; the trunk's
// diameter S is the renderer's scale. The trunk sits on its line's object (the holder's local pose
// is the point on the line's axis).
// Frame phases: Awake builds the tube when it was never built; Start freezes the ring frames and
// the mesh collider; Dig from the rail's per-frame update. Ring edits are rebuilt by the renderer
// after all updates, so ring distances read by Dig are those of the last rebuild.
#include <limits>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/carving/ColliderType.h"
#include "game/carving/SpiralIndexRange.h"
#include "game/carving/SpiralsHolder.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/util/GameCommon.h"

namespace game {

class Trunk : public ComponentT<Trunk> {
public:
    // How the curl radius of the spirals is computed (see SpiralsHolder::FormSpirals).
    enum class RadiusMode : int { THICKNESS = 0, LENGHT = 1, ANGLE = 2 };

    template <class V>
    void Fields(V& v) {
        v("lineMeshRenderer", lineMeshRenderer);
        v("spiralHolderRef", spiralHolderRef);
        v("spiralsIndexs", spiralsIndexs);
        v("spiralLenghtMax1", spiralLenghtMax1);
        v("spiralLenghtMax2", spiralLenghtMax2);
        v("resolution", resolution);
        v("X", X);
        v("A", A);
        v("B", B);
        v("C", C);
        v("colliderType", colliderType);
        v("delayBeforeEnable", delayBeforeEnable);
        v("inheritVelocity", inheritVelocity);
        v("breakForce", breakForce);
        v("SideMaterialId", SideMaterialId);
        v("SpiralsMaterialsIds", SpiralsMaterialsIds);
        v("TrunkMaterialsIds", TrunkMaterialsIds);
        v("controlCameraDepth", controlCameraDepth);
    }
    Ref<LineMeshRenderer> lineMeshRenderer;       // the tube; its scale is the trunk diameter S
    std::shared_ptr<Template> spiralHolderRef;    // template of the holder (carries a SpiralsHolder)
    std::vector<SpiralIndexRange> spiralsIndexs;  // cross-section point ranges, one spiral each
    // Range of each spiral's random maximum length; equal bounds (infinity included) give that
    // bound.
    float spiralLenghtMax1 = Mathf::Infinity;
    float spiralLenghtMax2 = Mathf::Infinity;
    float resolution = 0.1f;  // carved rings per unit left behind the cut: one every 1 / resolution
    RadiusMode X = RadiusMode::THICKNESS;
    // Curl radius = C + A b^2 + B b, b chosen by X.
    float A = 1.0f;
    float B = 0.25f;
    float C = 0.25f;
    ColliderType colliderType = ColliderType::AUTO;   // collider kind of broken spirals
    float delayBeforeEnable = 0.25f;                  // seconds before a broken spiral collides
    float inheritVelocity = 1.0f;                     // share of the spiral's velocity it keeps
    Vector3 breakForce = Vector3(0.0f, 5.0f, 15.0f);  // velocity change on a break, spiral axes
    int SideMaterialId = 0;                           // material index of spiral sides
    std::vector<int> SpiralsMaterialsIds;  // per cross-section point: material of the spiral's inside
    std::vector<int> TrunkMaterialsIds;    // per cross-section point: material of the carved surface
    bool controlCameraDepth = true;        // growing spirals push the camera back

    // ---- State ----
    Ref<SpiralsHolder> spiralsHolder;  // the holder forming this trunk's spirals
    // Raised when this trunk starts a new spiral holder (not when it adopts a linked one).
    Event<> OnChangeTrunkWhileDigging;
    bool hasBeenDug = false;
    float lenghtDug = -Mathf::Infinity;  // largest distance dug so far
    std::vector<Vector2> positions;      // (distance, cut diameter) of the current cut
    int lastPositionEdited = 0;          // ring index of the moving full-diameter ring
    int lastPositionIndex = 0;           // the same; lower bound of the ring conversion
    Vector2 currentPosition;             // (distance, diameter) of this call
    Vector2 previousPosition;            // (distance, diameter) of the previous call
    bool previousPositionSet = false;
    Vector2 lastPosition;  // (distance, diameter) of the last carving dig

    // position = (x, r): x the knife's distance along the trunk, r its cutting radius. Carves and
    // returns true when (x, 2r) lies on the trunk beyond the last dug point; leaving the trunk
    // (past its end or through its surface) finishes the cut where the knife's path crossed.
    bool Dig(Vector2 position, bool reset = false);
    // position = (x, D) with D a diameter: a number on the trunk (from 0 with allowReDig, else from
    // the last dug point), up to its last ring, with 0 <= D <= S.
    bool IsPositionValid(Vector2 position, bool allowReDig = false) const;
    // Where the straight path from P1 to P2 (both (distance, diameter)) crosses the trunk's front
    // face (entry) or back face (exit), or else its surface.
    Vector2 GetEntryPoint(Vector2 P1, Vector2 P2, float S) const;
    Vector2 GetExitPoint(Vector2 P1, Vector2 P2, float S) const;
    // Whether trunk2 continues trunk1's cut: identical cross-sections, materials, index lists,
    // spiral ranges and diameter (within 0.01), with trunk1's last ring meeting trunk2's first
    // within 0.01 units and 1 degree.
    static bool CanTheseTrunksBeLinked(const Trunk* trunk1, const Trunk* trunk2);

    // The trunk's diameter S (its renderer's scale), 0 without a renderer.
    float scale() const;

    void Awake() override;
    void Start() override;

private:
    Vector2 CrossingPoint(Vector2 P1, Vector2 P2, float S, float boundary) const;
    void CreateSpiralHolder();
    void FormSpirals(Vector3 point, Quaternion rotation, float length, float thickness, float distance);
    // Ring edits.
    void InsideMaterial(int ring);
    void ExtremityMaterial(int ring);
    void Smooth(int ring, bool on);
    void InterpolatedScale(int ring, Vector2 from, Vector2 to);
};
KNIFE_ENUM_NAMES(Trunk::RadiusMode, THICKNESS, LENGHT, ANGLE);

}  // namespace game
