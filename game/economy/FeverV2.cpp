/*
 * Charges a gauge from the knife's digging and, once it is full, switches on a set of knife,
 * camera and track effects; StopFever puts the knife and camera back. Start finds the knife and
 * listens for new track sections, so that a loot-box finish line can ban the fever and lift the
 * ban again. Update moves the gauge first, then ticks the sound, then tries to start, and leaves
 * before the charging visuals while a fever runs. These paths share the gauge, m_Active and
 * m_Forbidden.
 */
#include "game/economy/FeverV2.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "game/camera/CameraController.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/Fever.h"
#include "game/economy/FeverStats.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/flow/LevelManager.h"
#include "game/fx/CircleScript.h"
#include "game/fx/FxManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/lines/RidableLine.h"
#include "game/track/AdvancedPath.h"
#include "game/track/Path3D.h"
#include "game/ui/TextManager.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(FeverV2);

namespace {
LevelTrack* MainTrack() {
    LevelManager* levels = LevelManager::instance;
    return levels ? levels->mainPath.get() : nullptr;
}
}  // namespace

void FeverV2::Start() {
    if (!RemoteConfigLoader::GameplayConfig.Fever || Fever::steppedChosen) {
        // Returning here leaves the knife unset and nothing subscribed for the object that is
        // going away.
        Destroy(gameObject());
        return;
    }
    drawKnife = GetComponentInParent<DrawKnifePhysics>();
    if (!speedParticles && drawKnife)
        speedParticles = drawKnife->GetComponentInChildren<SpeedParticles>(true);
    // The particles play from the start at rate zero, so Update only has to change the rate.
    if (ParticleSystem* particles = convergingParticles.get()) {
        particles->emission.SetRateOverTimeMultiplier(0.0f);
        particles->Play();
    }
    if (ConvergingCirclesEmitter* rings = convergingCircles.get()) {
        rings->rate = 0.0f;
        rings->Play();
    }
    if (auto* path = dynamic_cast<Path3D*>(MainTrack()))
        m_PathElementAdded =
            path->OnPathElementAdded.Subscribe([this](PathElement& element) { OnPathElementAdded(element); });
}

void FeverV2::OnPathElementAdded(PathElement& element) {
    auto* finish = dynamic_cast<FinishSectionLootBoxes*>(element.section.get());
    RidableLine* line = finish ? finish->finishRidableLine.get() : nullptr;
    if (!line) return;
    // The effects are cleared here as well because StopFever returns at once when no fever runs.
    // While the ban lasts, Update holds the gauge at 0, so charging starts from empty after the
    // exit.
    m_FinishLine.Add(line->onEnter.Subscribe([this](RidableLine*, RidableLine*, DrawKnifePhysics*) {
        KnifeEffectsOff();
        m_Forbidden = true;
        StopFever();
    }));
    m_FinishLine.Add(line->onExit.Subscribe([this](DrawKnifePhysics*) { m_Forbidden = false; }));
}

void FeverV2::KnifeEffectsOff() {
    if (DrawKnifePhysics* knife = drawKnife.get())
        if (FxManager* fx = knife->GetComponentInChildren<FxManager>(true)) fx->DeActivateAll();
}

void FeverV2::Explode() {
    ConvergingCirclesEmitter* rings = convergingCircles.get();
    if (rings && rings->LineCircleRef) {
        // The ring grows from nothing to radius 30 and width 5 while its transparency goes from 1
        // to 0; the circle object is removed after 3 seconds.
        if (GameObject* circle = Instantiate(rings->LineCircleRef, transform())) {
            circle->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
            if (CircleScript* script = circle->GetComponent<CircleScript>()) {
                script->SetRadius(0.0f);
                script->SetWidth(0.0f);
                script->SetTransparency(1.0f);
                script->ChangeRadius(30.0f, 0.2f);
                script->ChangeWidth(5.0f, 0.2f);
                script->ChangeTransparency(0.0f, 0.2f);
            }
            Destroy(circle, 3.0f);
        }
    }
    if (explosionParticles) explosionParticles->Play();
}

// The subscribed callbacks hold a plain pointer to this component, so they must be dropped before
// it goes.
void FeverV2::OnDestroy() {
    m_PathElementAdded.Unsubscribe();
    m_FinishLine.Clear();
}

// Turns the gauge back into seconds of digging and measures them against the shortened charge
// time. With 8 s to trigger and a 1 s delay, a gauge of 0.4375 is 3.5 s of 7, so 0.5; a gauge of
// 0.875 already gives 1.
float FeverV2::Loading() const {
    return MyLib::MyLerp(0.0f, timeToTrigger - delayBeforeExplosion, 0.0f, 1.0f, timeToTrigger * value);
}

void FeverV2::Update() {
    DrawKnifePhysics* knife = drawKnife.get();
    const bool digging = knife && knife->isDigging;
    const float dt = Time::deltaTime();

    // The ban comes before digging, and a running fever matches no branch that moves the gauge.
    // With the default settings a 0.02 s frame adds 0.0025 when digging and takes off 0.00125 when
    // not. The clamp stops any overshoot at exactly 1, which the start test below accepts.
    if (m_Forbidden)
        value = 0.0f;
    else if (digging && !m_Active)
        value += dt / timeToTrigger;
    else if (value > 0.0f && !m_Active)
        value -= dt * decreaseSpeed / timeToTrigger;
    value = std::clamp(value, 0.0f, 1.0f);

    float rate = 0.0f;
    float pitch = 0.0f;
    if (digging) {
        rate = MyLib::Evaluate(soundFrequencyOverLoading, value, 0.0f, 1.0f, minFrequency, maxFrequency);
        pitch = MyLib::Evaluate(soundPitchOverLoading, value, 0.0f, 1.0f, minPitch, maxPitch);
    }
    if (!m_Forbidden) {
        soundTimer += dt;
        // The rate is in ticks per second, so a rate of 4 waits until more than 0.25 s have
        // passed. The rate is 0 when not digging, and testing it first also avoids the division by
        // zero. The timer runs on meanwhile, so the first tick after a pause can come at once.
        if (rate > 0.0f && soundTimer > 1.0f / rate) {
            if (SoundManager* sound = SoundManager::instance)
                sound->PlaySound(feverBuildingSoundEffect, transform()->position(), 1.0f, pitch);
            if (HapticManager::instance) HapticManager::instance->LightImpact(10, 0.0f);
            soundTimer = 0.0f;
        }
    }

    // StartFever can refuse near the finish; m_Active then stays false and the start is tried
    // again on each frame that finds the gauge full.
    if (value >= 1.0f && !m_Active) StartFever();
    if (m_Active) return;

    const float loading = Loading();
    ParticleSystem* particles = convergingParticles.get();
    // With the default times, loading reaches 1 at a gauge of 0.875; from there the particles stop
    // and the return skips the shake too.
    if (m_Forbidden || loading >= 1.0f || !digging) {
        if (particles) particles->emission.SetRateOverTimeMultiplier(0.0f);
        return;
    }
    if (particles)
        particles->emission.SetRateOverTimeMultiplier(
            MyLib::Evaluate(convergingParticlesRateOverLoading, loading, 0.0f, 1.0f,
                            minConvergingParticlesRate, maxConvergingParticlesRate));

    // The shake follows the gauge, not the charge, so with the default times its curve is read
    // only below 0.875.
    const float amplitude = MyLib::Evaluate(shakingOverLoading, value, 0.0f, 1.0f, minShaking, maxShaking);
    if (amplitude > 0.0f && CameraController::main)
        CameraController::main->Shake(0.1f, amplitude, 60.0f, 0.025f);
}

// Gives two answers: close tells whether the knife is less than 8 units in z from the section's
// end, or past it, and the result whether the loot-box finish comes next as well. An end at z 100
// and a knife at 93 are close. StartFever uses close even when the result is false.
bool FeverV2::NearTheFinish(bool& close) const {
    close = false;
    const auto* track = dynamic_cast<const AdvancedPath*>(MainTrack());
    const DrawKnifePhysics* knife = drawKnife.get();
    const Section* section = track ? track->currentSection() : nullptr;
    if (!section || !knife) return false;
    const float knifeZ = knife->rb ? knife->rb->position().z : knife->transform()->position().z;
    const float endZ = section->transform()->TransformPoint(section->endLocalPosition()).z;
    close = endZ - knifeZ < 8.0f;
    if (!close) return false;
    // So close to its end, no fever starts when the next section is the loot-box finish.
    const auto* path = dynamic_cast<const Path3D*>(track);
    if (!path || path->path.empty()) return false;
    // In the last section the clamp makes next the current section itself: with 5 elements and
    // current 4, 5 becomes 4.
    const int next = std::clamp(track->currentSectionID + 1, 0, path->count() - 1);
    const PathElement* element = path->path[next].get();
    return element && dynamic_cast<const FinishSectionLootBoxes*>(element->section.get());
}

void FeverV2::StartFever() {
    if (m_Active) return;
    bool close = false;
    // Asked before any effect, so a refused start changes nothing.
    if (NearTheFinish(close)) return;

    Explode();
    if (SpeedParticles* lines = speedParticles.get()) lines->SetRate(1.0f, 1.0f, 0.0f);
    if (CameraController* camera = CameraController::main) {
        camera->Shake(0.5f, 1.2f, 20.0f, 0.05f);
        if (feverCameraProfile) camera->LoadProfile(feverCameraProfile, true);
    }
    if (auto* carving = dynamic_cast<DrawKnifeWhorlix*>(drawKnife.get())) carving->StartInvulnerability();
    if (DrawKnifePhysics* knife = drawKnife.get())
        if (FxManager* fx = knife->GetComponentInChildren<FxManager>(true)) fx->ActivateFx(FxTypes::Rainbow);
    if (LevelTrack* track = MainTrack(); track && rewardSection) {
        // Near the section's end the reward goes one place further on, behind the next section:
        // from section 3 it is inserted at 5 instead of 4. The cap keeps the index from passing
        // the section count.
        const int index = std::min(track->currentSectionID() + (close ? 2 : 1), track->SectionCount());
        track->Insert(rewardSection, index, {}, false);
    }
    if (TextManager* texts = TextManager::instance)
        texts->SpawnText("FEVER!", Color::white, transform()->position() + Vector3::right * 9.0f, 1.0f, 0.0f,
                         10.0f, true);
    if (HapticManager::instance) HapticManager::instance->HeavyImpact(10, 0.0f);
    if (DrawKnifePhysics* knife = drawKnife.get()) knife->SetSpeedFactor(speedFactor);
    m_Active = true;
    ++FeverStats::feversStarted;
}

void FeverV2::StopFever() {
    if (!m_Active) return;
    if (auto* carving = dynamic_cast<DrawKnifeWhorlix*>(drawKnife.get())) carving->StopInvulnerability();
    KnifeEffectsOff();
    if (SpeedParticles* lines = speedParticles.get()) lines->SetRate(0.0f, 1.0f, 0.0f);
    if (CameraController::main) CameraController::main->ResetProfile();
    if (DrawKnifePhysics* knife = drawKnife.get()) knife->SetSpeedFactor(1.0f);
    // The gauge has to be emptied along with m_Active, or the next Update would find it full and
    // try to start another fever.
    value = 0.0f;
    m_Active = false;
}

}  // namespace game
