/*
 * Swaps the engine's log sink for one that keeps the first non-empty line, then restores it.
 */
#include "content/LogWatch.h"

namespace content {

LogWatch::LogWatch()
    : previous(engine::Log::exchangeSink([this](const std::string& line) {
          if (firstLine.empty()) firstLine = line.substr(0, line.find_last_not_of('\n') + 1);
      }))
{
}

LogWatch::~LogWatch()
{
    engine::Log::setSink(std::move(previous));
}

}  // namespace content
