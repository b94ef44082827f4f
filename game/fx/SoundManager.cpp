#include "game/fx/SoundManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/flow/MyConstants.h"

namespace game {

REGISTER_COMPONENT(SoundManager);

SoundManager* SoundManager::instance = nullptr;
int SoundManager::playersCreated = 0;

bool SoundManager::soundEnable() {
    return Prefs::GetInt(MyConstants::SavedKeyNames::soundDisable, 0) == 0;
}

void SoundManager::SetSoundEnable(bool enable) {
    Prefs::SetInt(MyConstants::SavedKeyNames::soundDisable, enable ? 0 : 1);
}

void SoundManager::Awake() {
    instance = this;
    // Switching sound back on later in the run does not raise the listener again: the switch
    // takes full effect at the next launch.
    if (!soundEnable()) AudioListener::SetVolume(0.0f);
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::vector<AudioSource*> SoundManager::PlaySound(const SoundEffect* effect) {
    Camera* cam = Camera::main();
    auto players = PlaySound(effect, cam ? cam->transform()->position() : Vector3::zero);
    FollowCamera(players);
    return players;
}

std::vector<AudioSource*> SoundManager::PlaySound(const SoundEffect* effect, Vector3 position, float volume,
                                                  float pitch, float delay, float maxFrequency) {
    std::vector<AudioSource*> players;
    if (!effect) return players;
    players.reserve(effect->Sounds.size());
    for (const SoundGroup& layer : effect->Sounds)
        players.push_back(PlaySound(layer.sound, position, layer.volume * volume, layer.pitch * pitch,
                                    layer.delay + delay, maxFrequency));
    return players;
}

AudioSource* SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    Camera* cam = Camera::main();
    AudioSource* player = PlaySound(clip, cam ? cam->transform()->position() : Vector3::zero);
    FollowCamera({player});
    return player;
}

AudioSource* SoundManager::PlaySound(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume,
                                     float pitch, float delay, float maxFrequency) {
    if (!soundEnable() || !clip) return nullptr;
    const float now = Time::time();
    auto entry = std::find_if(soundAndTimes.begin(), soundAndTimes.end(),
                              [&](const AudioSourceAndTime& e) { return e.audioClip == clip; });
    if (entry != soundAndTimes.end() && maxFrequency > 0.0f &&
        now + delay < entry->time + 1.0f / maxFrequency)
        return nullptr;  // too soon after the last start of this clip

    GameObject* player = audioSourceObject ? Instantiate(audioSourceObject, transform()) : nullptr;
    if (!player) player = GameObject::Create("SoundPlayer", transform());
    player->SetName("SoundPlayer_" + clip->name());
    player->transform()->SetPosition(position);
    AudioSource* source = player->GetComponent<AudioSource>();
    if (!source) source = player->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(clip);
    source->pitch = pitch;
    source->volume = volume;
    ++playersCreated;

    if (entry == soundAndTimes.end())
        soundAndTimes.emplace_back(source, now + delay);
    else
        *entry = AudioSourceAndTime(source, now + delay);

    source->PlayDelayed(delay);
    // The clip plays out in length / pitch seconds. Below pitch 1 that is longer than its length,
    // and destroying the player after the bare length would cut the tail off with a click, so
    // the player lives for the longer of the two.
    float playSeconds = clip->length() / std::clamp(pitch, 0.01f, 1.0f);
    Destroy(player, std::max(delay, 0.0f) + playSeconds);
    return source;
}

void SoundManager::FollowCamera(const std::vector<AudioSource*>& players) {
    Camera* cam = Camera::main();
    if (!cam) return;
    for (AudioSource* p : players)
        if (p) p->transform()->SetParent(cam->transform(), true);
}

}  // namespace game
