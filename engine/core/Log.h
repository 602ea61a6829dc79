#pragma once
#include <functional>
#include <string>

namespace engine {

// printf-style log line; a newline is added when the text lacks one.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;
    // Replaces where lines go (standard error by default); an empty sink restores the default.
    static void setSink(Sink sink);
    // The same, handing back the sink it replaces, so a caller that listens for a while can put
    // it back.
    static Sink exchangeSink(Sink sink);
    static void write(const std::string& line);
};

}  // namespace engine
