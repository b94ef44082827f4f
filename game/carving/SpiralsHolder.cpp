#include "game/carving/SpiralsHolder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/carving/Spiral.h"
#include "game/carving/Trunk.h"
#include "game/carving/WoodChipsFX.h"
#include "game/carving/WoodChipsFxParameters.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/fx/HapticManager.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(SpiralsHolder);

SpiralsHolder* SpiralsHolder::main = nullptr;

namespace {

Vector2 Rotate2D(Vector2 p, float degrees) {
    const Vector3 r = Quaternion::Euler(0.0f, 0.0f, degrees) * Vector3(p.x, p.y, 0.0f);
    return Vector2(r.x, r.y);
}

}  // namespace

void SpiralsHolder::Awake() {
    main = this;
}

void SpiralsHolder::OnDestroy() {
    if (main == this) main = nullptr;
    lineSubscriptions_.Clear();
}

void SpiralsHolder::Update() {
    smoothTilt = Mathf::SmoothDamp(smoothTilt, targetTilt, tiltVelocity, tiltSmoothTime, Mathf::Infinity,
                                   Time::deltaTime());
    if (Transform* t = twister.get()) t->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, smoothTilt));
}

float SpiralsHolder::currentLenght() const {
    if (spiralGroups.empty()) return 0.0f;
    const Spiral* spiral = spiralGroups.front().spiral.get();
    return spiral ? spiral->totalLenght : 0.0f;
}

int SpiralsHolder::Wrap(int k) const {
    const int n = static_cast<int>(trunkShape.size());
    return n > 0 ? ((k % n) + n) % n : 0;
}

// ---- Binding ----

void SpiralsHolder::Init(Trunk* newTrunk) {
    // 1.
    lineSubscriptions_.Clear();
    // 2.
    trunk = newTrunk;
    ridableLine = newTrunk ? newTrunk->GetComponent<RidableLine>() : nullptr;
    trunkShape.clear();
    trunkMaterials.clear();
    trunkShapeLenghts.clear();
    if (newTrunk) {
        if (LineMeshRenderer* line = newTrunk->lineMeshRenderer.get()) {
            trunkShape = line->shape;
            if (auto* renderer = line->GetComponent<MeshRenderer>())
                trunkMaterials = renderer->sharedMaterials();
        }
    }
    const int n = static_cast<int>(trunkShape.size());
    trunkShapeLenghts.resize(n);
    for (int k = 0; k < n; ++k)
        trunkShapeLenghts[k] = Vector2::Distance(trunkShape[k], trunkShape[(k + 1) % n]);
    // 3.
    if (RidableLine* line = ridableLine.get()) {
        lineSubscriptions_ +=
            line->onStartDigging.Subscribe([this](DrawKnifePhysics* knife) { PlayFX(knife); });
        lineSubscriptions_ +=
            line->onStopDigging.Subscribe([this](DrawKnifePhysics* knife) { StopFX(knife); });
    }
    // 4.
    if (newTrunk)
        for (SpiralGroup& group : spiralGroups)
            if (Spiral* spiral = group.spiral.get())
                spiral->controlCameraDepth = newTrunk->controlCameraDepth;
}

void SpiralsHolder::CreateSpirals(const std::vector<SpiralIndexRange>& spiralsIndexs) {
    for (const SpiralIndexRange& range : spiralsIndexs)
        CreateSpiral(range.startIndex, range.endIndex, 0.0f);
    if (GetComponentInParent<WoodChipsFxParameters>())
        for (const SpiralIndexRange& range : spiralsIndexs)
            CreateWoodChips(range.startIndex);
}

// ---- One spiral ----

Spiral* SpiralsHolder::CreateSpiral(int s, int e, float startLenght) {
    const int n = static_cast<int>(trunkShape.size());
    Trunk* owner = trunk.get();
    LineMeshRenderer* trunkLine = owner ? owner->lineMeshRenderer.get() : nullptr;
    // 1.
    if (!owner || !trunkLine || s < 0 || s > n - 1 || e < 0 || e > n - 1) {
        Log::Error("Wrong Spiral Indexs");
        return nullptr;
    }
    // 2.
    Transform* parent = twister ? twister.get() : transform();
    GameObject* copy = Instantiate(spiralRef, parent);
    Spiral* spiral = copy ? copy->GetComponent<Spiral>() : nullptr;
    LineMeshRenderer* line = spiral ? spiral->lineMeshRenderer.get() : nullptr;
    if (!line) {
        Log::Error("SpiralsHolder: the spiral template carries no Spiral with a line");
        return nullptr;
    }
    spiral->spiralsHolder = this;
    // 3.
    spiral->lenghtMax1 = owner->spiralLenghtMax1;
    spiral->lenghtMax2 = owner->spiralLenghtMax2;
    spiral->colliderType = owner->colliderType;
    spiral->delayBeforeEnable = owner->delayBeforeEnable;
    spiral->breakForce = owner->breakForce;
    spiral->inheritVelocity = owner->inheritVelocity;
    spiral->controlCameraDepth = owner->controlCameraDepth;

    // 4-5. Outer side s .. e + 1, then inner side e + 1 .. s.
    const int c = Wrap(e - s) + 2;
    std::vector<Vector2> shape;
    shape.reserve(2 * c);
    Vector2 sum = Vector2::zero;
    for (int k = 0; k < c; ++k) {
        shape.push_back(trunkShape[Wrap(s + k)]);
        sum += trunkShape[Wrap(s + k)];
    }
    for (int k = c - 1; k >= 0; --k)
        shape.push_back(trunkShape[Wrap(s + k)]);

    // 6. The spiral sits at the outer side's centroid, the trunk's axis at -g.
    const float scale = trunkLine->scale;
    line->scale = scale;
    const Vector2 g = sum / static_cast<float>(c);
    copy->transform()->SetLocalPosition(Vector3(g.x * scale, g.y * scale, 0.0f));
    for (Vector2& p : shape)
        p -= g;
    Vector2 center = -g;

    // 7. The chord from the strip's first to its last outer point lies along x in the spiral's frame.
    const Vector2 chord = trunkShape[Wrap(e + 1)] - trunkShape[s];
    float a = chord.magnitude() < 1e-15f ? 0.0f : Vector2::Angle(Vector2(1.0f, 0.0f), chord);
    if (chord.y < 0.0f) a = -a;
    copy->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, a));
    for (Vector2& p : shape)
        p = Rotate2D(p, -a);
    center = Rotate2D(center, -a);

    // 8. Smooth groups: the strip's own, hard at both sides.
    std::vector<int> smooth;
    smooth.reserve(2 * c);
    const auto& trunkGroups = trunkLine->smoothGroup;
    auto groupOf = [&](int k) { return trunkGroups.empty() ? 0 : trunkGroups[Wrap(k) % trunkGroups.size()]; };
    for (int k = 0; k < c - 1; ++k)
        smooth.push_back(groupOf(s + k));
    smooth.push_back(0);
    for (int k = c - 2; k >= 0; --k)
        smooth.push_back(groupOf(s + k));
    smooth.push_back(0);

    // 9. Materials per edge: the trunk's outside on the outer side, the spiral ids inside, the side
    // material at both sides.
    const int m = 2 * c, h = c;
    auto listAt = [&](const std::vector<int>& list, int k) {
        return list.empty() ? 0 : list[static_cast<size_t>(Wrap(k)) % list.size()];
    };
    std::vector<int> ids(m);
    for (int u = 0; u < m; ++u) {
        if (u == h - 1 || u == m - 1)
            ids[u] = owner->SideMaterialId;
        else if (u < h - 1)
            ids[u] = listAt(trunkLine->materialIDs, s + u);
        else
            ids[u] = listAt(owner->SpiralsMaterialsIds, e - u + h);
    }
    // 10.
    line->startExtremityID = trunkLine->startExtremityID;
    line->endExtremityID = trunkLine->endExtremityID;

    // 11. The trunk's materials, less trailing ones nothing uses.
    std::vector<std::shared_ptr<Material>> materials = trunkMaterials;
    auto used = [&](int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end() || id == line->startExtremityID ||
               id == line->endExtremityID;
    };
    while (!materials.empty() && !used(static_cast<int>(materials.size()) - 1))
        materials.pop_back();
    if (auto* renderer = line->GetComponent<MeshRenderer>()) renderer->SetSharedMaterials(materials);

    // 12-14. Texture mapping per material slot.
    const int largest = *std::max_element(ids.begin(), ids.end());
    std::vector<std::optional<UVsOption>> slots(std::max(0, largest) + 1);
    bool same = true;
    for (int k = 0; k <= Wrap(e - s); ++k)
        if (listAt(owner->TrunkMaterialsIds, s + k) != listAt(owner->SpiralsMaterialsIds, s + k))
            same = false;
    for (int u = 0; u < m; ++u) {
        const int v = ids[u];
        if (v < 0) continue;
        if (u == 0)
            slots[v] = StartOption(trunkLine->materialIDs, s, e, startLenght, false);
        else if (u == h - 2)
            slots[v] = EndOption(trunkLine->materialIDs, s, e, startLenght, false);
        else if (u == h && same)
            slots[v] = EndOption(owner->TrunkMaterialsIds, s, e, startLenght, true);
        else if (u == m - 2 && same)
            slots[v] = StartOption(owner->TrunkMaterialsIds, s, e, startLenght, true);
        else if (!slots[v])
            slots[v] = UVsOption(Vector2(1.0f, 1.0f), Vector2(0.0f, startLenght));
    }
    line->UVsOptions.clear();
    for (const auto& slot : slots)
        line->UVsOptions.push_back(slot.value_or(UVsOption()));
    line->shape = shape;
    line->smoothGroup = smooth;
    line->materialIDs = ids;
    line->ClearLine();

    spiralGroups.push_back({spiral, line, shape, center});
    return spiral;
}

// ---- Texture mapping ----

UVsOption SpiralsHolder::MappingOption(float inside, float outside, float before, float startLenght,
                                       bool invert) const {
    const float total = inside + outside;
    Vector2 tilling(total > 0.0f ? inside / total : 1.0f, 1.0f);
    if (invert) tilling.x = -tilling.x;
    const float shift = invert ? outside - before : before;
    return UVsOption(tilling, Vector2(inside > 0.0f ? shift / inside : 0.0f, startLenght));
}

// The walks count every edge of the region once: a ring of one material covers the whole
// perimeter, which is what the trunk's own texture spans.
UVsOption SpiralsHolder::StartOption(const std::vector<int>& ids, int s, int e, float startLenght,
                                     bool invert) const {
    const int n = static_cast<int>(trunkShape.size());
    if (n == 0 || ids.empty()) return UVsOption();
    auto id = [&](int k) { return ids[static_cast<size_t>(Wrap(k)) % ids.size()]; };
    const int M = id(s);
    float inside = 0.0f, outside = 0.0f;
    int regionStart = s;
    bool changed = false;
    // 1. Forward from edge s: the strip's edges inside, the rest of the region outside.
    bool passed = false;
    int k = s;
    for (int steps = 0; steps < 9999; ++steps) {
        (passed ? outside : inside) += trunkShapeLenghts[k];
        if (k == Wrap(e)) passed = true;
        const int next = Wrap(k + 1);
        if (next == Wrap(s)) {
            regionStart = 0;
            break;
        }
        if (id(next) != M) {
            changed = true;
            break;
        }
        k = next;
    }
    // 2. Backward from edge s - 1 to where the region starts.
    if (changed && id(s - 1) == M) {
        bool reachedEnd = false;
        k = Wrap(s - 1);
        for (int steps = 0; steps < 9999; ++steps) {
            if (k == Wrap(e)) reachedEnd = true;
            (reachedEnd ? inside : outside) += trunkShapeLenghts[k];
            regionStart = k;
            const int previous = Wrap(k - 1);
            if (id(previous) != M || previous == Wrap(s)) break;
            k = previous;
        }
    }
    // 3.
    float before = 0.0f;
    for (int j = regionStart, steps = 0; j != Wrap(s) && steps < n; j = Wrap(j + 1), ++steps)
        before += trunkShapeLenghts[j];
    // 4.
    return MappingOption(inside, outside, before, startLenght, invert);
}

UVsOption SpiralsHolder::EndOption(const std::vector<int>& ids, int s, int e, float startLenght,
                                   bool invert) const {
    const int n = static_cast<int>(trunkShape.size());
    if (n == 0 || ids.empty()) return UVsOption();
    auto id = [&](int k) { return ids[static_cast<size_t>(Wrap(k)) % ids.size()]; };
    const int M = id(e);
    float inside = 0.0f, outside = 0.0f;
    int regionStart = Wrap(e);
    bool changed = false;
    // Backward from edge e: the strip's edges inside, the earlier ones of the region outside.
    bool passed = false;
    int k = Wrap(e);
    for (int steps = 0; steps < 9999; ++steps) {
        (passed ? outside : inside) += trunkShapeLenghts[k];
        if (k == Wrap(s)) passed = true;
        regionStart = k;
        const int previous = Wrap(k - 1);
        if (previous == Wrap(e)) {
            regionStart = 0;
            break;
        }
        if (id(previous) != M) {
            changed = true;
            break;
        }
        k = previous;
    }
    // Forward from edge e + 1 over the rest of the region.
    if (changed && id(e + 1) == M) {
        bool reachedStart = false;
        k = Wrap(e + 1);
        for (int steps = 0; steps < 9999; ++steps) {
            if (k == Wrap(s)) reachedStart = true;
            (reachedStart ? inside : outside) += trunkShapeLenghts[k];
            const int next = Wrap(k + 1);
            if (id(next) != M || next == Wrap(e)) break;
            k = next;
        }
    }
    float before = 0.0f;
    for (int j = regionStart, steps = 0; j != Wrap(s) && steps < n; j = Wrap(j + 1), ++steps)
        before += trunkShapeLenghts[j];
    return MappingOption(inside, outside, before, startLenght, invert);
}

// ---- Wood chips ----

void SpiralsHolder::CreateWoodChips(int index) {
    const WoodChipsFxParameters* parameters = GetComponentInParent<WoodChipsFxParameters>();
    const int n = static_cast<int>(trunkShape.size());
    if (!parameters || n == 0 || !parameters->FxRef) return;
    GameObject* copy = Instantiate(parameters->FxRef, transform());
    WoodChipsFX* fx = copy ? copy->GetComponent<WoodChipsFX>() : nullptr;
    if (!fx) return;
    const int i = Wrap(index);
    fx->trunkShapeIndex = i;
    if (!parameters->doNotUseTheseColors) fx->colors = parameters->colors;
    // Outward along the bisector of the two edges meeting at the point.
    auto away = [](Vector2 d) { return d.magnitude() < 1e-5f ? Vector2::zero : d.normalized(); };
    const Vector2 w =
        away(trunkShape[i] - trunkShape[Wrap(i - 1)]) + away(trunkShape[i] - trunkShape[Wrap(i + 1)]);
    copy->transform()->SetLocalRotation(
        Quaternion::Euler(0.0f, 0.0f, Vector2::SignedAngle(Vector2(0.0f, 1.0f), w)));
    const float scale = trunk && trunk->lineMeshRenderer ? trunk->lineMeshRenderer->scale : 1.0f;
    copy->transform()->SetLocalPosition(Vector3(trunkShape[i].x * scale, trunkShape[i].y * scale, 0.0f));
    woodChipsFXs.push_back(fx);
}

void SpiralsHolder::PlayFX(DrawKnifePhysics*) {
    for (const Ref<WoodChipsFX>& fx : woodChipsFXs)
        if (fx) fx->Play();
}

void SpiralsHolder::StopFX(DrawKnifePhysics*) {
    for (const Ref<WoodChipsFX>& fx : woodChipsFXs)
        if (fx) fx->Stop();
}

// ---- Growth ----

void SpiralsHolder::FormSpirals(float lenght, float thickness, float UVsOffsetY) {
    const Trunk* owner = trunk.get();
    if (!owner) return;
    const float scale = owner->scale();
    const float pull = scale > 0.0f ? Mathf::Clamp01(thickness / scale) : 0.0f;
    for (SpiralGroup& group : spiralGroups) {
        Spiral* spiral = group.spiral.get();
        if (!spiral) continue;
        // 1-2. The curl radius.
        float b = thickness;
        if (owner->X == Trunk::RadiusMode::LENGHT)
            b = spiral->totalLenght + lenght;
        else if (owner->X == Trunk::RadiusMode::ANGLE)
            b = spiral->totalAngle +
                (spiral->previousRadius != 0.0f ? lenght / spiral->previousRadius : 0.0f);
        const float radius = owner->C + owner->A * b * b + owner->B * b;
        // 3. The inner side sinks toward the axis by the cut's share of the diameter.
        std::vector<Vector2> shape = group.shape;
        const size_t h = shape.size() / 2;
        for (size_t k = h; k < shape.size(); ++k)
            shape[k] = shape[k] + (group.center - shape[k]) * pull;
        // 4.
        spiral->AddPoint(lenght, radius, shape, UVsOffsetY);
    }
    if (!RemoteConfigLoader::GameplayConfig.Fever) {
        speedFactor += increeseSpeed * Time::deltaTime();
        hapticLenght += speedFactor * lenght;
        if (hapticLenght > 1.0f / hapticByDistance) {
            hapticLenght = 0.0f;
            if (HapticManager* haptics = HapticManager::instance) haptics->LightImpact(10, 0.0f);
        }
    }
}

// ---- Breaking ----

std::vector<BrokenSpiral*> SpiralsHolder::BreakSpirals(Vector3 force, float inheritVelocity,
                                                       float inheritAngularVelocity, float destroyDelay,
                                                       ColliderType colliderType) {
    std::vector<BrokenSpiral*> broken;
    broken.reserve(spiralGroups.size());
    for (SpiralGroup& group : spiralGroups) {
        Spiral* spiral = group.spiral.get();
        broken.push_back(spiral ? spiral->Break(force, inheritVelocity, inheritAngularVelocity,
                                                spiral->delayBeforeEnable, destroyDelay, colliderType)
                                : nullptr);
        if (spiral) group.line = spiral->lineMeshRenderer;
    }
    hapticLenght = std::numeric_limits<float>::infinity();
    speedFactor = 1.0f;
    return broken;
}

std::vector<BrokenSpiral*> SpiralsHolder::BreakSpirals() {
    std::vector<BrokenSpiral*> broken;
    broken.reserve(spiralGroups.size());
    for (SpiralGroup& group : spiralGroups) {
        Spiral* spiral = group.spiral.get();
        broken.push_back(spiral ? spiral->Break(spiral->breakForce, spiral->inheritVelocity, 1.0f,
                                                spiral->delayBeforeEnable, 10.0f, ColliderType::AUTO)
                                : nullptr);
        if (spiral) group.line = spiral->lineMeshRenderer;
    }
    hapticLenght = std::numeric_limits<float>::infinity();
    speedFactor = 1.0f;
    return broken;
}

// ---- Tilt ----

void SpiralsHolder::SetTargetTilt(float tilt, float smoothTime) {
    targetTilt = tilt;
    tiltSmoothTime = smoothTime;
    if (smoothTime == 0.0f) {
        smoothTilt = tilt;
        tiltVelocity = 0.0f;
        if (Transform* t = twister.get()) t->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, tilt));
    }
}

}  // namespace game
