#pragma once
// What the bot reports of one stage it played, and of the whole run, as one JSON line each.
#include <map>
#include <string>
#include <vector>

struct StageResult {
    std::string stage;  // "C_S"
    bool won = false;
    int stars = 0;
    int carrots = 0;
    int goldSpent = 0;
    // Seconds of play on the game's clock (double speed counts twice), countdown and pauses left out.
    double gameSeconds = 0;
    // Looks of the bot from entering the stage to its result (two steps of the game's clock each).
    unsigned long frames = 0;
    int revives = 0;
    int resets = 0;
    int built = 0;
    // Turrets built, by kind.
    std::map<int, int> builtKinds;
    int upgraded = 0;
    int sold = 0;
    int shovelsUsed = 0;
    int obstaclesCleared = 0;
    // Waves the bot called early from the spawn's tip.
    int calledEarly = 0;

    std::string toJson() const;
    // The summary of a run that came to its end or not; wall time on the machine's clock.
    static std::string summaryJson(const std::vector<StageResult>& results, bool finished, double wallSeconds);
};
