/*
 * Formats printf-style text, ends it with a newline and passes it to one process-wide sink, or to
 * standard error while that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
Log::Sink& currentSink()
{
    static Log::Sink sink;
    return sink;
}
}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it runs on a copy and the second pass reads the
    // original. A negative length, a formatting failure, leaves the line empty and logs a bare
    // newline.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    Log::write(line);
}

void Log::setSink(Sink sink)
{
    currentSink() = std::move(sink);
}

Log::Sink Log::exchangeSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

void Log::write(const std::string& line)
{
    std::string text = line;
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    if (currentSink()) {
        currentSink()(text);
    } else {
        std::fputs(text.c_str(), stderr);
    }
}

}  // namespace engine
