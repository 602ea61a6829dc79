#pragma once
// The game with the bot playing it (the launcher's --autoplay). A single stage is reached the
// player's way, from the title page, when the save has opened it; otherwise it is entered
// straight, as --stage does, so that any stage can be played on any save.
#include <memory>

#include "StageApplication.h"
#include "autoplay/Autoplay.h"

class AutoplayApplication : public StageApplication {
public:
    // Chapter 0: the campaign, `passes` times over.
    AutoplayApplication(int chapter, int stage, int passes = 1, const AutoplaySettings& settings = {});
    bool applicationDidFinishLaunching() override;
    // The summary line, and the program's exit status given the loop's.
    int finish(int loopStatus);

private:
    // Every stage's building panel shows that kind alone: a measuring run, never a player's.
    void offerOnly(int kind);

    std::unique_ptr<Autoplay> bot;
    int passes;
    AutoplaySettings settings;
};
