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

    std::vector<std::string> lines;
};

}  // namespace glacis::test
