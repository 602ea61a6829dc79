/*
 * Compares a stage's parsed tables with its tile map and turns each mismatch into a readable line.
 * The checks share no state and change none of their arguments, so they can run in any order. Most
 * keep going after a problem, and they return early where later steps would have nothing sensible
 * to work on. Walkable cells, build tiles and obstacle marks are read from the map's logic layers,
 * then compared with the tables or with what the visible layers draw.
 */
#include "ContentChecks.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

namespace content {
namespace {

std::string str(Cell c) { return "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")"; }

// The four edge neighbours in the order N, E, S, W. Cells outside the map can be among them, so
// callers look each one up among the walkable cells before using it.
std::vector<Cell> around(Cell c)
{
    return {{c.column, c.row - 1}, {c.column + 1, c.row}, {c.column, c.row + 1}, {c.column - 1, c.row}};
}

// Manhattan distance of exactly one, so a diagonal step or a repeated cell is refused: (1,1) to
// (3,1) gives 2 and fails.
bool adjacent(Cell a, Cell b) { return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1; }

// Rows grow downwards, so a smaller row is north. For edge neighbours exactly one direction fits.
// W is what remains after the other three, so callers must pass two different, adjacent cells.
char side(Cell from, Cell to)
{
    if (to.row < from.row) return 'N';
    if (to.column > from.column) return 'E';
    if (to.row > from.row) return 'S';
    return 'W';
}

// The sides each road cell is joined by, in the order N, E, S, W.
std::map<Cell, std::string> roadLinks(const Stage& stage, const StageMap& map)
{
    std::map<Cell, std::set<char>> sides;
    const auto walk = map.cellsOf("move");
    // On a fixed path only consecutive points are joined, so two road cells that merely touch stay
    // separate. A cell passed twice gathers the sides of both passes: entered from W and left to
    // E, then entered from N and left to S, it ends as NESW.
    if (stage.pathType == 1) {
        for (std::size_t i = 0; i + 1 < stage.points.size(); ++i) {
            sides[stage.points[i]].insert(side(stage.points[i], stage.points[i + 1]));
            sides[stage.points[i + 1]].insert(side(stage.points[i + 1], stage.points[i]));
        }
    } else {
        // Without a fixed path each walkable cell is joined to every walkable neighbour. The pair
        // is met again from the other cell, which adds the opposite side there.
        for (const Cell c : walk)
            for (const Cell n : around(c))
                if (walk.count(n)) sides[c].insert(side(c, n));
    }
    std::map<Cell, std::string> out;
    // Writes the sides in one fixed order, because checkPicture compares them as plain strings
    // with a tile's "links" property. A cell with no joined side gets no entry and therefore does
    // not count as road.
    for (const auto& [cell, set] : sides)
        for (const char s : std::string("NESW"))
            if (set.count(s)) out[cell] += s;
    return out;
}

}  // namespace

Problems checkRoute(const Stage& stage, const StageMap& map)
{
    Problems p;
    const auto walk = map.cellsOf("move");
    // Returned alone, since every later test asks whether some cell is walkable.
    if (!map.layer("move")) return {"the map has no \"move\" layer"};
    if (!walk.count(stage.spawn)) p.push_back("spawn " + str(stage.spawn) + " is not walkable");
    if (!walk.count(stage.goal)) p.push_back("goal " + str(stage.goal) + " is not walkable");
    if (stage.pathType == 1) {
        const auto& pts = stage.points;
        // The line test below reads pts[2], so a shorter list has to stop here. This return
        // replaces any spawn or goal problem collected above.
        if (pts.size() < 3) return {"a fixed path needs at least three points"};
        if (pts.front() != stage.spawn) p.push_back("the fixed path does not start at the spawn");
        if (pts.back() != stage.goal) p.push_back("the fixed path does not end at the goal");
        // Enemies walk from the spawn straight to the third point, along one axis.
        if (!(pts[0].column == pts[2].column || pts[0].row == pts[2].row))
            p.push_back("the first three points of the fixed path do not lie on one line");
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (!walk.count(pts[i])) p.push_back("path point " + str(pts[i]) + " is not walkable");
            // The first point has no predecessor, hence the test of i before pts[i - 1] is read.
            if (i && !adjacent(pts[i - 1], pts[i]))
                p.push_back("path points " + str(pts[i - 1]) + " and " + str(pts[i]) + " are not neighbours");
        }
        // A carrot is dropped on a walkable cell and fetched through the points: every walkable
        // cell must be one of them.
        const std::set<Cell> listed(pts.begin(), pts.end());
        for (const Cell c : walk)
            if (!listed.count(c)) p.push_back("walkable cell " + str(c) + " is not on the fixed path");
        // Fixed paths must leave before the neighbour count below: a road that crosses itself is
        // allowed here, yet its crossing cell has four walkable neighbours.
        return p;
    }
    std::set<Cell> reached{stage.spawn};
    std::deque<Cell> open{stage.spawn};
    // Breadth-first fill from the spawn. A cell is queued only when its insertion into reached is
    // new, so loops in the road cannot keep the search running. With a spawn off the road nothing
    // is expanded, and the walkable cells are then reported as cut off.
    while (!open.empty() && walk.count(stage.spawn)) {
        const Cell c = open.front();
        open.pop_front();
        for (const Cell n : around(c))
            if (walk.count(n) && reached.insert(n).second) open.push_back(n);
    }
    if (!reached.count(stage.goal)) p.push_back("no walkable way leads from the spawn to the goal");
    for (const Cell c : walk) {
        int n = 0;
        for (const Cell m : around(c)) n += walk.count(m) ? 1 : 0;
        const bool end = c == stage.spawn || c == stage.goal;
        if (!reached.count(c)) p.push_back("walkable cell " + str(c) + " is cut off from the road");
        // Ends need one neighbour and inner cells two. A straight road of four cells counts 1, 2,
        // 2, 1. A stub beside the second cell raises that cell to 3 and has only 1 itself, so both
        // are reported. A separate closed ring would pass this count, which is why the reached
        // test is needed too.
        if ((end && n != 1) || (!end && n != 2))
            p.push_back("walkable cell " + str(c) + " has " + std::to_string(n) +
                        " walkable neighbours: the road branches or ends early");
    }
    return p;
}

Problems checkPicture(const Stage& stage, const StageMap& map)
{
    Problems p;
    int visible = 0;
    for (const auto& l : map.layers) {
        const bool logic = l.name == "move" || l.name == "sprite" || l.name == "turret";
        if (logic && l.visible) p.push_back("logic layer \"" + l.name + "\" is visible");
        if (!logic && l.visible) ++visible;
        // Negative ids are passed over, and so are tiles without a "kind". One picture tile is
        // enough to report the layer, so the scan stops at the first.
        if (logic)
            for (int id : l.localIds)
                if (id >= 0 && map.tileProperties.count(id) && map.tileProperties.at(id).count("kind") &&
                    map.tileProperties.at(id).at("kind") != "marker") {
                    p.push_back("logic layer \"" + l.name + "\" uses a picture tile, not a marker");
                    break;
                }
    }
    if (!visible) p.push_back("the map has no visible layer");
    const auto links = roadLinks(stage, map);
    const auto build = map.cellsOf("turret");
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c) {
            const Cell cell{c, r};
            std::string pathLinks;
            bool shown = false, plot = false;
            // Looks at the cell through all visible layers. If several hold a path piece, the
            // links of the last one in layer order are compared. A build plot on any of them
            // counts.
            for (const auto& l : map.layers) {
                if (!l.visible) continue;
                const std::string kind = map.property(l.name, cell, "kind");
                if (kind == "path") {
                    shown = true;
                    pathLinks = map.property(l.name, cell, "links");
                }
                plot |= kind == "build";
            }
            const auto road = links.find(cell);
            if (road != links.end() && !shown) p.push_back("road cell " + str(cell) + " shows no path");
            if (road == links.end() && shown) p.push_back("cell " + str(cell) + " shows a path off the road");
            // Compared only when the cell is road and also shows a path, so the two problems above
            // are not reported twice. A piece EW on a spawn whose road leaves only to the east is
            // reported as "joins EW, the road E".
            if (road != links.end() && shown && pathLinks != road->second)
                p.push_back("the path piece at " + str(cell) + " joins " + pathLinks + ", the road " + road->second);
            // Both sides are 0 or 1, so one comparison finds a plot without a build tile as well
            // as a build tile without a plot.
            if (build.count(cell) != (plot ? 1u : 0u))
                p.push_back("cell " + str(cell) + (plot ? " shows a build plot but is no build tile"
                                                        : " is a build tile without a build plot"));
        }
    return p;
}

Problems checkObstacles(const std::vector<Obstacle>& obstacles, const StageMap& map,
                        const std::map<int, Turret>& turrets)
{
    Problems p;
    const auto build = map.cellsOf("turret"), sprite = map.cellsOf("sprite"), walk = map.cellsOf("move");
    std::set<Cell> covered;
    for (const auto& o : obstacles) {
        const std::string name = "obstacle " + std::to_string(o.picture) + " at " + str(o.position);
        // The position is the lower right tile of the footprint; larger pictures extend to the
        // left and upwards. Picture 12 at (2,0) must cover (2,0) and (1,0), and picture 14 at
        // (2,1) must cover (2,1), (1,1), (2,0) and (1,0).
        const Cell at = o.position, left{at.column - 1, at.row}, up{at.column, at.row - 1},
                   upLeft{at.column - 1, at.row - 1};
        // Stays empty for an unknown picture number, which switches off the footprint comparison
        // below; the other tests still run.
        std::set<Cell> expected;
        bool large = false, gift = false;
        if (o.picture >= 1 && o.picture <= 10) {
            expected = {at};
        } else if (o.picture >= 11 && o.picture <= 13) {
            expected = {at, left};
            large = true;
        } else if (o.picture >= 14 && o.picture <= 16) {
            expected = {at, left, up, upLeft};
            large = true;
        } else if (o.picture == 17 || o.picture == 18) {
            expected = {at};
            gift = true;
        } else {
            p.push_back(name + " uses a picture the obstacle atlas does not have");
        }
        // A set makes the footprint comparison independent of the listed order, and a smaller size
        // than the list reveals a repeated tile.
        const std::set<Cell> tiles(o.tiles.begin(), o.tiles.end());
        if (o.tiles.empty() || o.tiles.front() != at) p.push_back(name + " does not list its own tile first");
        if (tiles.size() != o.tiles.size()) p.push_back(name + " lists a tile twice");
        if (!expected.empty() && tiles != expected) p.push_back(name + " covers other tiles than its picture");
        // Comparing two booleans catches both directions: a large picture without the flag and a
        // small one with it. The gift test below works the same way.
        if ((o.size == 1) != large) p.push_back(name + " has the wrong size flag for its picture");
        if ((o.kind == 2) != gift) p.push_back(name + " is a gift box in only one of kind and picture");
        if (o.tileCount != static_cast<int>(o.tiles.size())) p.push_back(name + " counts its tiles wrongly");
        if (o.life < 0 || o.life > 45000) p.push_back(name + " has a life the shovel cannot clear");
        if (gift) {
            // For a gift box the value is a turret id, and 501 is refused even when the table
            // contains it. For other obstacles it is an amount of gold, so it may be zero but not
            // negative.
            if (!turrets.count(o.value) || o.value == 501) p.push_back(name + " gives a turret kind that does not exist");
            if (o.turretCount < 1 || o.turretCount > static_cast<int>(o.tiles.size()))
                p.push_back(name + " gives more turrets than it covers tiles, or none");
        } else if (o.turretCount != 0 || o.value < 0) {
            p.push_back(name + " pays negative gold or gives turrets without being a gift box");
        }
        for (const Cell c : o.tiles) {
            if (!build.count(c)) p.push_back(name + " covers " + str(c) + ", which is no build tile");
            if (walk.count(c)) p.push_back(name + " blocks the road at " + str(c));
            // covered grows across all obstacles, so a failed insertion means the tile was already
            // claimed. The full set is then compared with the sprite layer in both directions.
            if (!covered.insert(c).second) p.push_back(name + " overlaps another obstacle at " + str(c));
        }
    }
    for (const Cell c : sprite)
        if (!covered.count(c)) p.push_back("the \"sprite\" layer marks " + str(c) + " where no obstacle stands");
    for (const Cell c : covered)
        if (!sprite.count(c)) p.push_back("the \"sprite\" layer misses the obstacle tile " + str(c));
    return p;
}

Problems checkWaves(const std::vector<Wave>& waves, const Stage& stage, const std::map<int, Enemy>& enemies,
                    const Options& options)
{
    Problems p;
    if (stage.waveCount < 1) return {"the stage plays no wave"};
    // Guarantees that waves[w] exists for every wave played below. Extra waves in the script are
    // allowed and not examined.
    if (static_cast<int>(waves.size()) < stage.waveCount)
        return {"the stage plays " + std::to_string(stage.waveCount) + " waves but its script has " +
                std::to_string(waves.size())};
    // Spawn ticks drift by the frame remainders the timers drop, so a wave keeps two enemy
    // intervals spare before the next wave tick restarts the spawning.
    const int fits = static_cast<int>(std::floor(options.roundInterval / options.enemyInterval + 1e-9)) - 2;
    std::size_t rabbits = 0;
    for (int w = 0; w < stage.waveCount; ++w) {
        const auto& wave = waves[w];
        const std::string name = "wave " + std::to_string(w + 1);
        rabbits += wave.kinds.size();
        if (wave.kinds.empty()) p.push_back(name + " is empty");
        // The last wave is exempt because no later wave tick cuts its spawning short.
        if (w + 1 < stage.waveCount && static_cast<int>(wave.kinds.size()) > fits)
            p.push_back(name + " has " + std::to_string(wave.kinds.size()) + " rabbits; only " +
                        std::to_string(fits) + " enter before the next wave");
        // Written as a negation so that NaN is refused along with zero and negative values.
        // loadWaves supplies 0 when the attribute is absent, so that case is reported here as
        // well.
        if (!(wave.lifeFactor > 0)) p.push_back(name + " has no life factor");
        for (int k : wave.kinds)
            if (!enemies.count(k)) p.push_back(name + " names rabbit kind " + std::to_string(k) + ", which does not exist");
    }
    // Fewer rabbits than carrots could never take them all: a player who builds nothing must lose.
    if (rabbits < 4) p.push_back("fewer rabbits come than there are carrots");
    return p;
}

Problems checkScreenPlaces(const Stage& stage, const StageMap& map)
{
    Problems p;
    const auto [gx, gy] = cellCentre(map, stage.goal);
    if (stage.carrots.size() != 4) p.push_back("the stage has " + std::to_string(stage.carrots.size()) + " carrots, not 4");
    for (const auto& [sx, sy] : stage.carrots) {
        // Turns a stored pair into the carrot's centre, with y measured upwards as for the goal. A
        // stored (153, 427) lies at x = 170 and 405 below the top of the screen.
        const int x = sx + 17, y = Screen::height - sy + 22;
        // A carrot counts as near when its centre is at most one tile width from the goal's
        // centre, in a straight line.
        if (std::hypot(x - gx, y - gy) > map.tileWidth)
            p.push_back("a carrot at " + std::to_string(x) + "," + std::to_string(y) + " is not by the goal");
        if (x < 0 || x > Screen::width || y < 0 || y > Screen::height)
            p.push_back("a carrot at " + std::to_string(x) + "," + std::to_string(y) + " is off the screen");
    }
    // The centre of the tile diagonally above and to the right of the spawn. With tiles of 68 by
    // 64, three rows and offsets -8 and -15, a spawn at (0,1) gives x = 0 - 8 + 102 = 94 and y =
    // -15 + 192 - 64 + 32 = 145.
    const int tipX = stage.spawn.column * map.tileWidth + Screen::offsetX + map.tileWidth * 3 / 2;
    const int tipY = Screen::offsetY + map.rows * map.tileHeight - stage.spawn.row * map.tileHeight + map.tileHeight / 2;
    if (tipX < 0 || tipX > Screen::width || tipY < 0 || tipY > Screen::height)
        p.push_back("the wave tip beside the spawn would stand off the screen");
    return p;
}

}  // namespace content
