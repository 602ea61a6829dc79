#pragma once
// The bot in a stage, from its entry to its result: the new-turret notice and the shovel tip
// tapped away, the tutorial of the first stage followed, the countdown waited out, double speed
// switched on (or left off, taking the same time over it) and the pause tried once, the field
// left to the field player, and on a loss the revive tried, then a reset, before the loss is taken
// as final (at once when measuring past losses). It keeps the stage's record.
#include <string>

#include "autoplay/AutoplaySettings.h"
#include "autoplay/FieldPlayer.h"
#include "autoplay/StageResult.h"

class BotFinger;
class TD_GameMain;
namespace engine {
class Node;
}

class StagePilot {
public:
    // What the win panel (or the game-completed screen) is left for, once the result is out.
    enum class AfterWin { Stay, Next, Leave };
    // Revives per attempt, and resets of the stage, before a loss is final.
    static constexpr int kMaxRevives = 1;
    static constexpr int kMaxResets = 1;

    explicit StagePilot(const AutoplaySettings& settings = {});
    // A record for the stage just entered.
    void begin(const std::string& stageKey);
    const std::string& getStage() const { return result.stage; }
    // Every look at the stage counts into its record; `dt` is the time since the last look on
    // the game's clock.
    void count(float dt);
    // One look at the stage: at most one tap.
    void step(BotFinger& finger);
    // The stage's result once it is final (a win, or a loss past every retry): true once.
    bool takeResult(StageResult& out);
    bool isOver() const { return resultOut; }
    void proceed(AfterWin mode) { afterWin = mode; }
    unsigned long getFrames() const { return result.frames; }
    // Takes the stage as lost where it stands, when it has gone on far too long.
    void abandon();

private:
    void tutorial(BotFinger& finger, TD_GameMain& game);
    void play(BotFinger& finger, TD_GameMain& game);
    void onPanel(BotFinger& finger, TD_GameMain& game);
    void onLoss(BotFinger& finger, TD_GameMain& game);
    // Ends the record with the outcome shown now.
    void conclude(TD_GameMain& game, bool won);
    // Taps the node's centre when it is shown and on screen; true when it did.
    bool tap(BotFinger& finger, engine::Node* node);
    int liveObstacles(TD_GameMain& game) const;

    AutoplaySettings settings;
    FieldPlayer field;
    StageResult result;
    bool resultOut = false;
    bool resultTaken = false;
    AfterWin afterWin = AfterWin::Stay;
    int wait = 0;
    // Frames the current panel has stood, and since the bot last tapped it (-1: not tapped).
    int panelFrames = 0;
    int panelTapped = -1;
    int revivesThisAttempt = 0;
    bool awaitingRestart = false;
    // 0 not tried, 1 paused (for pauseFrames), 2 tried.
    int pausePhase = 0;
    int pauseFrames = 0;
    int teachStep = 0;
    int obstaclesAtStart = -1;
    bool speedChosen = false;
};
