/*
 * Turns events into JSON lines and sends them to a file, a waiting queue or nowhere, depending on
 * the consent state. Open starts a session and its numbering, while SetConsent settles what
 * happens to queued lines. Consent is kept across Open, so it can be set before or after the file
 * is opened.
 */
#include "game/publisher/AnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace game {

namespace {
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

void AnalyticsLog::Open(const std::string& path, int session) {
    // An ofstream that is still open would fail to open another file.
    Close();
    path_ = path;
    session_ = session;
    seq_ = 0;
    waiting_.clear();
    if (path.empty()) return;
    std::error_code ec;
    // A failure here is not reported by itself; it shows up when the file cannot be opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    out_.open(path, std::ios::app | std::ios::binary);
    if (!out_) engine::Log::Error("Analytics log ", path, " cannot be opened; events are not recorded");
}

void AnalyticsLog::Close() {
    if (out_.is_open()) out_.close();
}

void AnalyticsLog::SetConsent(Consent consent) {
    consent_ = consent;
    if (consent == Consent::Declined) waiting_.clear();
    if (consent != Consent::Accepted) return;
    for (const std::string& line : waiting_)
        if (out_.is_open()) out_ << line << '\n';
    waiting_.clear();
    if (out_.is_open()) out_.flush();
}

void AnalyticsLog::Write(const std::string& event, const nlohmann::ordered_json& members) {
    // Counted before the consent check, so dropped events use up numbers too. After 1002
    // unanswered events, the oldest line kept is number 3.
    ++seq_;
    if (consent_ == Consent::Declined) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["seq"] = seq_;
    line["session"] = session_;
    line["time"] = UtcNow();
    line["event"] = event;
    if (members.is_object())
        for (auto it = members.begin(); it != members.end(); ++it)
            line[it.key()] = it.value();
    // An indent of -1 keeps the object on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (consent_ == Consent::NotAsked) {
        if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
        waiting_.push_back(std::move(text));
        return;
    }
    if (!out_.is_open()) return;
    out_ << text << '\n';
    out_.flush();
}

}  // namespace game
