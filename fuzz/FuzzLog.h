#pragma once
// Fuzzed input is refused all the time; its log lines would only slow the run down.
#include "engine/core/Log.h"

inline void silenceEngineLog()
{
    engine::Log::setSink([](const std::string&) {});
}
