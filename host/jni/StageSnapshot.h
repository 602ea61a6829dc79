#pragma once
// The running stage as the host's runner sees it: one line of "name=value" words, so a test on
// the Java side can wait for a moment of play and check what the host's calls did to it.
#include <string>

class StageSnapshot {
public:
    // "stage=1_1 play=playing started=1 loop=1 paused=0 host=0 speed=1 notice=0 counting=0
    // panel=0 carrots=4"; "none" before the game exists. Engine thread only.
    static std::string describe();
};
