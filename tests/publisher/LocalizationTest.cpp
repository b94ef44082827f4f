// Texts through the shipped tables: the player's language from the environment, English for
// what a table lacks, the key itself for what no table has.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PublisherFixture.h"
#include "engine/core/Log.h"
#include "game/publisher/Localization.h"
#include "game/publisher/PublisherSettings.h"

using namespace game;

namespace {
// Follows a text from the choice of language to the final string. LanguagesFromEnvironment turns
// the locale variables into a list of candidates, Load settles on the first one that has a table,
// and GetTranslation looks in that table, then in English, then returns the key. The tests read
// either the shipped tables under this path or small ones written to a temporary directory.
const std::string kTables = PublisherSettings::Defaults().assetsDirectory + "/i18n";

struct Env {
    const char* language;
    const char* lcAll;
    const char* lang;
    const char* expected;
};

// A null value removes the variable, so nothing from the surrounding shell or the previous case
// leaks into the next one.
void Set(const char* name, const char* value) {
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}
}  // namespace

TEST(Localization, LanguageComesFromTheEnvironment) {
    // LANGUAGE wins over LC_ALL, which wins over LANG. Only the part before the underscore picks
    // the table, so fr_FR.UTF-8 gives fr. An entry holding path characters is passed over:
    // "../en:fr" gives fr, not en.
    const Env cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de"},
        {"es:fr", nullptr, "de_DE", "es"},
        {"xx:fr", nullptr, "de_DE", "fr"},  // first listed language with a table
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "pt_BR.UTF-8", "en"},  // no table: English
        {nullptr, nullptr, "../../etc/passwd", "en"},
        {"../en:fr", nullptr, nullptr, "fr"},
        {nullptr, nullptr, nullptr, "en"},
    };
    ::unsetenv("LC_MESSAGES");
    for (const Env& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") + " " +
                     (c.lang ? c.lang : "-"));
        Set("LANGUAGE", c.language);
        Set("LC_ALL", c.lcAll);
        Set("LANG", c.lang);
        Localization texts;
        texts.Load(kTables, Localization::LanguagesFromEnvironment());
        EXPECT_EQ(texts.CurrentLanguage(), c.expected);
    }
}

TEST(Localization, LookupFallsBackToEnglishThenToTheKey) {
    // The shipped tables are complete, so the fallback is shown with a German table that is not.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("knife-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kTables + "/en.json", dir / "en.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "de.json") << R"({"kind": "texts", "TapToStart": "Tippen zum Starten"})";
    Localization texts;
    texts.Load(dir.string(), {"de"});
    // The directory can go before the lookups, because Load has already taken the tables into
    // memory.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(texts.GetTranslation("TapToStart"), "Tippen zum Starten");
    EXPECT_EQ(texts.GetTranslation("Shop_Wording_1"), "Fresh look!");  // not in that German table
    // Capturing starts only now, so the count below concerns NoSuchKey alone.
    engine::LogCapture log;
    EXPECT_EQ(texts.GetTranslation("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(texts.GetTranslation("NoSuchKey"), "NoSuchKey");
    // A missing key is logged on its first lookup only; otherwise a text drawn every frame would
    // flood the log.
    EXPECT_EQ(log.lines().size(), 1u);

    Localization french;
    french.Load(kTables, {"fr"});
    EXPECT_EQ(french.GetTranslation("Level"), "Niveau");
    EXPECT_EQ(french.GetTranslation("Unlocked"), "Débloqué");
}

TEST(Localization, EveryTableHoldsOnlyKeysEnglishHas) {
    Localization english;
    english.Load(kTables, {});
    for (const char* language : {"fr", "de", "es"}) {
        SCOPED_TRACE(language);
        std::ifstream in(kTables + "/" + language + ".json");
        // The false argument turns parse exceptions off: a missing or malformed file gives a
        // discarded value, which the is_object check then reports as a failure.
        nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(table.is_object());
        engine::LogCapture log;
        for (auto it = table.begin(); it != table.end(); ++it)
            if (it.key() != "kind") english.GetTranslation(it.key());
        // GetTranslation logs a key that English lacks, so an empty log means every key was found.
        // The streamed message is evaluated only on failure, when there is a first line to show.
        EXPECT_TRUE(log.lines().empty()) << log.Texts()[0];
    }
}

TEST(Localization, TableNestedTooDeepIsIgnoredWithTheSameReportAsAssets) {
    const auto dir = std::filesystem::temp_directory_path() / ("knife-i18n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"kind": "texts", "Level": "Level"})";
    // The nesting sits under a key that English also has, so the lookup below shows that the whole
    // French table was dropped and the English text used.
    std::ofstream(dir / "fr.json") << "{\"Level\": " + std::string(300000, '[') + std::string(300000, ']') +
                                          "}";
    engine::LogCapture log;
    Localization texts;
    texts.Load(dir.string(), {"fr"});
    EXPECT_EQ(texts.CurrentLanguage(), "en");
    EXPECT_EQ(texts.GetTranslation("Level"), "Level");
    EXPECT_TRUE(log.Contains("fr.json: /Level/0/0"));
    EXPECT_TRUE(log.Contains("nesting deeper than 64 levels"));
    std::filesystem::remove_all(dir);
}
