#pragma once
// The game launched on the generated content and taken into a stage the way the player's taps
// take it: a notice is touched away, the countdown runs out.
#include <functional>

#include "support/GameFixture.h"

class TD_GameMain;
class TD_GameMenu;
class TD_GameMsg;

namespace glacis::test {

class HudFixture : public GameFixture {
protected:
    void SetUp() override;

    // Enters the stage (past the tutorial unless `tutorial`); false when the front end refused it.
    bool open(int chapter, int stage, bool tutorial = false);
    // open, then touches away the notice and waits for play; false when play did not start.
    bool play(int chapter, int stage);
    // Frames until `done` holds (checked after each frame), at most `limit`.
    bool advanceUntil(const std::function<bool()>& done, int limit);
    // Ends the running stage as its last enemy leaves with `carrots` carrots still home.
    void winWith(int carrots);
    // Takes the last carrot.
    void lose();
    // Taps a node of that name, which must exist.
    void tapNamed(const char* name, int settle = kSettleFrames);

    static TD_GameMain* game();
    static TD_GameMenu* hud();
    static TD_GameMsg* messages();
    // Whether the main loop is scheduled.
    static bool loopRuns();
    // Every effect played since the last call, as file names.
    static std::vector<std::string> takeEffects();
};

}  // namespace glacis::test
