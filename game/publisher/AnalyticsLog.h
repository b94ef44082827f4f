#pragma once
// The offline analytics sink: one JSON object per line, appended to a file in the save directory
// and flushed line by line, so a crash loses at most the event being written. Every value is
// written through the JSON encoder, so texts that come from outside (object names, level texts)
// can never break a line or forge a field; bytes that are not UTF-8 are replaced.
//
//   {"seq":4,"session":2,"time":"2025-01-31T10:00:00Z","event":"game_finished",...}
//
// Nothing reaches the file without the player's consent. Until they answer, lines wait in memory
// (the latest kMaxWaiting of them); accepting writes them, in order, and every line after them;
// declining drops them, and nothing is written from then on.
#include <deque>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class AnalyticsLog {
public:
    enum class Consent { NotAsked, Accepted, Declined };
    static constexpr size_t kMaxWaiting = 1000;

    // Appends to `path` from now on (the directory is created); an empty path drops the lines.
    void Open(const std::string& path, int session);
    void Close();
    // The player's answer so far; lines waiting for it are written or dropped when it comes.
    void SetConsent(Consent consent);
    Consent consent() const { return consent_; }
    size_t waiting() const { return waiting_.size(); }
    // Records one line: seq, session, time and event first, then the given members in order.
    void Write(const std::string& event,
               const nlohmann::ordered_json& members = nlohmann::ordered_json::object());

    const std::string& path() const { return path_; }
    int written() const { return seq_; }

private:
    std::string path_;
    std::ofstream out_;
    int session_ = 0;
    int seq_ = 0;
    Consent consent_ = Consent::NotAsked;
    std::deque<std::string> waiting_;
};

}  // namespace game
