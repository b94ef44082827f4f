/*
 * Gives each publisher test a runtime, a directory of its own and helpers around the single
 * OfflinePublisher instance. SetUp creates the directory, Settings() points the default settings
 * at it, and Configure() applies them to the layer. A derived fixture that overrides SetUp or
 * TearDown has to call these as well, first when setting up and last when tearing down.
 */
#pragma once
// A runtime with the offline publisher layer writing into a fresh directory of its own, reading
// the game's shipped data (the real cohort store and text tables).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/publisher/OfflinePublisher.h"

struct PublisherFixture : ::testing::Test {
    engine::Runtime rt;
    std::filesystem::path saveDir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would turn into nested directories.
        for (char& c : name)
            if (c == '/') c = '_';
        saveDir = std::filesystem::temp_directory_path() /
                  ("knife-publisher-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
    }
    void TearDown() override { std::filesystem::remove_all(saveDir); }

    game::PublisherSettings Settings() const {
        game::PublisherSettings s = game::PublisherSettings::Defaults();
        s.saveDirectory = saveDir.string();
        return s;
    }
    game::OfflinePublisher& Configure(const game::PublisherSettings& s) {
        game::OfflinePublisher& layer = game::OfflinePublisher::Get();
        layer.Configure(s);
        return layer;
    }

    // A missing file gives an empty list, and a newline at the end adds no empty last line.
    std::vector<std::string> Lines(const std::string& file) const {
        std::ifstream in(saveDir / file, std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
};
