#pragma once
// LootBoxCoin: the paying box of a finish, a ring-shaped tube that the thrown spiral can hit. A
// hit by a broken spiral on an unlocked box bounces the spiral off the ring wall and opens the
// box: the ring springs open, the box pays its coins at once (the amount floats up), coin models
// from the shared pool ("CoinModel") pop out with the ring and are thrown off spinning a little
// before it is fully open, the confetti fires, and the ring closes again D + 1 s after the opening
// began (D = the opening time). An opened box locks itself, so it pays once per opening. The
// thrown coins drift along the box axis and home onto the coin counter (their Collectable), then
// go back to the pool.
//
// Layout of the box object: this component, the ring's LineMeshRenderer, MeshFilter,
// MeshRenderer and MeshCollider on the box root (hits reach the collider's own object); the box
// axis is the local z axis, the ring lies in the local x-y plane and runs from z = 0 to
// z = boxLenght. Children named "moveWithAll", "moveWithRadius" and "moveWithLenght" are anchors:
// the children of the first two move outward with the ring's radius (coin models are parented
// to "moveWithRadius"); the label (boxText) and the confetti cannons hang under them.
//
// There is no editor: the ring the authoring step would build (resolution points on a circle of
// radiusClose, the four-point wall profile, the object named "LootBox " + text) is built when
// the box is created; Init (called by the box's row) draws it, colours it and sets the label.
//
// Units: scene units, seconds of game time, degrees. Frame phases: hits from the contact pass
// after a physics step; the radius follow-up in Update; the timed steps are routines.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextMesh3D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/endings/LootBox.h"
#include "game/fx/ConfettiCanon.h"
#include "game/fx/SoundEffect.h"
#include "game/lines/LineMeshRenderer.h"

namespace game {

class LootBoxCoin : public ComponentT<LootBoxCoin>, public LootBox {
public:
    template <class V>
    void Fields(V& v) {
        v("money", money);
        v("text", text);
        v("boxColor", boxColor);
        v("textColor", textColor);
        v("boxLenght", boxLenght);
        v("thickness", thickness);
        v("resolution", resolution);
        v("radiusOpen", radiusOpen);
        v("durationOpen", durationOpen);
        v("easeOpen", easeOpen);
        v("radiusClose", radiusClose);
        v("durationClose", durationClose);
        v("easeClose", easeClose);
        v("sound", sound);
        v("radiusOffset", radiusOffset);
        v("startAngle", startAngle);
        v("endAngle", endAngle);
        v("coinScale", coinScale);
        v("animationDelayOffset", animationDelayOffset);
        v("initSpeedMin", initSpeedMin);
        v("initSpeedMax", initSpeedMax);
        v("drag", drag);
        v("delayPosMin", delayPosMin);
        v("delayPosMax", delayPosMax);
        v("durationPos", durationPos);
        v("smoothTimeStart", smoothTimeStart);
        v("smoothTimeEnd", smoothTimeEnd);
        v("boxLine", boxLine);
        v("boxRenderer", boxRenderer);
        v("boxText", boxText);
        v("baseMaterial", baseMaterial);
    }
    int money = 10;            // coins paid and coin models thrown
    std::string text = "000";  // label key, translated at Init
    Color boxColor = Color(1, 0, 0, 1);
    Color textColor = Color(1, 1, 1, 1);
    float boxLenght = 1.0f;  // ring length along the box axis
    float thickness = 0.2f;  // ring wall thickness
    int resolution = 24;     // points around the ring
    float radiusOpen = 3.0f;
    float durationOpen = 0.5f;  // seconds
    Ease easeOpen = Ease::InOutBack;
    float radiusClose = 1.0f;
    float durationClose = 1.0f;  // seconds
    Ease easeClose = Ease::InOutQuart;
    std::shared_ptr<SoundEffect> sound;  // played where the box opens
    float radiusOffset = 0.0f;           // added to the radius where coin models appear
    float startAngle = -180.0f;          // degrees around the ring where coin models appear
    float endAngle = 180.0f;
    float coinScale = 1.5f;               // scale of the coin models
    float animationDelayOffset = -0.15f;  // added to the opening time before coins fly and confetti fire
    float initSpeedMin = 5.0f;            // speed range of the thrown coins along the box axis
    float initSpeedMax = 20.0f;
    float drag = 1.0f;         // drag of the thrown coins
    float delayPosMin = 1.0f;  // range of the coins' drift before homing, seconds
    float delayPosMax = 1.75f;
    float durationPos = 1.0f;      // the coins' homing duration
    float smoothTimeStart = 2.0f;  // the coins' homing smoothing at start and end
    float smoothTimeEnd = 0.15f;
    Ref<LineMeshRenderer> boxLine;           // the ring (this object's own when not set)
    Ref<MeshRenderer> boxRenderer;           // draws the ring (this object's own when not set)
    Ref<TextMesh3D> boxText;                 // the label (the first 3D text below when not set)
    std::shared_ptr<Material> baseMaterial;  // the ring's material, copied per box for its colour

    // ---- Working state ----
    bool isJackpot = false;  // set by the row: this box pays the row's highest amount
    float radius = 1.0f;     // current ring radius; the ring follows it every frame
    float previousRadius = 1.0f;
    float previousLenght = 1.0f;
    std::shared_ptr<Material> materialInstance;
    Tween sizeTween;                                 // the running radius tween
    std::vector<Ref<GameObject>> coins;              // coin models spawned and not thrown yet
    std::vector<Ref<ConfettiCanon>> confettiCanons;  // collected at Init
    Ref<Transform> moveWithAll, moveWithRadius, moveWithLenght;

    // Boxes opened since the process started (the run summary's lootboxes=).
    static int boxesOpened;

    // ---- LootBox ----
    float lenght() const override { return boxLenght; }
    float width() const override { return 2.0f * radiusClose; }
    bool locked() const override { return m_Locked; }
    void SetLocked(bool locked) override { m_Locked = locked; }
    Event<LootBox*>& onOpen() override { return m_OnOpen; }
    Event<LootBox*>& onClose() override { return m_OnClose; }
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;
    Vector3 cameraCenter() const override;

    // ---- Operations ----
    // After `delay` seconds: draws the ring at radiusClose, colours it and sets the label.
    void Init(float delay);
    // After `delay` seconds (at once for 0 or less): opens, pays, throws and locks (see the
    // header comment). Opens a locked box too: only hits honour the lock.
    void OpenLootBox(float delay = 0.0f);
    // After `delay` seconds: the ring closes back to radiusClose, then onClose.
    void CloseLootBox(float delay = 0.0f);
    // Every confetti cannon of the box, each after `delay` seconds.
    void FireConfettis(float delay = 0.0f);
    // Replaces the running radius tween by one to `r`.
    Tween ChangeSize(float r, float duration, Ease ease);
    // The light-up of a box the rising spiral passed: radiusClose + 1.5 in 0.1 s (out-sine), then
    // back to radiusClose in 0.2 s (in-out-sine), replacing the running radius tween.
    Tween Pulse();
    // The ring's material: a copy of baseMaterial ("<name>_copy", made once) with this colour.
    void SetColor(Color color);
    // The velocity a spiral leaves the ring wall with, for a hit at `spiralPosition` with relative
    // velocity `v`: -v mirrored about the wall's outward normal there (its speed is kept).
    Vector3 BounceVelocity(Vector3 spiralPosition, Vector3 v) const;

    // ---- Lifecycle ----
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void BuildRing();
    void InitNow();
    void OpenNow();
    void SpawnCoins();
    void ThrowCoins();
    void FollowRadius();
    Routine After(float delay, std::function<void()> action);

    bool m_Locked = false;
    Event<LootBox*> m_OnOpen;
    Event<LootBox*> m_OnClose;
};

}  // namespace game
