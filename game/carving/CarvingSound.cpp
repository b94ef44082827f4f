/*
 * Drives the looping carve sound from two sides: the knife's digging events start, stop and
 * restart it, while Update bends its pitch by the length carved. The three handlers and Update
 * share lenght, which falls back to zero whenever digging ends or a new shaving begins.
 */
#include "game/carving/CarvingSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/lines/RidableLine.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(CarvingSound);

void CarvingSound::Start() {
    if (!drawKnife) drawKnife = GetComponentInParent<DrawKnifePhysics>();
    if (!continuousSound) continuousSound = GetComponentInChildren<ContinuousSound>();
    if (RemoteConfigLoader::GameplayConfig.Fever)
        if (ContinuousSound* sound = continuousSound.get()) sound->volume = 0.2f;
    DrawKnifePhysics* knife = drawKnife.get();
    if (!knife) return;
    m_Events += knife->onStartDigging.Subscribe([this] { StartSound(); });
    m_Events += knife->onStopDigging.Subscribe([this] { StopSound(); });
    m_Events += knife->onChangeTrunkWhileDigging.Subscribe([this] { ResetSound(); });
}

void CarvingSound::OnDisable() {
    m_Events.Clear();
}

void CarvingSound::Update() {
    DrawKnifePhysics* knife = drawKnife.get();
    RidableLine* line = knife ? knife->currentRidableLine.get() : nullptr;
    // A missing knife also lands here, since line is null then.
    if (!line || !knife->isDigging) {
        lenght = 0.0f;
        return;
    }
    // Speed times frame time gives the distance carved in this frame.
    lenght += line->v_Fixed * Time::deltaTime();
    // With the default linear curve, 10 units carved lies halfway from 0 to 20, giving pitch 1.1.
    if (ContinuousSound* sound = continuousSound.get())
        sound->pitch = MyLib::Evaluate(pitchCurve, lenght, startLenght, endLenght, startPitch, endPitch);
}

void CarvingSound::StartSound() {
    // Skips a loop that is already playing, whereas ResetSound deliberately restarts it.
    if (ContinuousSound* sound = continuousSound.get(); sound && !sound->isPlaying) sound->Play();
}

void CarvingSound::StopSound() {
    if (ContinuousSound* sound = continuousSound.get()) sound->Stop();
    lenght = 0.0f;
}

void CarvingSound::ResetSound() {
    if (ContinuousSound* sound = continuousSound.get()) {
        sound->Stop();
        sound->Play();
    }
    lenght = 0.0f;
}

}  // namespace game
