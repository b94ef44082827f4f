/*
 * Sends each log line to stderr when echo is on, then to the registered sinks. LogCapture
 * registers itself as one such sink for its lifetime, stores the lines it receives and answers
 * queries from them. The sink list, the id counter and the echo flag are shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so a sink can be added while other static objects are still being
// initialised.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextSinkId = 1;
bool g_echo = true;
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    if (g_echo) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    LogLine line{level, text};
    // Copy: a sink may add or remove sinks.
    auto sinks = Sinks();
    // A sink removed by an earlier one still gets this line, and one added during the loop first
    // sees the next line.
    for (auto& entry : sinks)
        entry.sink(line);
}

int Log::AddSink(Sink sink) {
    int id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetEcho(bool echo) {
    g_echo = echo;
}
bool Log::Echo() {
    return g_echo;
}

LogCapture::LogCapture(bool silence) : previousEcho_(Log::Echo()) {
    // The sink keeps this pointer, so the destructor must remove it before lines_ goes away.
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
    if (silence) Log::SetEcho(false);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    // Puts back the value found at construction, so nested captures must end in reverse order to
    // restore echo correctly.
    Log::SetEcho(previousEcho_);
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
