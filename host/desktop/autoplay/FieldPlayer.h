#pragma once
// The bot on the field while a stage is in play: it surveys what a player sees (gold, free and
// built tiles, the road, rabbits, obstacles, shovels), chooses with the build planner, and carries
// each choice out as a player's taps: a tile and an icon of the building panel, a turret and a
// button of its tool menu, an obstacle, the shovel. Every sequence checks the screen before each
// tap and its effect after the last one; a tile or an obstacle that does not answer as it should
// is left alone after a few tries. Its style decides what it buys and how often it looks.
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "autoplay/AutoplaySettings.h"
#include "autoplay/BuildPlanner.h"
#include "battlefield/ObjButton.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class BotFinger;
class TD_GameMain;
struct StageResult;

class FieldPlayer {
public:
    explicit FieldPlayer(const AutoplaySettings& settings = {});
    // Forgets everything about the field: a new stage, or the same one from its start.
    void reset();
    // One look at the field; at most one tap, counted into `tally`.
    void step(BotFinger& finger, StageResult& tally);
    // A sequence of taps is under way: the field must not be left half-way (pause, panels).
    bool isBusy() const { return task.has_value(); }

    // Where a cell's centre lies on screen.
    static engine::Vec2 tileOnScreen(int row, int col);

private:
    enum class TaskKind { Build, Upgrade, Sell, Select, Deselect, Shovel };
    struct Task {
        TaskKind kind = TaskKind::Build;
        int row = 0;
        int col = 0;
        int turretKind = 0;
        int gold = 0;
        int level = 0;
        int phase = 0;
        int frames = 0;
        engine::RefPtr<ObjButton> obstacle;
    };
    using Cell = std::pair<int, int>;

    void survey(TD_GameMain& game);
    void choose(TD_GameMain& game);
    // The obstacle most worth taking down with the turrets (fire) or the shovel; none if none.
    ObjButton* bestObstacle(TD_GameMain& game, bool forShovel) const;
    // No rabbit is near any turret that reaches the obstacle, so turning them on it costs nothing.
    bool isCalmAround(TD_GameMain& game, ObjButton* obstacle) const;
    // Turrets whose reach covers the obstacle.
    int turretsReaching(TD_GameMain& game, ObjButton* obstacle, bool rabbitsNear) const;

    // The full style's call of the next wave from the spawn's tip, while its defence holds: every
    // carrot at home and no rabbit further than 15 % along the road.
    bool defenceHolds(TD_GameMain& game) const;
    bool callNextWave(BotFinger& finger, TD_GameMain& game, StageResult& tally);

    // Something that takes taps before the field lies over the point: the shovel over a selected
    // obstacle, an obstacle's picture reaching over a tile.
    bool isHidden(TD_GameMain& game, engine::Vec2 point, const ObjButton* except) const;
    // Taps a tile unless it is hidden; false when it is, and the task waits for another look.
    bool tapTile(BotFinger& finger, TD_GameMain& game);

    void run(BotFinger& finger, TD_GameMain& game, StageResult& tally);
    void runBuild(BotFinger& finger, TD_GameMain& game, StageResult& tally);
    void runTool(BotFinger& finger, TD_GameMain& game, StageResult& tally);
    void runObstacle(BotFinger& finger, TD_GameMain& game, StageResult& tally);
    // Ends the task; a failure counts against its tile or obstacle.
    void finish(bool succeeded);

    // The kinds of the stage the style lets it build.
    void chooseOffer(const std::vector<int>& stageKinds);

    AutoplaySettings settings;
    // Looks between two surveys of the field.
    int thinkLooks = 0;
    std::mt19937 draw;
    BuildPlanner planner;
    bool roadKnown = false;
    std::vector<BuildPlanner::Tile> freeTiles;
    std::vector<BuildPlanner::Turret> turrets;
    std::map<int, const class TurretData*> onOffer;
    std::map<int, const class TurretData*> table;
    std::optional<Task> task;
    std::map<Cell, int> tileFailures;
    std::map<Cell, int> obstacleFailures;
    int thinkIn = 0;
    // Frames since the turrets were last turned off an obstacle, so they are not flipped about.
    int sinceDeselect = 0;
};
