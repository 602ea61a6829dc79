/*
 * Parses a text of scripted input into events sorted by frame and passes single events to the
 * director's dispatchers. The text is split at ";" into events, at ":" into fields and at "&" into
 * fingers, and the first malformed piece ends the parse with an error and no script. Parsing
 * leaves the engine alone; only dispatching reaches the director.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

namespace {

std::string trim(const std::string& text)
{
    auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// Finite numbers only: "nan" and "inf" would pass every range check after them.
bool parseNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    // strtod reports overflow through errno but never clears it, so a value left by an earlier
    // call would reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// Plain decimal digits only: strtod would take "0x10", "1.7" or "1e3" for a frame.
bool parseWhole(const std::string& text, unsigned long most, unsigned long& out)
{
    // Signs and spaces fail as well, so callers trim first.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoul(text);
    return out <= most;
}

// An event as the error shows it: cut, and with control bytes escaped, since it may be anything a
// file held.
std::string quoted(const std::string& item)
{
    constexpr std::size_t kShown = 80;
    std::string shown;
    for (std::size_t i = 0; i < item.size() && i < kShown; ++i) {
        // Unsigned, or bytes from 0x80 up could turn negative, count as control bytes and index
        // the digits out of range.
        const auto byte = static_cast<unsigned char>(item[i]);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += item[i];
            continue;
        }
        static const char digits[] = "0123456789abcdef";
        shown += "\\x";
        // High half first: a newline, byte 10, comes out as \x0a.
        shown += digits[byte >> 4];
        shown += digits[byte & 15];
    }
    if (item.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

bool parsePoint(const std::string& text, Vec2& out)
{
    // Split at the first comma: "1,2,3" leaves "2,3" for y, which parseNumber refuses.
    auto comma = text.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !parseNumber(trim(text.substr(0, comma)), x) ||
        !parseNumber(trim(text.substr(comma + 1)), y)) {
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// "x,y" or "id@x,y", several joined by "&"; unnamed fingers take their place in the list.
bool parseTouches(const std::string& text, std::vector<TouchPoint>& out)
{
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, '&')) {
        TouchPoint touch;
        // An unnamed finger can clash with a named one: in "1@10,10&20,20" the second also gets id
        // 1, and the event is refused.
        touch.id = static_cast<int>(out.size());
        auto at = item.find('@');
        if (at != std::string::npos) {
            unsigned long id = 0;
            if (!parseWhole(trim(item.substr(0, at)), 1000, id)) return false;
            touch.id = static_cast<int>(id);
            item = item.substr(at + 1);
        }
        if (!parsePoint(item, touch.location)) return false;
        for (const TouchPoint& other : out) {
            if (other.id == touch.id) return false;
        }
        out.push_back(touch);
    }
    // getline yields no empty item after a final "&", so "1,2&" would otherwise pass as one
    // finger.
    return !out.empty() && !text.ends_with('&');
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error)
{
    InputScript script;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ';')) {
        item = trim(item);
        // Blank pieces are skipped, so a trailing ";" is fine and an empty text gives a script
        // without events.
        if (item.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream parts(item);
        std::string field;
        while (std::getline(parts, field, ':')) fields.push_back(trim(field));
        ScriptedInput event;
        if (fields.size() < 2 || !parseWhole(fields[0], 1000000000, event.frame)) {
            error = "bad input event " + quoted(item) + ": expected <frame>:<kind>[:x,y], the frame a whole number";
            return std::nullopt;
        }
        const std::string& kind = fields[1];
        if (kind == "back") {
            event.kind = ScriptedInput::Kind::Back;
            script.m_events.push_back(event);
            continue;
        }
        // Points are checked before the kind, so "5:jump" is reported as lacking points, not as an
        // unknown kind.
        if (fields.size() != 3 || !parseTouches(fields[2], event.touches)) {
            error = "bad input event " + quoted(item) + ": " + quoted(kind) +
                    " needs points x,y (several joined by &, each may be id@x,y, every id once)";
            return std::nullopt;
        }
        if (kind == "down") {
            event.kind = ScriptedInput::Kind::Down;
        } else if (kind == "move") {
            event.kind = ScriptedInput::Kind::Move;
        } else if (kind == "up") {
            event.kind = ScriptedInput::Kind::Up;
        } else if (kind == "tap") {
            event.kind = ScriptedInput::Kind::Down;
            // push_back stores a copy, so the same event can become the up: a tap on frame 30
            // gives a down on 30 and, through the shared push below, an up on 31.
            script.m_events.push_back(event);
            event.kind = ScriptedInput::Kind::Up;
            ++event.frame;
        } else {
            error = "bad input event " + quoted(item) + ": unknown kind " + quoted(kind);
            return std::nullopt;
        }
        script.m_events.push_back(event);
    }
    // The desktop loop's cursor only moves forward, so an event out of order would be skipped. The
    // stable sort keeps events of one frame in the order written.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return script;
}

// The frame is not looked at here; delivering on the right one is the caller's job.
void InputScript::dispatch(const ScriptedInput& input)
{
    auto& touches = Director::instance().getTouchDispatcher();
    switch (input.kind) {
    case ScriptedInput::Kind::Down: touches.touchesBegan(input.touches); break;
    case ScriptedInput::Kind::Move: touches.touchesMoved(input.touches); break;
    case ScriptedInput::Kind::Up: touches.touchesEnded(input.touches); break;
    case ScriptedInput::Kind::Back: Director::instance().getKeypadDispatcher().dispatchBack(); break;
    }
}

}  // namespace engine
