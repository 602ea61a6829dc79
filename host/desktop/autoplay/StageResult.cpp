/*
 * Writes the records as single JSON lines through one printf-style helper: `toJson` for a stage,
 * `summaryJson` for totals added up over a list of them.
 */
#include "autoplay/StageResult.h"

#include <cstdio>

namespace {
// The values go through C varargs, so each must match its conversion in type and order, and
// strings must come as `c_str()`. The text holds at most 511 characters; anything beyond is cut.
std::string format(const char* pattern, auto... values)
{
    char line[512];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}
}  // namespace

std::string StageResult::toJson() const
{
    // Joined with commas in ascending order of kind: 2 of kind 101 and 1 of kind 103 give
    // "101":2,"103":1. An empty map leaves the braces empty.
    std::string kinds;
    for (const auto& [kind, count] : builtKinds) {
        kinds += (kinds.empty() ? "" : ",") + format("\"%d\":%d", kind, count);
    }
    return format(
        "{\"stage\":\"%s\",\"result\":\"%s\",\"stars\":%d,\"carrots\":%d,\"gold_spent\":%d,"
        "\"game_seconds\":%.1f,\"frames\":%lu,\"revives\":%d,\"resets\":%d,\"built\":%d,"
        "\"upgraded\":%d,\"sold\":%d,\"shovels_used\":%d,\"obstacles_cleared\":%d,\"called_early\":%d,"
        "\"built_kinds\":{%s}}",
        stage.c_str(), won ? "win" : "lose", stars, carrots, goldSpent, gameSeconds, frames, revives, resets, built,
        upgraded, sold, shovelsUsed, obstaclesCleared, calledEarly, kinds.c_str());
}

std::string StageResult::summaryJson(const std::vector<StageResult>& results, bool finished, double wallSeconds)
{
    int won = 0, stars = 0;
    unsigned long frames = 0;
    double gameSeconds = 0;
    for (const StageResult& result : results) {
        won += result.won ? 1 : 0;
        stars += result.stars;
        frames += result.frames;
        gameSeconds += result.gameSeconds;
    }
    // Losses are what is left over: 5 played with 3 won gives 2 lost. An empty list gives zeros.
    const int played = static_cast<int>(results.size());
    return format(
        "{\"summary\":true,\"finished\":%s,\"played\":%d,\"won\":%d,\"lost\":%d,\"stars\":%d,\"frames\":%lu,"
        "\"game_seconds\":%.1f,\"wall_seconds\":%.2f}",
        finished ? "true" : "false", played, won, played - won, stars, frames, gameSeconds, wallSeconds);
}
