#include "game/publisher/PublisherState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/publisher/JsonRecordReader.h"

namespace game {

namespace {
// Field list shared by reading and writing.
template <class V>
void StateFields(PublisherState& s, V& v) {
    v("sessions", s.sessions);
    v("successfulGames", s.successfulGames);
    v("gameCount", s.gameCount);
    v("currentLevel", s.currentLevel);
    v("consent", s.consent);
    v("rewardedWatched", s.rewardedWatched);
}

struct Writer {
    nlohmann::json& out;
    void operator()(const char* name, int value) { out[name] = value; }
};
}  // namespace

void PublisherState::Load(const std::string& path) {
    *this = PublisherState{};
    path_ = path;
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Log::Error("Publisher state ", path, " is unreadable; counters start from zero");
        return;
    }
    JsonRecordReader reader(data, path, "publisher state");
    StateFields(*this, reader);
}

void PublisherState::Save() const {
    if (path_.empty()) return;
    nlohmann::json data = nlohmann::json::object();
    Writer writer{data};
    StateFields(const_cast<PublisherState&>(*this), writer);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << data.dump() << '\n';
        if (!out.flush()) {
            engine::Log::Error("Publisher state ", path_, " cannot be written");
            return;
        }
    }
    std::filesystem::rename(temporary, path_, ec);
    if (ec) engine::Log::Error("Publisher state ", path_, " cannot be replaced: ", ec.message());
}

}  // namespace game
