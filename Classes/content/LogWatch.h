#pragma once
// Listens to the engine's log while it lives, so the loaders' complaints become the checks'
// findings instead of lines on the console; the previous listener comes back when it ends.
#include <string>

#include "engine/core/Log.h"

namespace content {

class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // The first line logged, without its line break; "" while none was.
    const std::string& first() const { return firstLine; }

private:
    std::string firstLine;
    engine::Log::Sink previous;
};

}  // namespace content
