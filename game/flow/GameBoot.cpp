#include "game/flow/GameBoot.h"

#include <cstdlib>

#include "engine/assets/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/flow/MyConstants.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/PublisherOverlay.h"

namespace game {

namespace {
bool ParseWhole(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(v >= 0.0) || v > 3600.0) return false;
    out = v;
    return true;
}
}  // namespace

bool ParseBootOption(const std::string& arg, const std::function<std::string(const char*)>& value,
                     BootOptions& out, std::vector<std::string>& errors) {
    if (arg == "--level") {
        std::string v = value("a level number");
        if (!ParseWhole(v, out.level)) errors.push_back("--level: not a level number: " + v);
    } else if (arg == "--save-dir") {
        out.saveDirectory = value("a directory");
        if (out.saveDirectory.empty()) errors.push_back(arg + ": empty directory");
    } else if (arg == "--cohort") {
        out.cohort = value("a cohort name");
        if (out.cohort.empty()) errors.push_back(arg + ": empty name");
    } else if (arg == "--publisher-delay") {
        std::string v = value("seconds");
        if (!ParseSeconds(v, out.publisherDelay))
            errors.push_back("--publisher-delay: not a number of seconds: " + v);
    } else {
        return false;
    }
    return true;
}

std::string BootUsage() {
    return "  --level N         start at level number N (0 is the tutorial)\n"
           "  --save-dir DIR    keep saves, analytics and the publisher's state in DIR\n"
           "  --cohort NAME     remote values of this cohort (full, defaults, short, no_score, ...)\n"
           "  --publisher-delay S  the publisher layer reports ready after S seconds\n";
}

void BootGame(const BootOptions& options) {
    PublisherSettings settings = PublisherSettings::Defaults();
    if (!options.saveDirectory.empty()) engine::Prefs::SetSaveDirectory(options.saveDirectory);
    settings.saveDirectory = engine::Prefs::SaveDirectory();
    if (!options.cohort.empty()) settings.cohort = options.cohort;
    if (options.publisherDelay >= 0.0) settings.initDelaySeconds = options.publisherDelay;
    OfflinePublisher::Get().Configure(settings);
    if (options.level >= 0) engine::Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, options.level);
}

bool StartGame() {
    PublisherOverlay::Create();
    return engine::SceneManager::LoadScene(kStartupScene);
}

}  // namespace game
