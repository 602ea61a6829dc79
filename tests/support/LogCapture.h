#pragma once
// Collects the engine's log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace glacis::test {

class LogCapture {
public:
    LogCapture()
    {
        engine::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `text`.
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    bool mentions(const std::string& text) const { return count(text) > 0; }

    std::vector<std::string> lines;
};

}  // namespace glacis::test
