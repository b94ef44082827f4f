// The shipped text tables: every text the game shows in English has its translation in each of
// the other languages (a missing one would show the English text on a French screen), and every
// key the shipped screens and the shop catalogue name is in the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "game/publisher/PublisherSettings.h"

namespace {
std::set<std::string> Keys(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json table = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key() != "kind") keys.insert(it.key());
    return keys;
}
}  // namespace

TEST(TextTables, EveryLanguageHasEveryTextAndEveryUsedKeyExists) {
    const std::filesystem::path assets = game::PublisherSettings::Defaults().assetsDirectory;
    const std::set<std::string> english = Keys(assets / "i18n" / "en.json");
    for (const char* language : {"fr", "de", "es"}) {
        const std::set<std::string> other = Keys(assets / "i18n" / (std::string(language) + ".json"));
        for (const std::string& key : english)
            EXPECT_TRUE(other.count(key)) << language << " lacks " << key;
    }
    const std::regex named("\"(key|nameKey)\": *\"([^\"]+)\"");
    int used = 0;
    for (const char* folder : {"ui", "shop"})
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m, ++used)
                EXPECT_TRUE(english.count((*m)[2])) << entry.path() << " names " << (*m)[2];
        }
    EXPECT_GT(used, 20);
}
