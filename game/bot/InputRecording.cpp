#include "game/bot/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game {

using engine::InputEvent;
using engine::Key;

namespace {

// Pointer positions keep their fraction: a scripted press lands on a half pixel.
std::string Coordinate(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

const char* Word(InputEvent::Type t) {
    switch (t) {
        case InputEvent::Type::PointerDown:
            return "down";
        case InputEvent::Type::PointerUp:
            return "up";
        case InputEvent::Type::PointerMove:
            return "move";
        case InputEvent::Type::KeyDown:
            return "keydown";
        case InputEvent::Type::KeyUp:
            return "keyup";
        case InputEvent::Type::Resize:
            return "resize";
    }
    return "move";
}

}  // namespace

std::string InputRecording::ToText() const {
    std::ostringstream out;
    out << "knife-recording " << kVersion << "\n";
    out << "level " << level << "\n";
    out << "seed " << seed << "\n";
    out << "frames " << frames << "\n";
    out << "events\n";
    for (const RecordedEvent& e : events) {
        out << e.frame << " " << Word(e.event.type);
        if (e.event.type == InputEvent::Type::KeyDown || e.event.type == InputEvent::Type::KeyUp)
            out << " " << static_cast<int32_t>(e.event.key);
        else
            out << " " << Coordinate(e.event.position.x) << " " << Coordinate(e.event.position.y);
        out << "\n";
    }
    return out.str();
}

bool InputRecording::FromText(const std::string& text, InputRecording& out, std::string& error) {
    out = InputRecording();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // Header: the version line, then "name value" lines up to "events".
    if (!std::getline(in, line)) return fail("empty recording");
    ++number;
    {
        std::istringstream words(line);
        std::string magic;
        int version = 0;
        if (!(words >> magic >> version) || magic != "knife-recording")
            return fail("not a knife-game recording (it starts with \"knife-recording 1\")");
        if (version != kVersion) return fail("recording version " + std::to_string(version) + " is not 1");
    }
    bool inEvents = false;
    uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream words(line);
        if (!inEvents) {
            std::string name;
            words >> name;
            if (name == "events") {
                inEvents = true;
                continue;
            }
            long long value = 0;
            if (!(words >> value)) return fail("\"" + name + "\" wants a whole number");
            if (name == "level")
                out.level = static_cast<int>(value);
            else if (name == "seed")
                out.seed = static_cast<int>(value);
            else if (name == "frames")
                out.frames = static_cast<int>(value);
            else
                return fail("unknown header line \"" + name + "\"");
            continue;
        }
        RecordedEvent e;
        long long frame = 0;
        std::string kind;
        if (!(words >> frame >> kind)) return fail("expected FRAME EVENT ...");
        if (frame < 1) return fail("frames count from 1");
        if (static_cast<uint64_t>(frame) < lastFrame) return fail("events out of frame order");
        e.frame = static_cast<uint64_t>(frame);
        lastFrame = e.frame;
        if (kind == "keydown" || kind == "keyup") {
            long long code = 0;
            if (!(words >> code)) return fail("a key event wants the key's code");
            e.event = kind == "keydown" ? InputEvent::KeyDown(static_cast<Key>(code))
                                        : InputEvent::KeyUp(static_cast<Key>(code));
        } else {
            float x = 0, y = 0;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
                return fail("a pointer event wants X Y in pixels");
            const engine::Vector2 p(x, y);
            if (kind == "down")
                e.event = InputEvent::PointerDown(p);
            else if (kind == "up")
                e.event = InputEvent::PointerUp(p);
            else if (kind == "move")
                e.event = InputEvent::PointerMove(p);
            else
                return fail("unknown event \"" + kind + "\" (down, up, move, keydown, keyup)");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected \"" + extra + "\" after the event");
        out.events.push_back(e);
    }
    if (!inEvents) return fail("no \"events\" line");
    return true;
}

bool InputRecording::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    out << ToText();
    out.close();
    if (!out) {
        error = path + ": writing failed";
        return false;
    }
    return true;
}

bool InputRecording::Read(const std::string& path, InputRecording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!FromText(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace game
