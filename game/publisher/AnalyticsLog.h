#pragma once
// The offline analytics sink: one JSON object per line, appended to a file in the save directory
// and flushed line by line, so a crash loses at most the event being written. Every value is
// written through the JSON encoder, so texts that come from outside (object names, level texts)
// can never break a line or forge a field; bytes that are not UTF-8 are replaced.
//
//   {"seq":4,"session":2,"time":"2025-01-31T10:00:00Z","event":"game_finished",...}
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class AnalyticsLog {
public:
    // Appends to `path` from now on (the directory is created); an empty path drops the lines.
    void Open(const std::string& path, int session);
    void Close();
    // Writes one line: seq, session, time and event first, then the given members in order.
    void Write(const std::string& event,
               const nlohmann::ordered_json& members = nlohmann::ordered_json::object());

    const std::string& path() const { return path_; }
    int written() const { return seq_; }

private:
    std::string path_;
    std::ofstream out_;
    int session_ = 0;
    int seq_ = 0;
};

}  // namespace game
