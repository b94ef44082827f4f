#pragma once
// Saves in a fresh directory of the running test's own, so a test never reads or wipes the
// player's real progress and parallel tests never share a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Prefs.h"

namespace flowtest {

class TempSaves {
public:
    TempSaves() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "saves";
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("knife-saves-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::Prefs::SetSaveDirectory(dir.string());
    }
    ~TempSaves() {
        engine::Prefs::SetSaveDirectory("");
        std::filesystem::remove_all(dir);
    }
    TempSaves(const TempSaves&) = delete;
    TempSaves& operator=(const TempSaves&) = delete;

    std::filesystem::path dir;
};

}  // namespace flowtest
