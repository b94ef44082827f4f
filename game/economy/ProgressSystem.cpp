/*
 * Loads, checks and saves the progress record and turns its index into a stage. The record is read
 * once, on the first call to progressSave(), and callers then change it in place through the
 * returned reference; nothing is stored until SaveProgress(). The two schemes differ in what they
 * do with an index past the last stage.
 */
#include "game/economy/ProgressSystem.h"

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/publisher/Localization.h"

namespace game {

namespace {
// Reads a saved text into save; false when it is not JSON or holds a negative index or count.
bool ParseSave(const std::string& text, ProgressSave& save) {
    // A failed read may leave save partly filled, so callers replace it with a fresh record.
    if (!engine::JsonRecord::FromJson(text, save)) return false;
    return save.ProgressIndex >= 0 && save.CurrentProgress >= 0;
}
}  // namespace

ProgressSave ProgressSystem::ReadSave() {
    ProgressSave save;
    if (engine::Prefs::HasKey(c_ProgressSaveKey) &&
        !ParseSave(engine::Prefs::GetString(c_ProgressSaveKey), save))
        save = ProgressSave{};
    return save;
}

ProgressSave& ProgressSystem::progressSave() {
    if (m_Loaded) return m_ProgressSave;
    // Set before reading: SaveProgress() below calls back into this function, and an unreadable
    // record would otherwise recurse without end.
    m_Loaded = true;
    m_ProgressSave = ProgressSave{};
    if (!engine::Prefs::HasKey(c_ProgressSaveKey)) return m_ProgressSave;
    const std::string text = engine::Prefs::GetString(c_ProgressSaveKey);
    if (!ParseSave(text, m_ProgressSave)) {
        engine::Log::Error("ProgressSave: the saved progress \"", text,
                           "\" cannot be read; progress starts again from the first stage");
        m_ProgressSave = ProgressSave{};
        SaveProgress();
    }
    return m_ProgressSave;
}

void ProgressSystem::SaveProgress() {
    engine::Prefs::SetString(c_ProgressSaveKey, engine::JsonRecord::ToJson(progressSave()));
    engine::Prefs::Save();
}

int ProgressSystem::StageCount() const {
    return m_ProgressDatas ? static_cast<int>(m_ProgressDatas->m_ProgressDatas.size()) : 0;
}

std::shared_ptr<ProgressData> ProgressSystem::StageAt(int index) const {
    if (index < 0 || index >= StageCount()) return nullptr;
    return m_ProgressDatas->m_ProgressDatas[index];
}

std::shared_ptr<ProgressData> ProgressSystemReward::GetCurrentProgressData() {
    const int index = progressSave().ProgressIndex;
    // With 3 stages, indexes 0 to 2 come from the list and 3 onwards give the default stage.
    if (index < StageCount()) return StageAt(index);
    return m_DefaultProgressData;
}

std::string ProgressSystemReward::GetProgressTitle() {
    return Localization::instance->GetTranslation("NewUnlock");
}

std::string ProgressSystemReward::GetProgressCompleteText() {
    return Localization::instance->GetTranslation("Unlocked") + "!";
}

std::shared_ptr<ProgressData> ProgressSystemZoning::GetCurrentProgressData() {
    ProgressSave& save = progressSave();
    // With 2 worlds, index 2 becomes 0. An empty list also gives 0, for which StageAt returns
    // null.
    if (save.ProgressIndex >= StageCount()) save.ProgressIndex = 0;
    return StageAt(save.ProgressIndex);
}

}  // namespace game
