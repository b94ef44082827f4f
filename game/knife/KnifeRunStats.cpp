#include "game/knife/KnifeRunStats.h"

#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/track/AdvancedPath.h"

namespace game {

REGISTER_COMPONENT(KnifeRunStats);

KnifeRunStats* KnifeRunStats::instance = nullptr;

KnifeRunStats* KnifeRunStats::Install() {
    if (instance) return instance;
    GameObject* holder = GameObject::Create("KnifeRunStats");
    DontDestroyOnLoad(holder);
    instance = holder->AddComponent<KnifeRunStats>();
    return instance;
}

void KnifeRunStats::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string KnifeRunStats::Summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "sections=%d distance=%.1f jumps=%d deaths=%d", sections, distance,
                  jumps, deaths);
    return text;
}

void KnifeRunStats::LateUpdate() {
    AdvancedPath* path = LevelManager::instance
                             ? dynamic_cast<AdvancedPath*>(LevelManager::instance->mainPath.get())
                             : nullptr;
    if (path != m_Path.get()) {
        m_Path = path;
        m_SectionChange.Unsubscribe();
        if (path)
            m_SectionChange = path->onSectionChanged.Subscribe([this](Section* current, Section* previous) {
                if (current && previous) sections += 1;
            });
    }

    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    if (knife != m_Knife.get()) {
        m_Knife = knife;
        m_LastJumps = 0;
        m_CountedDeath = false;
        if (knife) m_LastZ = knife->transform()->position().z;
    }
    if (!knife) return;
    const float z = knife->transform()->position().z;
    if (knife->jumpsCount > 0 && z > m_LastZ) distance += z - m_LastZ;
    m_LastZ = z;
    jumps += knife->jumpsCount - m_LastJumps;
    m_LastJumps = knife->jumpsCount;
    if (knife->isDead && !m_CountedDeath) {
        m_CountedDeath = true;
        deaths += 1;
    }
}

}  // namespace game
