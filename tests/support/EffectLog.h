#pragma once
// What the audio engine was asked to play, as the tests of sounds read it.
#include <string>

#include "engine/audio/AudioEngine.h"

namespace glacis::test {

// How often an effect whose path ends in `file` was played since the log was last cleared.
inline int timesPlayed(const std::string& file)
{
    int n = 0;
    for (const std::string& path : engine::AudioEngine::instance().effectPlayLog()) {
        n += path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    return n;
}

}  // namespace glacis::test
