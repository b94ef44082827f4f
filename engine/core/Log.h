#pragma once
// The engine's log: info, warning and error lines with a sink hook so tests can capture them.
// Logging never throws. Numbers are written in the C locale with the default (shortest "%g")
// float form, so messages read the same on every machine.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Concat(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Concat(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Concat(args...));
    }

    static void Write(LogLevel level, const std::string& text);

    // Adds a sink; returns an id for RemoveSink. Sinks run in the order added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // When false, lines are not printed to stderr (sinks still receive them).
    static void SetEcho(bool echo);
    static bool Echo();

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        (Append(out, args), ...);
        return out.str();
    }

private:
    template <class T>
    static void Append(std::ostringstream& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            out << (value ? "True" : "False");
        else
            out << value;
    }
};

// Collects every line logged while it lives; used by tests to check exact messages.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Texts() const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
    bool previousEcho_;
};

}  // namespace engine
