#pragma once
// ProgressSystem: one of the two progress schemes of the game-won screen's gauge, with the saved
// record ("ProgressSave") it keeps in memory once loaded. ProgressSystemReward walks a list of
// reward stages and then repeats a default stage for ever; ProgressSystemZoning cycles through
// worlds. The gauge (ProgressJauge) picks one per run and applies each won level to the record.
//
// A saved record that is not valid JSON, or holds a negative index or count, is replaced by a
// fresh one (written back at once) with a line in the error log: progress then starts again
// rather than reading a stage that does not exist.
#include <memory>
#include <string>

#include "game/economy/ProgressData.h"
#include "game/economy/ProgressSave.h"

namespace game {

class ProgressSystem {
public:
    static constexpr const char* c_ProgressSaveKey = "ProgressSave";

    explicit ProgressSystem(std::shared_ptr<ProgressDatas> datas) : m_ProgressDatas(std::move(datas)) {}
    virtual ~ProgressSystem() = default;

    virtual std::shared_ptr<ProgressData> GetCurrentProgressData() = 0;
    virtual std::string GetProgressTitle() = 0;
    virtual std::string GetProgressCompleteText() = 0;

    // The record, loaded from the saves on first use.
    ProgressSave& progressSave();
    // Writes the record under "ProgressSave" and flushes the saves to disk at once.
    void SaveProgress();

    // The record saved now, without keeping it (the summary line's stage=).
    static ProgressSave ReadSave();

protected:
    std::shared_ptr<ProgressDatas> m_ProgressDatas;
    int StageCount() const;
    std::shared_ptr<ProgressData> StageAt(int index) const;

private:
    ProgressSave m_ProgressSave;
    bool m_Loaded = false;
};

class ProgressSystemReward : public ProgressSystem {
public:
    ProgressSystemReward(std::shared_ptr<ProgressDatas> datas, std::shared_ptr<ProgressData> defaultData)
        : ProgressSystem(std::move(datas)), m_DefaultProgressData(std::move(defaultData)) {}
    // The stage at the saved index while there is one, else the default stage.
    std::shared_ptr<ProgressData> GetCurrentProgressData() override;
    std::string GetProgressTitle() override;         // localized "NewUnlock"
    std::string GetProgressCompleteText() override;  // localized "Unlocked" + "!"

private:
    std::shared_ptr<ProgressData> m_DefaultProgressData;
};

class ProgressSystemZoning : public ProgressSystem {
public:
    using ProgressSystem::ProgressSystem;
    // Past the last world the index starts again at 0 (in memory; saved with the next win).
    std::shared_ptr<ProgressData> GetCurrentProgressData() override;
    std::string GetProgressTitle() override { return "Next World!"; }
    std::string GetProgressCompleteText() override { return "Let's travel!"; }
};

}  // namespace game
