#pragma once
// The bot's run: one stage, or the campaign in order on the save from the first stage it has not
// won, each next stage opened by winning the one before (the win panel's next button). It runs
// once per frame ahead of the game's timers, as input between two frames would, and acts only
// through its finger; what it reads of the game only decides where that finger goes. Each stage
// played is one JSON line on standard output; the run ends the director when it is over.
//
// It looks at the game every second step of the game's clock, at normal and at double speed
// alike (where a step is half a frame), so that a stage it plays ends the same at either speed.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/AutoplaySettings.h"
#include "autoplay/BotFinger.h"
#include "autoplay/FrontEndPilot.h"
#include "autoplay/StagePilot.h"
#include "autoplay/StageResult.h"
#include "engine/base/Ref.h"

class Autoplay : public engine::Ref {
public:
    // Steps of the game's clock from one look to the next.
    static constexpr int kStepsPerLook = 2;
    // A stage this long (in looks) has gone wrong, as has the front end this long.
    static constexpr unsigned long kStageFrameLimit = 60UL * 60 * 30;
    static constexpr unsigned long kFrontEndFrameLimit = 60UL * 60;

    // Chapter 0: the campaign, played `passes` times over (the passes after the first replay every
    // stage from 1-1 on the same save). The lines go to `out`; none when it is null.
    Autoplay(int chapter, int stage, std::FILE* out = stdout, int passes = 1, const AutoplaySettings& settings = {});
    ~Autoplay() override;
    // Plays from the next frame on; the game has launched.
    void start();
    // Prints the summary line once; 0 only when the run came to its end and won every stage it
    // played.
    int finish();
    const std::vector<StageResult>& getResults() const { return results; }
    bool isDone() const { return done; }

private:
    void update(float dt);
    void look(float dt);
    // With --autoplay-continue: the next stage after a loss, entered straight from the front end.
    void enterStraight();
    void onResult(const StageResult& result);
    // The campaign's stage after (chapter, stage); false after the last.
    bool stageAfter(int& chapter, int& stage) const;
    // The first stage of the campaign the save has not won; false when every one is won.
    bool firstUnwon(int& chapter, int& stage) const;
    bool isGameShown() const;
    void end(bool failed);
    // After the campaign's last stage: the next pass from 1-1, or the end; logs the memory.
    void endPass();
    void print(const std::string& line) const;

    BotFinger finger;
    FrontEndPilot frontEnd;
    StagePilot stagePilot;
    std::vector<StageResult> results;
    AutoplaySettings settings;
    std::FILE* out;
    int passes = 1;
    int pass = 1;
    int chapter = 0;
    int stage = 0;
    bool campaign = false;
    bool started = false;
    bool done = false;
    bool failed = false;
    bool leaving = false;
    bool reported = false;
    unsigned long frontEndFrames = 0;
    // Steps since the last look, and their time.
    int steps = 0;
    float lookTime = 0;
    // A stage to enter straight once the front end shows (after a loss, continuing).
    bool straightNext = false;
    std::chrono::steady_clock::time_point startTime;
};
