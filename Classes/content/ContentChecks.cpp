/*
 * Compares a stage's tables, map layers and picture sizes with one another and turns each mismatch
 * into a problem tied to a place in a file. The checks take values that are already loaded, gather
 * problems in a local list and return it; they share no changing state, so they can run in any
 * order. Much of the work is comparing sets of cells taken from named map layers. Where a fault
 * would make the later steps meaningless, a check returns at once with that one problem. Two
 * directions of y meet here: boxes measure down from the top of the screen, engine points up from
 * its bottom.
 */
#include "content/ContentChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "data/RoundData.h"
#include "turrets/TD_TurretKinds.h"

namespace content {
namespace {

std::string str(Cell c)
{
    return "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")";
}

// The four neighbours in the order north, east, south, west; row numbers grow downwards. Cells
// beyond the map's edge are included, so callers look each one up in a set of known cells before
// using it.
std::vector<Cell> around(Cell c)
{
    return {{c.column, c.row - 1}, {c.column + 1, c.row}, {c.column, c.row + 1}, {c.column - 1, c.row}};
}

// The column and row distances must add up to exactly 1, so a diagonal step and a repeated cell
// both fail: (3,2) to (4,2) gives 1, (3,2) to (4,3) gives 2.
bool adjacent(Cell a, Cell b)
{
    return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1;
}

// Meant for neighbouring cells. Rows are compared first, so a diagonal step counts as N or S, and
// two equal cells fall through to W.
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
    // A fixed path is joined only in the order of its points. Two stretches of it that run side by
    // side are therefore not linked, which a look at the walkable neighbours could not tell apart.
    if (stage.pathType == 1) {
        // Writing the bound as i + 1 keeps an empty point list out of the loop; size() - 1 would
        // wrap round to a huge number. Each step marks both cells, from either end.
        for (std::size_t i = 0; i + 1 < stage.points.size(); ++i) {
            sides[stage.points[i]].insert(side(stage.points[i], stage.points[i + 1]));
            sides[stage.points[i + 1]].insert(side(stage.points[i + 1], stage.points[i]));
        }
    } else {
        // Without a fixed path, every walkable neighbour counts as a link. A walkable cell with no
        // such neighbour gets no entry at all, so checkPicture does not treat it as road.
        for (const Cell c : walk)
            for (const Cell n : around(c))
                if (walk.count(n)) sides[c].insert(side(c, n));
    }
    // The set sorts its letters as E, N, S, W, so the text is put together in N, E, S, W order
    // instead. checkPicture compares it as a whole string: a cell joined to the north and east
    // must read "NE", not "EN".
    std::map<Cell, std::string> out;
    for (const auto& [cell, set] : sides)
        for (const char s : std::string("NESW"))
            if (set.count(s)) out[cell] += s;
    return out;
}

// A rectangle on the design screen, y down from its top edge.
struct Box {
    // The right and bottom edges lie just outside the box, so a width is simply right minus left.
    int left = 0, top = 0, right = 0, bottom = 0;
    int area() const { return (right - left) * (bottom - top); }
    static Box around(int x, int y, Size s)
    {
        // The far edge is the near edge plus the full size, not the centre plus half, so an odd
        // size loses no pixel: width 5 around x = 10 runs from 8 to 13.
        return {x - s.width / 2, y - s.height / 2, x - s.width / 2 + s.width, y - s.height / 2 + s.height};
    }
};

int overlapArea(const Box& a, const Box& b)
{
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both lengths have to be tested: boxes apart in both directions give two negative numbers,
    // whose product would look like a real overlap. Boxes that only touch share 0.
    return w > 0 && h > 0 ? w * h : 0;
}

Box cellBox(const StageMap& map, Cell c)
{
    const int left = c.column * map.tileWidth + Screen::offsetX;
    // Screen::offsetY lifts the map from the bottom of the screen while row 0 is its top row, so
    // the engine height of the cell's top edge is worked out first and then turned over. On a
    // screen 640 high with no offset and 8 rows of 80, row 2 starts at 640 - (640 - 160) = 160.
    const int top = Screen::height - (Screen::offsetY + map.rows * map.tileHeight - c.row * map.tileHeight);
    return {left, top, left + map.tileWidth, top + map.tileHeight};
}

// The part of the screen that shows the battlefield: all of it but the HUD bar along the top.
Box fieldView(const FieldPictures& pictures)
{
    return {0, pictures.hudHeight, Screen::width, Screen::height};
}

}  // namespace

// The spawn and goal are tested for both kinds of road. A fixed path is then judged by its point
// list alone and returns; any other road is searched from the spawn and its neighbours counted.
Problems checkRoute(const Stage& stage, const StageMap& map)
{
    Problems p;
    const auto walk = map.cellsOf("move");
    // Without the layer no cell is walkable and the tests below would only repeat that, so this is
    // the single problem returned.
    if (!map.layer("move")) return {{map.place(), "the map has no \"move\" layer"}};
    if (!walk.count(stage.spawn))
        p.push_back({stage.placeOf("spawn"), "spawn " + str(stage.spawn) + " is not walkable"});
    if (!walk.count(stage.goal)) p.push_back({stage.placeOf("goal"), "goal " + str(stage.goal) + " is not walkable"});
    if (stage.pathType == 1) {
        const Place path = stage.placeOf("path");
        const auto& pts = stage.points;
        // Must come before the tests below, which read the first, last and third points without a
        // further size check. The problems found so far are dropped in favour of this one.
        if (pts.size() < 3) return {{path, "a fixed path needs at least three points"}};
        if (pts.front() != stage.spawn) p.push_back({path, "the fixed path does not start at the spawn"});
        if (pts.back() != stage.goal) p.push_back({path, "the fixed path does not end at the goal"});
        // Enemies walk from the spawn straight to the third point, along one axis.
        if (!(pts[0].column == pts[2].column || pts[0].row == pts[2].row))
            p.push_back({path, "the first three points of the fixed path do not lie on one line"});
        // Neighbours are compared from the second point on, since the first has none before it.
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (!walk.count(pts[i])) p.push_back({path, "path point " + str(pts[i]) + " is not walkable"});
            if (i && !adjacent(pts[i - 1], pts[i]))
                p.push_back({path, "path points " + str(pts[i - 1]) + " and " + str(pts[i]) + " are not neighbours"});
        }
        // A carrot is dropped on a walkable cell and fetched through the points: every walkable
        // cell must be one of them.
        const std::set<Cell> listed(pts.begin(), pts.end());
        for (const Cell c : walk)
            if (!listed.count(c))
                p.push_back({map.placeOf("move", c), "walkable cell " + str(c) + " is not on the fixed path"});
        return p;
    }
    // Breadth-first search over walkable cells. A cell joins the queue only when its insertion
    // into `reached` is new, so each is visited once and a road with a loop in it still ends the
    // search. From a spawn that is not walkable nothing spreads, and `reached` holds just the
    // spawn.
    std::set<Cell> reached{stage.spawn};
    std::deque<Cell> open{stage.spawn};
    while (!open.empty() && walk.count(stage.spawn)) {
        const Cell c = open.front();
        open.pop_front();
        for (const Cell n : around(c))
            if (walk.count(n) && reached.insert(n).second) open.push_back(n);
    }
    if (!reached.count(stage.goal))
        p.push_back({map.placeOf("move", stage.spawn), "no walkable way leads from the spawn to the goal"});
    // One corridor means one walkable neighbour at each end and two everywhere between. A junction
    // shows up as 3, a dead end as 1, and two stretches lying side by side also give 3 or more.
    // The count alone would accept a separate closed ring, where each cell has two neighbours; the
    // test against `reached` catches that.
    for (const Cell c : walk) {
        int n = 0;
        for (const Cell m : around(c)) n += walk.count(m) ? 1 : 0;
        const bool end = c == stage.spawn || c == stage.goal;
        if (!reached.count(c))
            p.push_back({map.placeOf("move", c), "walkable cell " + str(c) + " is cut off from the road"});
        if ((end && n != 1) || (!end && n != 2))
            p.push_back({map.placeOf("move", c), "walkable cell " + str(c) + " has " + std::to_string(n) +
                                                     " walkable neighbours: the road branches or ends early"});
    }
    return p;
}

// Works in two passes: first the layers as a whole, then cell by cell what the visible layers show
// against the road from roadLinks and the "turret" layer.
Problems checkPicture(const Stage& stage, const StageMap& map)
{
    Problems p;
    int visible = 0;
    for (const auto& l : map.layers) {
        const bool logic = l.name == "move" || l.name == "sprite" || l.name == "turret";
        if (logic && l.visible) p.push_back({map.placeOf(l.name, {0, 0}), "logic layer \"" + l.name + "\" is visible"});
        if (!logic && l.visible) ++visible;
        // Looks for a tile whose "kind" is something other than "marker". Negative ids and tiles
        // without a "kind" pass, and the look-ups by count come first because at() throws on a
        // missing key. One problem per layer is enough, hence the break.
        if (logic)
            for (int id : l.localIds)
                if (id >= 0 && map.tileProperties.count(id) && map.tileProperties.at(id).count("kind") &&
                    map.tileProperties.at(id).at("kind") != "marker") {
                    p.push_back({map.placeOf(l.name, {0, 0}),
                                 "logic layer \"" + l.name + "\" uses a picture tile, not a marker"});
                    break;
                }
    }
    if (!visible) p.push_back({map.place(), "the map has no visible layer"});
    const auto links = roadLinks(stage, map);
    const auto build = map.cellsOf("turret");
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c) {
            const Cell cell{c, r};
            std::string pathLinks;
            bool shown = false, plot = false;
            // The row in the picture that shows the cell: the last visible layer drawing on it.
            Place at = map.place();
            // Every visible layer is asked in order. `shown` and `plot` stay set once any layer
            // sets them, while the links come from the last path piece, the one drawn on top.
            for (const auto& l : map.layers) {
                if (!l.visible) continue;
                const std::string kind = map.property(l.name, cell, "kind");
                if (kind == "path") {
                    shown = true;
                    pathLinks = map.property(l.name, cell, "links");
                }
                plot |= kind == "build";
                if (!kind.empty() || at.line == 1) at = map.placeOf(l.name, cell);
            }
            const auto road = links.find(cell);
            // The three tests exclude one another: road without a path piece, path piece off the
            // road, and a piece on the road with the wrong joints. A cell therefore gets at most
            // one of these problems.
            if (road != links.end() && !shown) p.push_back({at, "road cell " + str(cell) + " shows no path"});
            if (road == links.end() && shown) p.push_back({at, "cell " + str(cell) + " shows a path off the road"});
            if (road != links.end() && shown && pathLinks != road->second)
                p.push_back(
                    {at, "the path piece at " + str(cell) + " joins " + pathLinks + ", the road " + road->second});
            // Compares the two facts in both directions; the text then depends on which one is
            // missing.
            if (build.count(cell) != (plot ? 1u : 0u))
                p.push_back({at, "cell " + str(cell) +
                                     (plot ? " shows a build plot but is no build tile"
                                           : " is a build tile without a build plot")});
        }
    return p;
}

// The picture number decides what the other fields must say: the tiles covered, the size flag and
// whether it is a gift box. `covered` grows over all obstacles and is compared with the "sprite"
// layer at the end.
Problems checkObstacles(const std::vector<Obstacle>& obstacles, const StageMap& map,
                        const std::map<int, Turret>& turrets)
{
    Problems p;
    const auto build = map.cellsOf("turret"), sprite = map.cellsOf("sprite"), walk = map.cellsOf("move");
    std::set<Cell> covered;
    for (const auto& o : obstacles) {
        const std::string name = "obstacle " + std::to_string(o.picture) + " at " + str(o.position);
        // The position of an obstacle is its bottom right tile, so larger ones extend to the left
        // and up.
        const Cell at = o.position, left{at.column - 1, at.row}, up{at.column, at.row - 1},
                   upLeft{at.column - 1, at.row - 1};
        std::set<Cell> expected;
        bool large = false, gift = false;
        // Pictures 1 to 10 fill one tile, 11 to 13 two side by side, 14 to 16 a square of four,
        // and 17 and 18 are gift boxes on one tile. Picture 14 at (5,4) must cover (5,4), (4,4),
        // (5,3) and (4,3).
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
            // `expected` stays empty here, which turns off the comparison of tiles below, so an
            // unknown picture is not also blamed for its tiles.
            p.push_back({o.place, name + " uses a picture the obstacle atlas does not have"});
        }
        // As a set the tiles compare without regard to order, and a smaller size than the list's
        // gives away a repeated tile.
        const std::set<Cell> tiles(o.tiles.begin(), o.tiles.end());
        if (o.tiles.empty() || o.tiles.front() != at)
            p.push_back({o.place, name + " does not list its own tile first"});
        if (tiles.size() != o.tiles.size()) p.push_back({o.place, name + " lists a tile twice"});
        if (!expected.empty() && tiles != expected)
            p.push_back({o.place, name + " covers other tiles than its picture"});
        // Size 1 and a large picture must go together, and so must kind 2 and a gift picture;
        // either one without the other is a problem.
        if ((o.size == 1) != large) p.push_back({o.place, name + " has the wrong size flag for its picture"});
        if ((o.kind == 2) != gift) p.push_back({o.place, name + " is a gift box in only one of kind and picture"});
        if (o.tileCount != static_cast<int>(o.tiles.size())) p.push_back({o.place, name + " counts its tiles wrongly"});
        if (o.life < 0 || o.life > 45000) p.push_back({o.place, name + " has a life the shovel cannot clear"});
        // For a gift box the value is a turret kind, otherwise it is gold. The shovel's kind is
        // refused even if the turret table has an entry for it.
        if (gift) {
            if (!turrets.count(o.value) || o.value == TD_TurretKinds::kShovelKind)
                p.push_back({o.place, name + " gives a turret kind that does not exist"});
            if (o.turretCount < 1 || o.turretCount > static_cast<int>(o.tiles.size()))
                p.push_back({o.place, name + " gives more turrets than it covers tiles, or none"});
        } else if (o.turretCount != 0 || o.value < 0) {
            p.push_back({o.place, name + " pays negative gold or gives turrets without being a gift box"});
        }
        for (const Cell c : o.tiles) {
            if (!build.count(c)) p.push_back({o.place, name + " covers " + str(c) + ", which is no build tile"});
            if (walk.count(c)) p.push_back({o.place, name + " blocks the road at " + str(c)});
            if (!covered.insert(c).second) p.push_back({o.place, name + " overlaps another obstacle at " + str(c)});
        }
    }
    // The two loops compare `covered` with the "sprite" layer in both directions: marks without an
    // obstacle first, then obstacle tiles without a mark.
    for (const Cell c : sprite)
        if (!covered.count(c))
            p.push_back(
                {map.placeOf("sprite", c), "the \"sprite\" layer marks " + str(c) + " where no obstacle stands"});
    for (const Cell c : covered)
        if (!sprite.count(c))
            p.push_back({map.placeOf("sprite", c), "the \"sprite\" layer misses the obstacle tile " + str(c)});
    return p;
}

// Only the first `waveCount` waves are judged; a script may hold more, and those are ignored.
Problems checkWaves(const std::vector<Wave>& waves, const std::string& script, const Stage& stage,
                    const std::map<int, Enemy>& enemies, const Options& options)
{
    Problems p;
    if (stage.waveCount < 1) return {{stage.placeOf("waves"), "the stage plays no wave"}};
    // Also protects the loop below, which indexes `waves` up to the stage's wave count.
    if (static_cast<int>(waves.size()) < stage.waveCount)
        return {{stage.placeOf("waves"), "the stage plays " + std::to_string(stage.waveCount) +
                                             " waves but its script has " + std::to_string(waves.size())}};
    // Guards the division that follows. Written as a negated comparison, it also refuses a value
    // that is not a number.
    if (!(options.enemyInterval > 0)) return {{options.place, "enemies enter at no interval"}};
    // Spawn ticks drift by the frame remainders the timers drop, so a wave keeps two enemy
    // intervals spare before the next wave tick restarts the spawning.
    const int fits = static_cast<int>(std::floor(options.roundInterval / options.enemyInterval + 1e-9)) - 2;
    std::size_t rabbits = 0;
    for (int w = 0; w < stage.waveCount; ++w) {
        const auto& wave = waves[w];
        const std::string name = "wave " + std::to_string(w + 1);
        rabbits += wave.kinds.size();
        if (wave.kinds.empty()) p.push_back({wave.place, name + " is empty"});
        // The last wave is exempt, as no later wave can cut its spawning short.
        if (w + 1 < stage.waveCount && static_cast<int>(wave.kinds.size()) > fits)
            p.push_back({wave.place, name + " has " + std::to_string(wave.kinds.size()) + " rabbits; only " +
                                         std::to_string(fits) + " enter before the next wave"});
        // A missing "eHP" attribute arrives from loadWaves as 0 and ends up here.
        if (!(wave.lifeFactor > 0)) {
            p.push_back({wave.place, name + " has no life factor"});
        } else if (wave.lifeFactor > RoundData::kMaxLifeFactor) {
            p.push_back({wave.place, name + " has a life factor of " + std::to_string(wave.lifeFactor) +
                                         ", not above 0 to " + std::to_string(RoundData::kMaxLifeFactor)});
        }
        // Remembers the missing kinds already named, so a wave of twenty rabbits of one unknown
        // kind gives one problem instead of twenty.
        std::set<int> unknown;
        for (int k : wave.kinds)
            if (!enemies.count(k) && unknown.insert(k).second)
                p.push_back({wave.place, name + " names rabbit kind " + std::to_string(k) + ", which does not exist"});
    }
    // Fewer rabbits than carrots could never take them all: a player who builds nothing must lose.
    if (rabbits < 4) p.push_back({{script}, "fewer rabbits come than there are carrots"});
    return p;
}

// Places each carrot picture as a box on the screen, tests it alone against the goal, the visible
// field and the build tiles, and then tests the boxes in pairs.
Problems checkCarrots(const Stage& stage, const StageMap& map, const FieldPictures& pictures)
{
    Problems p;
    const Place at = stage.placeOf("carrots");
    if (stage.carrots.size() != 4)
        p.push_back({at, "the stage has " + std::to_string(stage.carrots.size()) + " carrots, not 4"});
    // The goal's centre is compared below with a height measured up from the bottom of the screen,
    // not with a box edge.
    const auto [gx, gy] = cellCentre(map, stage.goal);
    const Size size = pictures.carrot;
    const int area = size.width * size.height;
    // Later steps divide by the area, so a picture without one ends the check.
    if (area <= 0) return {{at, "the carrot picture has no size"}};
    const auto build = map.cellsOf("turret");
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < stage.carrots.size(); ++i) {
        // On a screen 640 high, the table's (100, 200) becomes (117, 462). The box counts from the
        // top again, so its centre is at 640 - 462 = 178.
        const std::string name = "carrot " + std::to_string(i + 1);
        // The stage table's point (x, y) from the top left becomes the engine point (x + 17, H - y + 22).
        const int x = stage.carrots[i].first + 17, yUp = Screen::height - stage.carrots[i].second + 22;
        const Box box = Box::around(x, Screen::height - yUp, size);
        boxes.push_back(box);
        // Measured from centre to centre in a straight line; exactly one tile width is still near
        // enough.
        if (std::hypot(x - gx, yUp - gy) > map.tileWidth)
            p.push_back({at, name + " at " + std::to_string(x) + "," + std::to_string(yUp) + " is not by the goal"});
        // The shared area equals the whole area only when no part of the picture is cut off, so
        // one comparison covers all four edges.
        if (overlapArea(box, fieldView(pictures)) != area)
            p.push_back({at, name + " at " + std::to_string(x) + "," + std::to_string(yUp) +
                                 " lies partly off the screen or under the HUD bar"});
        // Tiles do not overlap each other, so their shares can be added without counting a pixel
        // twice.
        int onBuild = 0;
        for (const Cell c : build) onBuild += overlapArea(box, cellBox(map, c));
        // Multiplying instead of dividing keeps the limit exact in whole numbers. For a picture of
        // 60 by 60, area 3600, 600 pixels on build tiles pass and 601 fail; only the percentage in
        // the message is rounded down.
        if (6 * onBuild > area)
            p.push_back({at, name + " lies by " + std::to_string(100 * onBuild / area) +
                                 " % of its picture on build tiles, where a turret would hide it"});
    }
    // Starting j after i takes each pair once and never compares a carrot with itself. `boxes` has
    // one entry per carrot in the same order, so the indexes name the right carrots.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const int shared = overlapArea(boxes[i], boxes[j]);
            // With an area of 3600, 450 shared pixels pass and 451 fail.
            if (8 * shared > area)
                p.push_back({at, "carrots " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " overlap by " +
                                     std::to_string(100 * shared / area) + " % of their picture"});
        }
    return p;
}

// Uses one visibility rule for road cells, build tiles and obstacle pictures, then tests a single
// point for the wave tip.
Problems checkScreenPlaces(const Stage& stage, const StageMap& map, const std::vector<Obstacle>& obstacles,
                           const FieldPictures& pictures)
{
    Problems p;
    const Box view = fieldView(pictures);
    // Two thirds of it at least in view, or the player misses it.
    const auto hidden = [&](const Box& b) { return 3 * overlapArea(b, view) < 2 * b.area(); };
    for (const Cell c : map.cellsOf("move"))
        if (hidden(cellBox(map, c)))
            p.push_back({map.placeOf("move", c), "road cell " + str(c) + " is hidden by more than a third"});
    for (const Cell c : map.cellsOf("turret"))
        if (hidden(cellBox(map, c)))
            p.push_back({map.placeOf("turret", c), "build tile " + str(c) + " is hidden by more than a third"});
    for (const auto& o : obstacles) {
        const Box cell = cellBox(map, o.position);
        const auto frame = pictures.obstacles.find(o.picture);
        if (frame == pictures.obstacles.end()) continue;  // the atlas check names a missing frame
        const Size size = frame->second;
        // As the map places obstacle buttons: a large one by the bottom right corner of its
        // tile, any other centred on its tile.
        const Box box = o.size == 1 ? Box{cell.right - size.width, cell.bottom - size.height, cell.right, cell.bottom}
                                    : Box::around(cell.left + map.tileWidth / 2, cell.top + map.tileHeight / 2, size);
        if (hidden(box))
            p.push_back({o.place, "obstacle " + std::to_string(o.picture) + " at " + str(o.position) +
                                      " is hidden by more than a third"});
    }
    // The tip's point is the middle of the cell one column right of the spawn and one row above
    // it, with y counted upwards. With tiles of 80, 8 rows and no offsets, a spawn at (0,1) gives
    // (120, 600). For a spawn in row 0 the point lies half a tile above the map.
    const int tipX = stage.spawn.column * map.tileWidth + Screen::offsetX + map.tileWidth * 3 / 2;
    const int tipY = Screen::offsetY + map.rows * map.tileHeight - stage.spawn.row * map.tileHeight +
                     map.tileHeight / 2;
    if (tipX < 0 || tipX > Screen::width || tipY < 0 || tipY > Screen::height)
        p.push_back({stage.placeOf("spawn"), "the wave tip beside the spawn would stand off the screen"});
    return p;
}

std::string mapTheme(const StageMap& map)
{
    // A set keeps each theme once, however many tiles carry it, so its size tells whether the map
    // has exactly one. Tiles without a "theme" and hidden layers have no say.
    std::set<std::string> themes;
    for (const auto& l : map.layers) {
        if (!l.visible) continue;
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c) {
                const std::string theme = map.property(l.name, {c, r}, "theme");
                if (!theme.empty()) themes.insert(theme);
            }
    }
    return themes.size() == 1 ? *themes.begin() : std::string();
}

// Holds what the obstacles and decorations show against the theme from mapTheme. A picture or
// decoration missing from the two tables is accepted in every theme.
Problems checkThemes(const std::vector<Obstacle>& obstacles, const StageMap& map)
{
    // What the art shows that belongs to some climates only, by obstacle atlas picture and by
    // tileset decoration. Everything else suits every theme.
    struct Belongs {
        // Goes straight into the message after "shows", so it carries its own article where it
        // needs one.
        const char* what;
        std::set<std::string> themes;
    };
    // Built on the first call and kept, as the rules do not depend on the stage.
    static const std::set<std::string> green{"meadow", "autumn"}, snow{"snow"}, desert{"desert"};
    static const std::map<int, Belongs> pictures{
        {2, {"a berry bush", green}}, {7, {"mushrooms", green}},      {8, {"a pumpkin", green}},
        {10, {"a snowman", snow}},    {14, {"an apple tree", green}}, {16, {"an ice rock", snow}},
    };
    static const std::map<std::string, Belongs> decorations{
        {"mushrooms", {"mushrooms", green}}, {"snowman", {"a snowman", snow}},       {"cactus", {"a cactus", desert}},
        {"flowers_red", {"flowers", green}}, {"flowers_yellow", {"flowers", green}}, {"pond", {"a pond", green}},
        {"tree", {"a leafy tree", green}},
    };
    const std::string theme = mapTheme(map);
    // With no theme to compare against, every rule below would fail, so the check stops with this
    // one problem.
    if (theme.empty()) return {{map.place(), "the map's ground shows no single theme"}};
    Problems p;
    for (const auto& o : obstacles) {
        const auto rule = pictures.find(o.picture);
        if (rule != pictures.end() && !rule->second.themes.count(theme))
            p.push_back({o.place, "obstacle " + std::to_string(o.picture) + " at " + str(o.position) + " shows " +
                                      rule->second.what + " in the " + theme});
    }
    for (const auto& l : map.layers) {
        if (!l.visible) continue;
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c) {
                // Only tiles of kind "decor" are looked up by name; a ground or path tile with the
                // same name would not count.
                if (map.property(l.name, {c, r}, "kind") != "decor") continue;
                const auto rule = decorations.find(map.property(l.name, {c, r}, "name"));
                if (rule != decorations.end() && !rule->second.themes.count(theme))
                    p.push_back({map.placeOf(l.name, {c, r}), "the decoration at " + str({c, r}) + " shows " +
                                                                  rule->second.what + " in the " + theme});
            }
    }
    return p;
}

}  // namespace content
