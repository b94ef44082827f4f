/*
 * Polls the main track each frame and, once it reports the knife on this section, runs the shared
 * completion steps a single time.
 */
#include "game/endings/BasicFinishSection.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/endings/LevelCompletion.h"
#include "game/flow/LevelManager.h"
#include "game/fx/HapticManager.h"

namespace game {

REGISTER_COMPONENT(BasicFinishSection);

void BasicFinishSection::Awake() {
    AdvancedSection::Awake();
    // A main path of another type casts to null, and Update then leaves the level uncompleted.
    if (LevelManager* levels = LevelManager::instance)
        gamePath = dynamic_cast<AdvancedPath*>(levels->mainPath.get());
}

void BasicFinishSection::Update() {
    if (!completed && gamePath && gamePath->IsOnSection(this)) Complete();
}

void BasicFinishSection::Complete() {
    if (completed) return;
    LevelCompletion::ReportGameFinished();
    if (HapticManager::instance) HapticManager::instance->Vibrate(HapticPattern::Success, 100, 1.0f);
    // Must come after the report, which sends the finished level's number, and before
    // LoadNextLevel, which reads the new one.
    LevelCompletion::AdvanceLevelNumber();
    LevelCompletion::ResetSectionNumber();
    LevelCompletion::AdvanceBackground();
    completed = true;
    LevelCompletion::LoadNextLevel();
}

}  // namespace game
