/*
 * Reads the text tables and answers lookups from them: the chosen language first, then English,
 * then the key itself. Loading happens through an explicit Load or at the first lookup, and a
 * later Load starts again from empty tables. Language names from the environment are reduced to
 * bare codes, and Load skips a name that is not already in that form.
 */
#include "game/publisher/Localization.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/publisher/PublisherSettings.h"

namespace game {

namespace {
Localization g_gameTexts;

// Fills the table only after the file has parsed as a JSON object, so a false return leaves it
// untouched and Load can try the next language. An entry that is not a text is skipped without
// losing the others.
bool ReadTable(const std::string& path, std::map<std::string, std::string>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    engine::Json table;
    engine::AssetErrors errors("Text table " + path);
    if (!engine::Assets::ReadJson(path, table, errors) || !table.is_object()) {
        engine::Log::Error(
            errors.empty() ? "Text table " + path + " is not a JSON object of texts" : errors.lines().front(),
            "; it is ignored");
        return false;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key() == "kind") continue;  // the asset kind of the file, not a text
        if (it->is_string())
            out[it.key()] = it->get<std::string>();
        else
            engine::Log::Error("Text table ", path, ": ", it.key(), " must be a text; it is ignored");
    }
    return true;
}
}  // namespace

Localization* Localization::instance = &g_gameTexts;

void Localization::Load(const std::string& directory, const std::vector<std::string>& languages) {
    loaded_ = true;
    table_.clear();
    english_.clear();
    reported_.clear();
    language_ = "en";
    if (!ReadTable(directory + "/en.json", english_))
        engine::Log::Error("Text table ", directory, "/en.json is missing; keys are shown as they are");
    for (const std::string& language : languages) {
        // A name passes only if reducing it changes nothing: "fr" is tried, while "fr_FR" and "FR"
        // are skipped.
        if (LanguageCode(language) != language) continue;
        // English is already in its own table, so reaching it ends the search: with "en" ahead of
        // "fr", the French table is not read.
        if (language == "en") break;
        std::string path = directory + "/" + language + ".json";
        if (!std::filesystem::exists(path)) continue;
        if (ReadTable(path, table_)) {
            language_ = language;
            break;
        }
    }
}

std::string Localization::GetTranslation(const std::string& key) const {
    EnsureLoaded();
    if (auto it = table_.find(key); it != table_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    // The insert succeeds only the first time a key is missed, which limits the warning to one per
    // key until the next Load.
    if (reported_.insert(key).second) engine::Log::Warning("No text for key \"", key, "\"");
    return key;
}

const std::string& Localization::CurrentLanguage() const {
    EnsureLoaded();
    return language_;
}

void Localization::EnsureLoaded() const {
    if (loaded_) return;
    // Loading is an implementation detail of the first lookup: the tables are logically const.
    const_cast<Localization*>(this)->Load(PublisherSettings::Defaults().assetsDirectory + "/i18n",
                                          LanguagesFromEnvironment());
}

std::vector<std::string> Localization::LanguagesFromEnvironment() {
    std::vector<std::string> out;
    auto add = [&out](const std::string& name) {
        std::string code = LanguageCode(name);
        if (!code.empty()) out.push_back(code);
    };
    auto set = [](const char* v) { return v && *v; };
    if (const char* list = std::getenv("LANGUAGE"); set(list)) {
        std::stringstream entries(list);
        std::string entry;
        while (std::getline(entries, entry, ':'))
            add(entry);
    }
    // The first variable that is set decides, even when it yields no code: LC_ALL=C hides
    // LANG=fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); set(value)) {
            add(value);
            break;
        }
    }
    return out;
}

std::string Localization::LanguageCode(const std::string& localeName) {
    std::string code;
    for (char c : localeName) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" stops at the dot with one letter and "POSIX" has five, so both give an empty code.
    if (code.size() < 2 || code.size() > 3) return "";
    return code;
}

}  // namespace game
