#pragma once
// Texts in the player's language. Tables are flat JSON objects of key to text (besides their
// "kind": "texts"), one file per language (i18n/en.json, i18n/fr.json, ...). A key missing from the player's
// table comes from the English table; a key missing there too comes back as the key itself, logged once, so
// the screen always shows something.
//
// The language comes from the environment the way other desktop programs take it: LANGUAGE (a
// colon-separated preference list), then LC_ALL, LC_MESSAGES and LANG. Only plain language codes
// ("fr", from "fr_FR.UTF-8") are accepted, since the code becomes part of a file name.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {

class Localization {
public:
    // The game's tables. Loads the shipped tables in the environment's language on first use
    // unless Load was called before.
    static Localization* instance;

    // Reads <directory>/en.json and the first of `languages` that has a table; an empty list or
    // no match leaves English.
    void Load(const std::string& directory, const std::vector<std::string>& languages);

    std::string GetTranslation(const std::string& key) const;
    // The language whose table is in force ("en" when only English is).
    const std::string& CurrentLanguage() const;

    // Candidate languages from the environment, most preferred first, each reduced to its code.
    static std::vector<std::string> LanguagesFromEnvironment();
    // "fr_FR.UTF-8" -> "fr"; "C", "POSIX" and anything that is not 2 or 3 letters -> "".
    static std::string LanguageCode(const std::string& localeName);

private:
    void EnsureLoaded() const;

    std::string language_ = "en";
    std::map<std::string, std::string> table_;
    std::map<std::string, std::string> english_;
    mutable std::set<std::string> reported_;
    mutable bool loaded_ = false;
};

}  // namespace game
