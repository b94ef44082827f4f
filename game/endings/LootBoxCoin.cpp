/*
 * Runs a ring-shaped prize box from construction to payout. The current radius is the state its
 * parts share: tweens write only that number, and the per-frame update notices the change,
 * reshapes the ring mesh and shifts whatever hangs under two of the anchors. Awake has to build
 * the ring's points before Init can draw them. A valid hit or a direct call then opens the box:
 * one method starts the tween, pays, schedules the coin throw and the closing, and locks the box
 * last.
 */
#include "game/endings/LootBoxCoin.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/carving/BrokenSpiral.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunReport.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Collectable.h"
#include "game/publisher/Localization.h"
#include "game/ui/TextManager.h"
#include "game/util/ConstantRotation.h"
#include "game/util/MyLib.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(LootBoxCoin);

int LootBoxCoin::boxesOpened = 0;

namespace {
// Boxes opened in the run, reported whenever a level is played.
[[maybe_unused]] const bool g_reported = RunReport::Add("lootboxes", 67, []() -> std::optional<std::string> {
    if (!LevelManager::instance) return std::nullopt;
    return std::to_string(LootBoxCoin::boxesOpened);
});

// Depth-first search below root, which is not tested itself; the first match in child order wins
// and a missing name gives null, so users of the anchors check them.
Transform* FindAnchor(Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (Transform* found = FindAnchor(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

// ---- LootBox ----

Vector3 LootBoxCoin::localPosition() const {
    return transform()->localPosition();
}

void LootBoxCoin::SetLocalPosition(Vector3 position) {
    transform()->SetLocalPosition(position);
}

Vector3 LootBoxCoin::cameraCenter() const {
    // A point on the closed ring's outer top, halfway along the box: with radiusClose 1 and
    // boxLenght 1 it lies 1 up and 0.5 forward of the pivot. The current radius is left out, so
    // the framing does not depend on how far the ring has opened.
    const Transform* t = transform();
    return t->position() + t->up() * radiusClose + t->forward() * (boxLenght / 2.0f);
}

// ---- Creation: what the authoring step would have built ----

void LootBoxCoin::Awake() {
    if (!boxLine) boxLine = GetComponent<LineMeshRenderer>();
    if (!boxRenderer) boxRenderer = GetComponent<MeshRenderer>();
    if (!boxText) boxText = GetComponentInChildren<TextMesh3D>(true);
    moveWithAll = FindAnchor(transform(), "moveWithAll");
    moveWithRadius = FindAnchor(transform(), "moveWithRadius");
    moveWithLenght = FindAnchor(transform(), "moveWithLenght");
    radius = previousRadius = radiusClose;
    previousLenght = boxLenght;
    BuildRing();
    gameObject()->SetName("LootBox " + text);
}

void LootBoxCoin::BuildRing() {
    LineMeshRenderer* line = boxLine.get();
    if (!line) return;
    line->loop = true;
    // Profile x runs from 0 to boxLenght and y is measured from the circle, so the outer face sits
    // at the radius and the edges reach inward: radius 1 and thickness 0.2 end at 0.8.
    line->shape = {{0.0f, -thickness}, {0.0f, 0.0f}, {boxLenght, 0.0f}, {boxLenght, -thickness}};
    line->positions.clear();
    const std::vector<Vector2> circle = MyLib::GetCirclePoints(radiusClose, resolution);
    const int n = static_cast<int>(circle.size());
    for (int i = 0; i < n; ++i) {
        // The frame of each point is fixed for good: forward along the ring, up pointing away
        // from the axis, so the wall profile's x runs along the box axis and its y outward.
        const Vector2 c = circle[i];
        // The tangent is taken from both neighbours, with the index wrapped because the ring is
        // closed; adding n before subtracting 1 keeps it from going negative. For n = 24 and i = 0
        // the neighbours are 1 and 23.
        const Vector2 ahead = circle[(i + 1) % n] - circle[(i + n - 1) % n];
        LineMeshPosition p;
        p.position = Vector3(c.x, c.y, 0.0f);
        p.rotation = Quaternion::LookRotation(Vector3(ahead.x, ahead.y, 0.0f), Vector3(c.x, c.y, 0.0f));
        p.manualRotation = true;
        line->positions.push_back(p);
    }
}

// ---- Initialisation ----

void LootBoxCoin::Init(float delay) {
    if (delay <= 0.0f)
        InitNow();
    else
        StartRoutine(After(delay, [this] { InitNow(); }));
}

void LootBoxCoin::InitNow() {
    confettiCanons.clear();
    for (ConfettiCanon* canon : GetComponentsInChildren<ConfettiCanon>(true))
        confettiCanons.emplace_back(canon);
    if (LineMeshRenderer* line = boxLine.get()) line->Refresh();
    radius = previousRadius = radiusClose;
    previousLenght = boxLenght;
    SetColor(boxColor);
    if (TextMesh3D* label = boxText.get()) {
        label->SetText(Localization::instance ? Localization::instance->GetTranslation(text) : text);
        label->SetColor(textColor);
    }
}

void LootBoxCoin::SetColor(Color color) {
    if (!baseMaterial) return;
    if (!materialInstance)
        materialInstance = Material::Create(baseMaterial->shader(), baseMaterial->name() + "_copy");
    // Shader and properties are copied anew on each call, and the colour goes on last because the
    // copy would overwrite it. Working on the instance leaves other boxes that share baseMaterial
    // with their own colours.
    materialInstance->SetShader(baseMaterial->shader());
    materialInstance->CopyPropertiesFromMaterial(*baseMaterial);
    materialInstance->SetColor(color);
    if (MeshRenderer* renderer = boxRenderer.get()) renderer->SetSharedMaterial(materialInstance);
}

// ---- Radius ----

Tween LootBoxCoin::ChangeSize(float r, float duration, Ease ease) {
    // Two tweens writing radius would fight each other, so the old one goes first; the new one
    // reads its start through the getter and so continues from wherever the ring stands.
    sizeTween.Kill();
    sizeTween = To([this] { return radius; }, [this](float value) { radius = value; }, r, duration)
                    .SetEase(ease)
                    .SetTarget(this);
    return sizeTween;
}

Tween LootBoxCoin::Pulse() {
    sizeTween.Kill();
    auto get = [this] { return radius; };
    auto set = [this](float value) { radius = value; };
    sizeTween = NewSequence()
                    .Append(To(get, set, radiusClose + 1.5f, 0.1f).SetEase(Ease::OutSine))
                    .Append(To(get, set, radiusClose, 0.2f).SetEase(Ease::InOutSine))
                    .SetTarget(this);
    return sizeTween;
}

void LootBoxCoin::Update() {
    if (radius != previousRadius) FollowRadius();
}

void LootBoxCoin::FollowRadius() {
    if (LineMeshRenderer* line = boxLine.get()) {
        const std::vector<Vector2> circle = MyLib::GetCirclePoints(radius, resolution);
        const int n = std::min(static_cast<int>(circle.size()), line->count());
        for (int i = 0; i < n; ++i)
            line->SetPosition(i, Vector3(circle[i].x, circle[i].y, 0.0f));
    }
    // Children move by the difference and keep their own distance from the wall: when the radius
    // goes from 1 to 3, a child at 1.2 ends at 3.2.
    const float change = radius - previousRadius;
    for (Transform* anchor : {moveWithAll.get(), moveWithRadius.get()}) {
        if (!anchor) continue;
        for (int i = 0; i < anchor->childCount(); ++i) {
            Transform* child = anchor->GetChild(i);
            Vector3 p = child->localPosition();
            Vector2 outward(p.x, p.y);
            if (outward.magnitude() <= 1e-5f) continue;  // on the axis: no direction to move along
            outward = outward.normalized() * change;
            child->SetLocalPosition(Vector3(p.x + outward.x, p.y + outward.y, p.z));
        }
    }
    previousRadius = radius;
}

void LootBoxCoin::OnDisable() {
    sizeTween.Kill();
}

// ---- Hit ----

Vector3 LootBoxCoin::BounceVelocity(Vector3 spiralPosition, Vector3 v) const {
    const Vector3 forward = transform()->forward();
    Vector3 d = spiralPosition - transform()->position();
    d -= forward * Vector3::Dot(d, forward);
    const Vector3 n = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero;
    const Vector3 a = Vector3::Normalize(Vector3::Cross(n, v));
    // Turning -v by twice its angle to the normal lands it on the other side of the normal. With n
    // = (0, 1, 0) and v = (1, -1, 0), -v = (-1, 1, 0) is 45 degrees away and turns by 90 to (1, 1,
    // 0).
    const float angle = Vector3::SignedAngle(-v, n, a);
    return Quaternion::AngleAxis(2.0f * angle, a) * -v;
}

void LootBoxCoin::OnCollisionEnter(const Collision& collision) {
    if (m_Locked) return;
    Rigidbody* body = collision.rigidbody;
    if (!body || !body->GetComponent<BrokenSpiral>()) return;
    body->SetVelocity(BounceVelocity(body->transform()->position(), collision.relativeVelocity));
    OpenLootBox(0.0f);
}

// ---- Opening and closing ----

Routine LootBoxCoin::After(float delay, std::function<void()> action) {
    co_await WaitForSeconds(delay);
    action();
}

void LootBoxCoin::OpenLootBox(float delay) {
    if (delay <= 0.0f)
        OpenNow();
    else
        StartRoutine(After(delay, [this] { OpenNow(); }));
}

void LootBoxCoin::OpenNow() {
    // 1-2. The ring springs open and closes again a second after it is fully open.
    Tween opening = ChangeSize(radiusOpen, durationOpen, easeOpen);
    // With the defaults D is 0.5, so the closing starts 1.5 s after the opening and the ring is
    // shut at 2.5 s.
    const float D = opening.Duration();
    CloseLootBox(D + 1.0f);
    // 3-4. Coin models pop out with the ring and fly off a little before it is fully open.
    SpawnCoins();
    // Defaults give 0.5 - 0.15 = 0.35 s, and cannon i fires at 0.35 + 0.1 i. An offset that
    // cancels the whole opening time throws the coins at once.
    const float flight = D + animationDelayOffset;
    if (flight <= 0.0f)
        ThrowCoins();
    else
        StartRoutine(After(flight, [this] { ThrowCoins(); }));
    // 5. Paid at once: the flying coins are only the show.
    if (money != 0) MoneyManager::SetMoney(MoneyManager::money() + money);
    // 6. The amount, floating up from the box.
    if (TextManager::instance)
        TextManager::instance->SpawnText("+" + std::to_string(money), Color::white, transform()->position(),
                                         0.0f, 0.1f, 0.8f);
    // 7-8.
    if (HapticManager::instance) HapticManager::instance->MediumImpact(50, 0.0f);
    if (SoundManager::instance && sound) SoundManager::instance->PlaySound(sound, transform()->position());
    // 9. One cannon after the other as the coins fly.
    for (size_t i = 0; i < confettiCanons.size(); ++i)
        if (ConfettiCanon* canon = confettiCanons[i].get())
            canon->Fire(static_cast<float>(i) * 0.1f + flight);
    ++boxesOpened;
    // 10.
    m_OnOpen.Invoke(this);
    // Set after the listeners have run, so the box ends up locked even if one of them unlocked it.
    m_Locked = true;
}

void LootBoxCoin::CloseLootBox(float delay) {
    auto close = [this] {
        ChangeSize(radiusClose, durationClose, easeClose);
        // Raised as the closing tween starts, not when the ring has reached radiusClose.
        m_OnClose.Invoke(this);
    };
    if (delay <= 0.0f)
        close();
    else
        StartRoutine(After(delay, close));
}

void LootBoxCoin::FireConfettis(float delay) {
    for (const Ref<ConfettiCanon>& canon : confettiCanons)
        if (canon) canon->Fire(delay);
}

// ---- Coin models ----

void LootBoxCoin::SpawnCoins() {
    ObjectPool* pool = ObjectPool::SharedInstance;
    if (!pool) return;
    // Without the anchor the models hang on the box itself, where FollowRadius does not carry
    // them.
    Transform* parent = moveWithRadius ? moveWithRadius.get() : transform();
    for (int i = 0; i < money; ++i) {
        GameObject* coin = pool->GetPooledObject("CoinModel");
        // An empty pool only cuts the show short; OpenNow pays the full amount regardless.
        if (!coin) break;
        Transform* t = coin->transform();
        t->SetParent(parent, false);
        // Pooled coins come back at whatever scale their last flight left them (a homing coin
        // shrinks to nothing), so the scale is set rather than multiplied.
        t->SetLocalScale(Vector3::one * coinScale);
        // The added 90 puts angle 0 at the ring's top (local y) instead of on local x; the default
        // -180 to 180 covers the whole ring.
        const float theta = Random::Range(startAngle + 90.0f, endAngle + 90.0f) * Mathf::Deg2Rad;
        // The floor keeps a coin off the axis, where FollowRadius would find no direction to move
        // it.
        const float rho = std::max(radius + radiusOffset, 0.01f);
        t->SetLocalPosition(Vector3(std::cos(theta) * rho, std::sin(theta) * rho, 0.0f));
        t->SetLocalEulerAngles(MyLib::RandomVector3(Vector3(-10, -10, -10), Vector3(10, 10, 10)) +
                               Vector3(0, 90, 0));
        coins.emplace_back(coin);
    }
}

void LootBoxCoin::ThrowCoins() {
    for (const Ref<GameObject>& coin : coins) {
        if (!coin) continue;
        // Detached with its world position kept, so the ring's closing no longer drags the coin
        // along.
        coin->transform()->SetParent(nullptr, true);
        // A drift along the box axis (either way), then homing onto the coin counter.
        float speed = Random::Range(initSpeedMin, initSpeedMax);
        if (Random::value() < 0.5f) speed = -speed;
        Collectable* flight = Collectable::On(coin.get());
        flight->velocity = transform()->forward() * speed;
        flight->drag = drag;
        flight->delayPos = Random::Range(delayPosMin, delayPosMax);
        flight->durationPos = durationPos;
        flight->smoothTimeStart = smoothTimeStart;
        flight->smoothTimeEnd = smoothTimeEnd;
        flight->PLay();
        // One spin per coin, whoever used the pooled coin before.
        ConstantRotation* spin = coin->GetComponent<ConstantRotation>();
        if (!spin) spin = coin->AddComponent<ConstantRotation>();
        spin->Speed = MyLib::RandomVector3(Vector3(-1, -1, -1), Vector3(1, 1, 1)) * 360.0f;
    }
    coins.clear();
}

}  // namespace game
