/*
 * Writes pending preference changes to disk at the moments the process may end: going to the
 * background, quitting, and teardown of the component itself.
 */
#include "engine/storage/PrefsAutoSave.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"

namespace engine {

void PrefsAutoSave::OnApplicationPause(bool paused) {
    if (paused) Prefs::Save();
}

void PrefsAutoSave::OnApplicationQuit() {
    Prefs::Save();
}

// The runtime going away is an orderly exit too.
void PrefsAutoSave::OnDestroy() {
    Prefs::Save();
}

// Calling it again on the same runtime returns the saver already there, so saves are not doubled.
PrefsAutoSave* PrefsAutoSave::Install() {
    Runtime& rt = Runtime::Current();
    if (auto existing = rt.FindObjectsOfType<PrefsAutoSave>(true); !existing.empty()) return existing.front();
    GameObject* go = GameObject::Create("PrefsAutoSave");
    auto* saver = go->AddComponent<PrefsAutoSave>();
    rt.DontDestroyOnLoad(go);
    return saver;
}

}  // namespace engine
