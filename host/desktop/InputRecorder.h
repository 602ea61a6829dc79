#pragma once
// The player's session as an input script (the launcher's --record): one event a line, written
// as it happens, so a session that ends in a crash is on disk up to its last input. --input
// replays it frame for frame.
#include <cstdio>
#include <string>

#include "engine/platform/InputScript.h"

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates or empties the file; false with `error` set when it cannot.
    bool open(const std::string& path, std::string& error);
    void record(const engine::ScriptedInput& input);

    // One event in the script's syntax, every finger named: "12:down:0@400,240&1@410.5,240".
    // Coordinates are written with enough digits to read back the same float.
    static std::string format(const engine::ScriptedInput& input);

private:
    std::FILE* m_file = nullptr;
};
