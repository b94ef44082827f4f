/*
 * Carves a tube by moving, inserting and removing its rings as the knife advances, working in
 * pairs of distance and diameter. Dig drives it all: it joins the knife's position to that of the
 * previous call, finds the ring segment around it, clips the path where it crosses the wood, edits
 * the rings and passes the length cut to the spiral holder. Ring indexes and the points of the
 * current cut carry over between calls, so an insert or removal has to be matched by a shift of
 * the index in use.
 */
#include "game/carving/Trunk.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/carving/CarvingStats.h"

namespace game {

REGISTER_COMPONENT(Trunk);

namespace {

// Clamped share of the way from one value to the other, in either direction: 3 between 2 and 6
// gives 0.25. Equal bounds give 0 instead of dividing by zero.
float Fraction(float value, float from, float to) {
    return to == from ? 0.0f : Mathf::Clamp01((value - from) / (to - from));
}

}  // namespace

float Trunk::scale() const {
    const LineMeshRenderer* line = lineMeshRenderer.get();
    return line ? line->scale : 0.0f;
}

// ---- Lifecycle ----

void Trunk::Awake() {
    if (!lineMeshRenderer) lineMeshRenderer = GetComponent<LineMeshRenderer>();
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line) return;
    // Trunks carry no refresher: a tube never built is built here.
    if (auto* filter = line->GetComponent<MeshFilter>(); filter && !filter->hasMesh()) line->Refresh();
}

void Trunk::Start() {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line) return;
    // The capture collider keeps the uncarved tube: rebuilding a triangle tree every carved frame
    // would cost more than the whole carving, and the rail only needs the outline to catch the knife.
    if (auto* collider = line->GetComponent<MeshCollider>(); collider && line->mesh) {
        // Joins the submesh lists into one, leaving out triangles whose three indexes are all the
        // same.
        std::vector<int> triangles;
        for (const SubTriangles& list : line->subTrianglesMain()) {
            const std::vector<int>& t = list.triangles;
            for (size_t k = 0; k + 2 < t.size(); k += 3)
                if (t[k] != t[k + 1] || t[k + 1] != t[k + 2])
                    triangles.insert(triangles.end(), {t[k], t[k + 1], t[k + 2]});
        }
        collider->SetMesh(line->verticesMain(), triangles);
    }
    // Turned off after the collider has its mesh, so that later carving leaves that outline alone.
    line->useMeshCollider = false;
    // Rings inserted by Dig keep the frames Dig gives them; the authored rings keep theirs.
    for (LineMeshPosition& ring : line->positions)
        ring.manualRotation = true;
}

// ---- Positions ----

bool Trunk::IsPositionValid(Vector2 position, bool allowReDig) const {
    const LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line || line->positions.empty()) return false;
    const float x = position.x, D = position.y;
    // NaN needs its own test, because it would pass the range comparisons below, which are all
    // false for it.
    if (std::isnan(x)) return false;
    // A point exactly at the last dug distance passes here; Dig itself asks for a strictly greater
    // x before it carves.
    if (allowReDig ? x < 0.0f : x < lastPosition.x) return false;
    if (x > line->positions.back().distanceOnLine) return false;
    if (std::isnan(D) || D < 0.0f || D > line->scale) return false;
    return true;
}

// Tries the end face at `boundary` first, then the surface. Example with S = 3 and boundary 0: a
// path from (-1, 2) to (1, 2) crosses the face at (0, 2). From (4, 5) to (6, 1) the clamped face
// test gives diameter 5, above S, so the surface is used: t = 0.5 and the result is (5, 3).
Vector2 Trunk::CrossingPoint(Vector2 P1, Vector2 P2, float S, float boundary) const {
    float t = Fraction(boundary, P1.x, P2.x);
    float y = P1.y + t * (P2.y - P1.y);
    if (y > S || std::isnan(y)) {
        t = Fraction(S, P1.y, P2.y);
        y = P1.y + t * (P2.y - P1.y);
        // The crossing lies on the surface; in single precision the blend can land a hair above
        // S, which would make the point invalid and lose the last carve of a cut.
        if (y > S) y = S;
    }
    return Vector2(P1.x + t * (P2.x - P1.x), y);
}

Vector2 Trunk::GetEntryPoint(Vector2 P1, Vector2 P2, float S) const {
    return CrossingPoint(P1, P2, S, 0.0f);
}

Vector2 Trunk::GetExitPoint(Vector2 P1, Vector2 P2, float S) const {
    const LineMeshRenderer* line = lineMeshRenderer.get();
    const float end = line && !line->positions.empty() ? line->positions.back().distanceOnLine : 0.0f;
    return CrossingPoint(P1, P2, S, end);
}

// ---- Ring edits ----

void Trunk::InsideMaterial(int ring) {
    lineMeshRenderer->SetMaterialIDs(ring, TrunkMaterialsIds);
}

void Trunk::ExtremityMaterial(int ring) {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (ring < 0 || ring >= line->count()) return;
    line->SetMaterialIDs(ring,
                         std::vector<int>(line->positions[ring].shape2D.size(), line->startExtremityID));
}

void Trunk::Smooth(int ring, bool on) {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (ring < 0 || ring >= line->count()) return;
    line->SetSmoothConnection(ring, std::vector<bool>(line->positions[ring].shape2D.size(), on), false);
}

// Gives the ring the diameter the path had at the ring's distance: from (2, 1) to (6, 3), a ring
// at 3 gets 1.5. A ring outside the path takes the diameter of the nearer end.
void Trunk::InterpolatedScale(int ring, Vector2 from, Vector2 to) {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (ring < 0 || ring >= line->count()) return;
    const float u = Fraction(line->positions[ring].distanceOnLine, from.x, to.x);
    const float d = from.y + u * (to.y - from.y);
    line->SetScale(ring, Vector2(d, d));
}

// ---- Digging ----

bool Trunk::Dig(Vector2 position, bool reset) {
    // 1. The cut diameter, and the path from the previous call.
    const float x0 = position.x;
    const float D0 = 2.0f * position.y;
    // The path is recorded before any early return, so calls made off the trunk still supply the
    // point from which the knife later enters.
    if (previousPositionSet) {
        previousPosition = currentPosition;
    } else {
        // The first call has no path yet, so one is assumed that comes level from in front of the
        // trunk, at the same diameter.
        previousPosition = Vector2(-1.0f, D0);
        previousPositionSet = true;
    }
    currentPosition = Vector2(x0, D0);

    // 2.
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line || line->count() < 2) return false;
    // One valid end is enough to go on: a valid previous point with an invalid current one is how
    // leaving the trunk shows up.
    if (!IsPositionValid(currentPosition) && !IsPositionValid(previousPosition)) return false;
    const float S = line->scale;
    auto ringDistance = [line](int j) { return line->positions[j].distanceOnLine; };

    // 3. The ring segment under the knife.
    const int count = line->count();
    // The search starts at the moving full-diameter ring, as the rings before it are already
    // carved. With rings at 0, 5 and 10 and a start at 0, x0 = 3 gives index 1 and i = 0, while x0
    // = 12 gives index 3, equal to count, which means past the end.
    int g = lastPositionEdited;
    bool advanced = false;
    while (g < count && x0 > ringDistance(g)) {
        ++g;
        advanced = true;
    }
    // When no ring was passed, the segment just after the last edited ring is used, which keeps i
    // from falling below that ring.
    int index = advanced ? g : lastPositionEdited + 1;
    const int i = index - 1;

    // 4. The point on the axis.
    Vector3 P;
    Quaternion Q;
    bool beyond;
    if (index < count) {
        const float t = Fraction(x0, ringDistance(i), ringDistance(index));
        P = Vector3::Lerp(line->positions[i].position, line->positions[index].position, t);
        Q = Quaternion::Lerp(line->positions[i].rotation, line->positions[index].rotation, t);
        beyond = false;
    } else {
        P = line->positions.back().position;
        Q = line->positions.back().rotation;
        beyond = true;
    }

    // 5. Leaving the trunk.
    Vector2 cut = currentPosition;
    // Redigging is allowed in both tests, so they ask only whether the points lie on the trunk. On
    // the next call the previous point is off the trunk, so the exit is not handled twice.
    if (!IsPositionValid(cut, true) && IsPositionValid(previousPosition, true) && x0 > lastPosition.x) {
        const Vector2 E = GetExitPoint(previousPosition, cut, S);
        if (beyond) {
            // Past the end: the moving cut face goes, and the wood up to the end is cut.
            line->RemoveAt(lastPositionEdited, false);
            // The ring before the removed one was the moving cut-diameter ring; it now becomes
            // ordinary carved surface.
            InsideMaterial(lastPositionEdited - 1);
            Smooth(lastPositionEdited - 1, true);
            // The removal moved later rings down by one, so the passed rings, up to the trunk's
            // last, now run from lastPositionEdited to i - 1.
            for (int j = lastPositionEdited; j <= i - 1 && j < line->count(); ++j) {
                InterpolatedScale(j, previousPosition, Vector2(E.x, cut.y));
                InsideMaterial(j);
                Smooth(j, true);
            }
            const float length = positions.empty() ? 0.0f : E.x - positions.back().x;
            if (length > 0.0f) CarvingStats::carvedLength += length;
            FormSpirals(P, Q, length, S - cut.y, x0);
            // `cut` keeps its place past the end, which step 6 rejects, so this call edits rings
            // and grows the spirals yet returns false.
            index = i;
        } else {
            // Through the surface: the cut ends where the knife's path leaves the wood.
            cut = E;
        }
    }

    // 6. Carving.
    const float x = cut.x, D = cut.y;
    // Covers both a knife still in the wood and a cut clipped to the surface in step 5.
    if (IsPositionValid(cut) && x > lastPosition.x) {
        // a. A new cut.
        if (!IsPositionValid(previousPosition, true) || reset) positions.clear();

        // b. Entering.
        if (positions.empty()) {
            // An empty list means a cut is starting. The entry point lies on the line from the
            // previous call, so wood crossed between two calls is counted too.
            const Vector2 N = GetEntryPoint(previousPosition, cut, S);
            const int next = std::min(index, count - 1);
            const float c = Fraction(N.x, ringDistance(i), ringDistance(next));
            const Vector3 Pn = Vector3::Lerp(line->positions[i].position, line->positions[next].position, c);
            const Quaternion Qn =
                Quaternion::Lerp(line->positions[i].rotation, line->positions[next].rotation, c);
            // Entered through the surface rather than the front face.
            const bool side = std::fabs(N.y - S) <= std::fabs(N.x);
            // The nearer boundary decides. With S = 3, an entry at (0, 2) is 1 from the surface
            // and 0 from the front, so it is a front entry; (5, 3) is a side entry.
            if (!side) {
                for (int j = lastPositionEdited; j <= index - 1; ++j) {
                    InterpolatedScale(j, previousPosition, cut);
                    InsideMaterial(j);
                    Smooth(j, true);
                }
            }
            // Must come before FormSpirals, which does nothing without a holder. A later cut on
            // this trunk keeps the holder it already has.
            if (!spiralsHolder) CreateSpiralHolder();
            if (x - N.x > 0.0f) CarvingStats::carvedLength += x - N.x;
            FormSpirals(P, Q, x - N.x, S - D, x);
            // A side entry needs an extra ring so that the uncarved wood before it keeps its
            // shape.
            if (side)
                line->Insert(index);
            else
                index = index - 1;  // the front ring is reused
            // The entry ring, the cut behind the knife, the moving cut-diameter ring and the moving
            // full-diameter ring.
            line->SetPosition(index, Pn);
            line->SetRotation(index, Qn);
            line->SetScale(index, Vector2(N.y, N.y));
            InsideMaterial(index);
            Smooth(index, false);
            line->Insert(index + 1);
            line->SetPosition(index + 1, P);
            line->SetRotation(index + 1, Q);
            line->SetScale(index + 1, Vector2(D, D));
            InsideMaterial(index + 1);
            line->Insert(index + 2);
            line->SetPosition(index + 2, P);
            line->SetRotation(index + 2, Q);
            line->SetScale(index + 2, Vector2(D, D));
            InsideMaterial(index + 2);
            Smooth(index + 2, false);
            line->Insert(index + 3);
            line->SetPosition(index + 3, P);
            line->SetRotation(index + 3, Q);
            Smooth(index + 3, false);
            // Index again names the first uncarved ring after the knife. Example: rings at 0 and
            // 10 with a front entry at x = 2 start from index 1; the entry ring is 0, the new
            // rings are 1 to 3, and the old end ring is now 4.
            index = index + 4;
        }

        // Still false on the entry call, since the point is added at the end. Steps c to e are
        // then skipped and the length in f is 0, because the entry block has already placed the
        // rings and counted the length.
        const bool hadPoints = !positions.empty();
        const Vector2 last = hadPoints ? positions.back() : Vector2(x, D);
        const float lx = last.x, lD = last.y;

        // c. Uncarved rings the cut front passed within this frame become carved rings, placed
        // where the passed rings were, at the diameter the cut had there.
        if (hadPoints) {
            // Going upward reads ring j + 2 before the loop overwrites it. With lastPositionIndex
            // = 3 and index = 6, ring 3 takes the place of ring 5, and rings 4 and 5 are left to
            // be the moving pair. Between (2, 1) and (6, 2), a passed ring at 5 gets diameter
            // 1.75.
            for (int j = lastPositionIndex; j <= index - 3; ++j) {
                LineMeshPosition& from = line->positions[j + 2];
                const float d = from.distanceOnLine;
                const Vector3 p = from.position;
                const Quaternion q = from.rotation;
                const float a = Fraction(d, lx, x);
                line->SetPosition(j, p);
                line->SetRotation(j, q);
                line->positions[j].distanceOnLine = d;
                const float s = lD + a * (D - lD);
                line->SetScale(j, Vector2(s, s));
                InsideMaterial(j);
                Smooth(j, true);
            }
        }

        // d. A carved ring is left behind every 1 / resolution.
        if (index == lastPositionEdited + 1 && positions.size() >= 2 && index - 3 >= 0 &&
            x - ringDistance(index - 3) > 1.0f / resolution) {
            // Reached when no uncarved ring was passed and the last carved ring, index - 3, is far
            // enough behind: over 10 units at resolution 0.1. The values are copied first because
            // Insert changes the list that `moving` refers to. The new ring stays at the knife's
            // previous place, and the moving pair shifts up by one.
            const LineMeshPosition& moving = line->positions[index - 2];
            const Vector3 p = moving.position;
            const Quaternion q = moving.rotation;
            const Vector2 s = moving.scale;
            line->Insert(index - 2);
            line->SetPosition(index - 2, p);
            line->SetRotation(index - 2, q);
            line->SetScale(index - 2, s);
            InsideMaterial(index - 2);
            index = index + 1;
        }

        // e. The two moving rings follow the knife.
        if (hadPoints) {
            line->SetPosition(index - 2, P);
            line->SetRotation(index - 2, Q);
            line->SetScale(index - 2, Vector2(D, D));
            line->SetPosition(index - 1, P);
            line->SetRotation(index - 1, Q);
            line->SetScale(index - 1, Vector2(S, S));
            // After passed rings or the insert in step d, the moving pair sits at other indexes,
            // so its materials and hard edges have to be set again.
            if (index > lastPositionEdited + 1) {
                InsideMaterial(index - 2);
                ExtremityMaterial(index - 2);
                Smooth(index - 2, false);
                Smooth(index - 1, false);
            }
        }

        // f.
        const float length = hadPoints ? x - lx : 0.0f;
        CarvingStats::carvedLength += length;
        FormSpirals(P, Q, length, S - D, x);

        // g.
        lastPosition = cut;
        // Set after all index shifts, so the next call starts its search at the full-diameter
        // ring: 3 in the entry example above.
        lastPositionEdited = lastPositionIndex = index - 1;
        positions.push_back(cut);
        hasBeenDug = true;
        lenghtDug = std::max(lenghtDug, x);
        return true;
    }

    // 7.
    return false;
}

// ---- Spiral holder ----

void Trunk::FormSpirals(Vector3 point, Quaternion rotation, float length, float thickness, float distance) {
    SpiralsHolder* holder = spiralsHolder.get();
    // A following trunk that adopts the holder becomes its parent. From then on this trunk must
    // not move it or grow its spirals.
    if (!holder || holder->transform()->parent() != transform()) return;
    holder->transform()->SetLocalPositionAndRotation(point, rotation);
    holder->FormSpirals(length, thickness, distance);
}

void Trunk::CreateSpiralHolder() {
    // The cut goes on from the trunk before when the two are identical and meet.
    if (SpiralsHolder* main = SpiralsHolder::main; main && CanTheseTrunksBeLinked(main->trunk.get(), this)) {
        // The second argument keeps the world pose, so the shaving does not jump. CreateSpirals is
        // not called here, as the adopted spirals carry on growing.
        main->transform()->SetParent(transform(), true);
        spiralsHolder = main;
        main->Init(this);
        return;
    }
    GameObject* copy = Instantiate(spiralHolderRef, transform());
    SpiralsHolder* holder = copy ? copy->GetComponent<SpiralsHolder>() : nullptr;
    // On failure spiralsHolder stays unset: carving goes on without shavings, and the next cut to
    // start tries again.
    if (!holder) {
        Log::Error("Trunk: the spiral holder template carries no SpiralsHolder");
        return;
    }
    spiralsHolder = holder;
    holder->Init(this);
    holder->CreateSpirals(spiralsIndexs);
    OnChangeTrunkWhileDigging.Invoke();
}

// ---- Linking ----

bool Trunk::CanTheseTrunksBeLinked(const Trunk* trunk1, const Trunk* trunk2) {
    // The order of the arguments matters, because the end of trunk1 is matched with the start of
    // trunk2. A trunk is never linked to itself.
    if (!trunk1 || !trunk2 || trunk1 == trunk2) return false;
    const LineMeshRenderer* l1 = trunk1->lineMeshRenderer.get();
    const LineMeshRenderer* l2 = trunk2->lineMeshRenderer.get();
    if (!l1 || !l2 || l1->positions.empty() || l2->positions.empty()) return false;
    // Sizes are compared before contents, so the loops further down can index both lists with one
    // counter.
    if (trunk1->spiralsIndexs.size() != trunk2->spiralsIndexs.size()) return false;
    if (l1->shape.size() != l2->shape.size()) return false;
    const MeshRenderer* r1 = l1->GetComponent<MeshRenderer>();
    const MeshRenderer* r2 = l2->GetComponent<MeshRenderer>();
    const int materials1 = r1 ? r1->materialCount() : 0;
    const int materials2 = r2 ? r2->materialCount() : 0;
    if (materials1 != materials2) return false;
    if (trunk1->SpiralsMaterialsIds.size() != trunk2->SpiralsMaterialsIds.size() ||
        trunk1->TrunkMaterialsIds.size() != trunk2->TrunkMaterialsIds.size() ||
        l1->materialIDs.size() != l2->materialIDs.size())
        return false;
    if (trunk1->SideMaterialId != trunk2->SideMaterialId) return false;
    if (std::fabs(l1->scale - l2->scale) > 0.01f) return false;
    for (size_t k = 0; k < trunk1->spiralsIndexs.size(); ++k)
        if (trunk1->spiralsIndexs[k].startIndex != trunk2->spiralsIndexs[k].startIndex ||
            trunk1->spiralsIndexs[k].endIndex != trunk2->spiralsIndexs[k].endIndex)
            return false;
    // The limit is on the squared distance, so matching outline points may differ by less than
    // 0.00001 units.
    for (size_t k = 0; k < l1->shape.size(); ++k)
        if ((l1->shape[k] - l2->shape[k]).sqrMagnitude() >= 1e-10f) return false;
    for (int k = 0; k < materials1; ++k)
        if (r1->sharedMaterials()[k] != r2->sharedMaterials()[k]) return false;
    if (trunk1->SpiralsMaterialsIds != trunk2->SpiralsMaterialsIds ||
        trunk1->TrunkMaterialsIds != trunk2->TrunkMaterialsIds || l1->materialIDs != l2->materialIDs)
        return false;
    // The ends are compared in world space, since each trunk has its own transform.
    const Transform* t1 = l1->transform();
    const Transform* t2 = l2->transform();
    const LineMeshPosition& end1 = l1->positions.back();
    const LineMeshPosition& start2 = l2->positions.front();
    if (Vector3::Distance(t1->TransformPoint(end1.position), t2->TransformPoint(start2.position)) > 0.01f)
        return false;
    // The absolute value is needed because q and -q are the same rotation.
    const float dot =
        std::fabs(Quaternion::Dot(t1->rotation() * end1.rotation, t2->rotation() * start2.rotation));
    // A dot of 0.999999 is about 0.16 degrees, well under the limit, so treating anything closer
    // as 0 avoids imprecise acos values near 1 without changing the answer. A dot of 0.9999 gives
    // about 1.6 degrees and no link.
    const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
    return angle <= 1.0f;
}

}  // namespace game
