/*
 * Reads and writes the layer's counters as one flat JSON object. A single field list serves both
 * directions: Load runs it with a JsonRecordReader, Save with a Writer, so a name cannot differ
 * between them. Load also fixes the path that later Saves use.
 */
#include "game/publisher/PublisherState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/assets/Assets.h"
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
    engine::Json& out;
    void operator()(const char* name, int value) { out[name] = value; }
};
}  // namespace

void PublisherState::Count(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

void PublisherState::Load(const std::string& path) {
    *this = PublisherState{};
    // Set after the reset, which clears it, and before the early returns, so Save has its target
    // even when nothing could be read.
    path_ = path;
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    engine::Json data;
    engine::AssetErrors errors("Publisher state " + path);
    if (!engine::Assets::ReadJson(path, data, errors) || !data.is_object()) {
        engine::Log::Error(
            errors.empty() ? "Publisher state " + path + ": not a JSON object" : errors.lines().front(),
            "; counters start from zero");
        return;
    }
    JsonRecordReader reader(data, path, "publisher state");
    StateFields(*this, reader);
}

void PublisherState::Save() const {
    if (path_.empty()) return;
    engine::Json data = engine::Json::object();
    Writer writer{data};
    // The shared list wants a mutable state, but Writer takes each value by copy, so nothing
    // changes here.
    StateFields(const_cast<PublisherState&>(*this), writer);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << data.dump() << '\n';
        // Flushing makes a write error show before the rename, so the old file stays in place.
        if (!out.flush()) {
            engine::Log::Error("Publisher state ", path_, " cannot be written");
            return;
        }
    }
    // The block above has closed the stream by now; some platforms refuse to rename an open file.
    std::filesystem::rename(temporary, path_, ec);
    if (ec) engine::Log::Error("Publisher state ", path_, " cannot be replaced: ", ec.message());
}

}  // namespace game
