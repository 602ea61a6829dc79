/*
 * Writes each input event as text and has it on disk before record returns. record turns the event
 * into a line with format, adds the semicolon that ends it and flushes. Without an open file
 * record does nothing, so open has to succeed first; the destructor closes the file.
 */
#include "InputRecorder.h"

#include <cerrno>
#include <cstring>

namespace {

const char* kindName(engine::ScriptedInput::Kind kind)
{
    switch (kind) {
    case engine::ScriptedInput::Kind::Down: return "down";
    case engine::ScriptedInput::Kind::Move: return "move";
    case engine::ScriptedInput::Kind::Up: return "up";
    case engine::ScriptedInput::Kind::Back: return "back";
    }
    return "";
}

std::string number(float value)
{
    char text[32];
    // Nine significant digits tell any two 32-bit floats apart, and %g drops trailing zeros, so
    // 410.5 stays 410.5.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

InputRecorder::~InputRecorder()
{
    if (m_file) std::fclose(m_file);
}

bool InputRecorder::open(const std::string& path, std::string& error)
{
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) error = "cannot write the record " + path + ": " + std::strerror(errno);
    return m_file != nullptr;
}

void InputRecorder::record(const engine::ScriptedInput& input)
{
    if (!m_file) return;
    std::string line = format(input) + ";\n";
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

std::string InputRecorder::format(const engine::ScriptedInput& input)
{
    std::string text = std::to_string(input.frame) + ":" + kindName(input.kind);
    // The colon stands before the first finger only; an event without touches ends after its kind,
    // as in 30:back.
    char separator = ':';
    for (const engine::TouchPoint& touch : input.touches) {
        text += separator;
        text += std::to_string(touch.id) + "@" + number(touch.location.x) + "," + number(touch.location.y);
        separator = '&';
    }
    return text;
}
