/*
 * Turns the controller's events, rail reactions and kills into changes of the ring's radius, the
 * invulnerability flag and the end of a run. The hold flag mustBeShrinked links controls and
 * rails: requests set it, and rail events read it to choose between tightening and widening. A
 * kill passes through Kill's checks, then DeathSequence reports the result and opens the game-over
 * menu. Timed and section-counted invulnerability share one sequence, so starting either cancels
 * the other, and both restore the value in force at the call.
 */
#include "game/knife/DrawKnifeWhorlix.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraProfilesManager.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Floater.h"
#include "game/knife/KnifeRunStats.h"
#include "game/lines/RidableLine.h"
#include "game/publisher/Zephrin.h"
#include "game/track/AdvancedPath.h"
#include "game/track/PathElement.h"

namespace game {

REGISTER_COMPONENT(DrawKnifeWhorlix);

namespace {
// The main track, whose section changes count down a section-counted invulnerability.
AdvancedPath* MainPath() {
    LevelManager* levels = LevelManager::instance;
    return levels ? dynamic_cast<AdvancedPath*>(levels->mainPath.get()) : nullptr;
}
}  // namespace

// ---- Lifecycle ----

void DrawKnifeWhorlix::Start() {
    DrawKnifePhysics::Start();
    jumpsAvailable = 1;
    if (Controler* controls = Controler::instance) {
        m_Controls += controls->onJumpForward.Subscribe([this] { JumpForward(); });
        m_Controls += controls->onJumpBackward.Subscribe([this] { JumpBackward(); });
        m_Controls += controls->onShrink.Subscribe([this] { RequestShrink(); });
        m_Controls += controls->onGrow.Subscribe([this] { RequestGrow(); });
    }
}

void DrawKnifeWhorlix::Update() {
    DrawKnifePhysics::Update();
    // A knife that came to rest off the track, with no jump left, may jump again after 0.5 s.
    if (!isOnLine() && velocity().magnitude() <= 0.1f && jumpsAvailable <= 0) {
        jumpCountTimer += Time::deltaTime();
        if (jumpCountTimer > 0.5f) jumpsAvailable += 1;  // the timer starts over next frame
    } else {
        jumpCountTimer = 0.0f;
    }
}

void DrawKnifeWhorlix::OnDisable() {
    DrawKnifePhysics::OnDisable();
    m_Controls.Clear();
    // The section handler holds a bare this, unlike the sequence callbacks with their Ref, so it
    // is dropped here along with the controls.
    m_SectionChange.Unsubscribe();
}

// ---- Radii with a rail ----

void DrawKnifeWhorlix::GrowWithLine(RidableLine* line) {
    const float r = line ? line->GrowRadiusFor(*this) : radiusGrow;
    ChangeSize(r, durationGrow, easeGrow);
}

// A wide ring tightens in two stages, to r1 and then to r2. With r1 = 2 and r2 = 1.5, a radius of
// 3 takes both stages, while a radius of 1.8, or exactly 2, goes straight to 1.5.
void DrawKnifeWhorlix::ShrinkWithLine(RidableLine* line) {
    const float r1 = line ? line->Shrink1RadiusFor(*this) : radiusShrink1;
    const float r2 = line ? line->Shrink2RadiusFor(*this) : radiusShrink2;
    // Already tighter than the first stage: go straight on with the second.
    if (radius > r1)
        Shrink(r1, r2, durationShrink1, durationShrink2);
    else
        ChangeSize(r2, durationShrink2, easeShrink2);
}

// ---- Controls ----

void DrawKnifeWhorlix::RequestShrink() {
    // Recorded even when the ring is open: the closing callback of OnSideEnter reads it and
    // tightens then. A release before that clears it, and the ring stays wide.
    mustBeShrinked = true;
    // An opened ring (landing beside a rail) tightens only once it has closed again.
    if (!isOpened) ShrinkWithLine(currentRidableLine.get());
}

void DrawKnifeWhorlix::RequestGrow() {
    mustBeShrinked = false;
    GrowWithLine(currentRidableLine.get());
}

// ---- Rail reactions ----

void DrawKnifeWhorlix::OnEnter(RidableLine* line) {
    const bool wasOnLine = isOnLine();
    DrawKnifePhysics::OnEnter(line);
    // A knife passing from one rail to another keeps the old limit here; OnExit then takes the
    // limit of the rail still carrying it, or 0 with none.
    if (!wasOnLine) radiusLimit = line ? line->radiusLimit : 0.0f;
}

void DrawKnifeWhorlix::OnFrontEnter(RidableLine* line) {
    if (isOnLine()) return;  // coming from another rail: the ring stays as it is
    if (mustBeShrinked)
        ShrinkWithLine(line);
    else
        GrowWithLine(line);
}

void DrawKnifeWhorlix::OnSideEnter(RidableLine* line) {
    // Closing and tightening each start from the completion callback of the step before. The hold
    // flag and the rail are read when closing ends, not at landing, since both may have changed by
    // then; each callback checks self because the knife may be gone.
    GrowWithLine(line);
    Ref<DrawKnifeWhorlix> self(this);
    Open(openingValue, openingDuration, openingEase).OnComplete([self] {
        if (!self) return;
        self->Close(self->closingValue, self->closingDuration, self->closingEase).OnComplete([self] {
            if (self && self->mustBeShrinked) self->ShrinkWithLine(self->currentRidableLine.get());
        });
    });
}

void DrawKnifeWhorlix::OnExit(RidableLine*) {
    // What counts is the rail now carrying the knife, not the one passed in: null after a plain
    // exit, the new rail when another had already taken over.
    RidableLine* now = currentRidableLine.get();
    if (mustBeShrinked)
        ShrinkWithLine(now);
    else
        GrowWithLine(now);
    radiusLimit = now ? now->radiusLimit : 0.0f;
}

void DrawKnifeWhorlix::OnSideExit(RidableLine*) {
    Ref<DrawKnifeWhorlix> self(this);
    Open(openingValue, openingDuration, openingEase).OnComplete([self] {
        if (self) self->Close(self->closingValue, self->closingDuration, self->closingEase);
    });
    // The ring's parent loses its local rotation at once, while the ring is still opening.
    if (LineMeshRenderer* ring = lineMeshRenderer.get())
        if (Transform* pivot = ring->transform()->parent()) pivot->SetLocalRotation(Quaternion::identity);
}

// ---- Killing ----

void DrawKnifeWhorlix::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (Killable* target = other->gameObject()->GetComponent<Killable>())
        target->Kill(killerStrength, killerType);
}

bool DrawKnifeWhorlix::Kill(int strength, KillerType type) {
    // Water gets past invulnerability only; the tests below still apply to it, so WATER must be in
    // the allowed list for the knife to drown.
    if (invulnerability && type != KillerType::WATER) return false;
    if (isDead) return false;
    if (DrawKnifePhysics::main() != this) return false;
    // An empty list refuses every kind.
    if (std::find(killableAllowedKillers.begin(), killableAllowedKillers.end(), type) ==
        killableAllowedKillers.end())
        return false;
    // Equal strength is enough: a resistance of 1 refuses 0 and accepts 1.
    if (strength < killableResistance) return false;
    // Killed by water, the dead knife floats.
    if (type == KillerType::WATER)
        if (Floater* f = floater.get()) f->SetEnabled(true);
    KnifeRunStats::CountDeath();
    m_Death = StartRoutine(DeathSequence(type));
    return true;
}

Routine DrawKnifeWhorlix::DeathSequence(KillerType type) {
    isDead = true;
    // Cleared before widening, or the next rail exit or the end of a side landing would tighten
    // the dead knife's ring again.
    mustBeShrinked = false;
    GrowWithLine(currentRidableLine.get());
    // The knife stays where it died: its rail holds it still (a knife drowning sinks freely).
    if (RidableLine* line = currentRidableLine.get(); line && type != KillerType::WATER) {
        line->minEjectSpeed = -Mathf::Infinity;
        line->staticFriction = 10.0f;
        line->v_Fixed = 0.0f;
        line->a = 0.0f;
    }
    if (Controler* controls = Controler::instance) controls->LockControls();
    if (HapticManager* haptics = HapticManager::instance) haptics->Vibrate(HapticPattern::Warning, 100, 1.0f);
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(sounds->fail, transform()->position(), 1.0f, 1.0f + Random::Range(-0.05f, 0.05f));
    if (CameraController* camera = CameraController::main) {
        camera->Shake(0.2f, 0.3f, 60.0f, 0.025f);
        camera->ResetTargets();
        if (CameraProfilesManager* profiles = CameraProfilesManager::instance)
            CameraProfilesManager::LoadProfile(profiles->deathProfile);
    }
    // Real time keeps this pause at one second even when the game's time scale changes. The
    // managers are looked up afresh afterwards, as they may be gone by then.
    co_await WaitForSecondsRealtime(1.0f);
    // The score reported is the coin balance.
    const int money = MoneyManager::money();
    const int level = LevelManager::instance ? LevelManager::instance->levelNumber() : 0;
    Zephrin::OnGameFinished(false, static_cast<double>(money), std::to_string(level));
    if (Controler* controls = Controler::instance) controls->LockControls(1.0f);
    if (MenuManager* menus = MenuManager::instance) menus->ChangeMenu(MenuType::GAME_OVER);
    co_await NextFrame();
}

// ---- Invulnerability ----

void DrawKnifeWhorlix::ApplyInvulnerability(bool enable) {
    // Flag and shield change together here; setting the flag alone would leave the shield showing
    // the wrong state.
    invulnerability = enable;
    SetShield(enable);
}

void DrawKnifeWhorlix::ClearSectionCount() {
    m_InvulnerabilitySectionsCountCallback = nullptr;
    m_SectionChange.Unsubscribe();
    invulnerabilitySectionsCount = 0;
}

void DrawKnifeWhorlix::Switch(bool enable, float duration, float delay) {
    // One switch at a time: a new one also drops a pending section count's restore.
    ClearSectionCount();
    m_InvulnerabilitySequence.Kill();
    // Read before anything is applied, so it is the value at the call. From false, a duration of 3
    // with a delay of 1 turns protection on at 1 s and off again at 4 s.
    const bool remembered = invulnerability;
    Ref<DrawKnifeWhorlix> self(this);
    m_InvulnerabilitySequence = NewSequence().SetTarget(this);
    if (delay > 0.0f)
        m_InvulnerabilitySequence.AppendInterval(delay).AppendCallback([self, enable] {
            if (self) self->ApplyInvulnerability(enable);
        });
    else
        ApplyInvulnerability(enable);
    // Zero, negative and infinite durations add no restore: the value holds until another switch.
    if (duration > 0.0f && !std::isinf(duration))
        m_InvulnerabilitySequence.AppendInterval(duration).AppendCallback([self, remembered] {
            if (self) self->ApplyInvulnerability(remembered);
        });
}

void DrawKnifeWhorlix::SectionSwitch(bool enable, int sectionDuration, float delay) {
    ClearSectionCount();
    m_InvulnerabilitySequence.Kill();
    const bool remembered = invulnerability;
    Ref<DrawKnifeWhorlix> self(this);
    m_InvulnerabilitySequence = NewSequence().SetTarget(this);
    if (delay > 0.0f)
        m_InvulnerabilitySequence.AppendInterval(delay).AppendCallback([self, enable] {
            if (self) self->ApplyInvulnerability(enable);
        });
    else
        ApplyInvulnerability(enable);
    if (sectionDuration <= 0) return;
    // Counting starts at the call, not after the delay, so sections crossed while waiting are used
    // up too.
    if (AdvancedPath* path = MainPath())
        m_SectionChange = path->onSectionChanged.Subscribe(
            [this](Section* current, Section*) { OnSectionChanged(current); });
    invulnerabilitySectionsCount = sectionDuration;
    m_InvulnerabilitySectionsCountCallback = [self, remembered] {
        if (self) self->ApplyInvulnerability(remembered);
    };
}

void DrawKnifeWhorlix::OnSectionChanged(Section* current) {
    AdvancedPath* path = MainPath();
    if (!path || path->count() < 1) return;
    // Coming back onto the track's first section (the revive section) does not count.
    const PathElement* first = path->first();
    if (first && first->section.get() == current) return;
    // With a count of 2, the first change leaves 1 and returns; the second reaches 0 and restores.
    invulnerabilitySectionsCount -= 1;
    if (invulnerabilitySectionsCount > 0) return;
    // The count ends the switch: a start still waiting for its delay (the revive's 1.5 s) is
    // cancelled, or it would come after the restore and leave the knife invulnerable for good.
    m_InvulnerabilitySequence.Kill();
    // Moved to a local because the member is emptied and the subscription ended before the restore
    // runs, so no count is pending when it does.
    std::function<void()> restore = std::move(m_InvulnerabilitySectionsCountCallback);
    m_InvulnerabilitySectionsCountCallback = nullptr;
    m_SectionChange.Unsubscribe();
    if (restore) restore();
}

// The argument's type picks the overload: StartInvulnerability(3.0f) lasts three seconds,
// StartInvulnerability(3) three section changes.
void DrawKnifeWhorlix::StartInvulnerability(float duration, float delay) {
    Switch(true, duration, delay);
}

void DrawKnifeWhorlix::StopInvulnerability(float duration, float delay) {
    Switch(false, duration, delay);
}

bool DrawKnifeWhorlix::StartInvulnerability(int sectionDuration, float delay) {
    SectionSwitch(true, sectionDuration, delay);
    return true;
}

// Switches protection off for the count, then back to what it was, so a knife unprotected
// beforehand ends up unprotected.
void DrawKnifeWhorlix::StopInvulnerability(int sectionDuration, float delay) {
    SectionSwitch(false, sectionDuration, delay);
}

}  // namespace game
