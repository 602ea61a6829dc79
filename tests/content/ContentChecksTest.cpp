// The checks themselves, on a small road fixture: sound as it is, and each fault they exist to
// catch made on a copy of it.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "content/ContentChecks.h"
#include "content/TileReach.h"

namespace content {
namespace {

// Runs each content check on a small road stage held in memory, first as it is and then with
// planted faults. sound() builds the stage together with the tables and picture sizes the checks
// need, a case's function changes that copy, and the problems the check returns are searched for a
// part of the expected message. Each table case calls sound() anew, so no fault carries over and
// the cases can stand in any order. The last test uses the same stage to count the road cells that
// free build tiles reach. Cells are (column, row) with row 0 at the top.
struct Fixture {
    StageMap map;
    Stage stage;
    std::vector<Obstacle> obstacles;
    // Default turrets under their ids are enough for the obstacle check, which needs to know which
    // kinds exist. They carry no ranges, so the TileReach test brings a table of its own.
    std::map<int, Turret> turrets;
    std::map<int, Enemy> enemies;
    // Pixel sizes: the carrot picture, the height of the HUD bar, and the obstacle pictures by
    // picture number. Only picture 1 has a size from the start.
    FieldPictures pictures;
};

// A failed load marks the test as failed with the first problem, then yields an empty map so that
// the caller can go on. EXPECT stands here because ASSERT cannot be used in a function that
// returns a value.
StageMap mapOf(const char* name)
{
    Problems problems;
    auto map = StageMap::load(std::string(GLACIS_FIXTURES) + "/content/" + name, problems);
    EXPECT_TRUE(map) << name << " " << (problems.empty() ? "" : problems.front().text());
    return map.value_or(StageMap{});
}

void setTheme(StageMap& m, const std::string& theme)
{
    // The theme goes into the properties of the map itself, over any theme already there. A tile
    // without a kind does not count as a marker and gets the theme too.
    for (auto& [id, properties] : m.tileProperties)
        if (properties["kind"] != "marker") properties["theme"] = theme;
}

// Carrot centres (x, y down from the top of the screen) as the stage table writes them.
std::pair<int, int> carrotAt(int x, int yDown)
{
    // The written point lies 17 left of the picture's centre and 22 below it. A centre of (94,
    // 399) is written as (77, 421), and the check names it as 94,81, counted up from the bottom of
    // a screen 480 high.
    return {x - 17, yDown + 22};
}

// Every check has to stay silent on this stage, which the first test makes sure of. Otherwise a
// fault case could find its message without its fault, so run that test first after a change here.
Fixture sound()
{
    Fixture f{
        mapOf("road.tmx"), {}, {}, {{101, Turret{}}, {501, Turret{}}}, {{1, Enemy{}}}, {{44, 62}, 52, {{1, {64, 60}}}}};
    setTheme(f.map, "meadow");
    f.stage.key = "1_1";
    f.stage.spawn = {0, 1};
    f.stage.goal = {3, 1};
    // The wave check compares this with the length of the script, so a call that is to stay silent
    // has to pass two waves.
    f.stage.waveCount = 2;
    // Carrots in a row by the goal: its centre is (3 * 68 - 8 + 34, -15 + 192 - 64 - 32) = (230, 81),
    // 399 from the top of the screen; the build tiles above end 367 from the top.
    for (int i = 0; i < 4; ++i) f.stage.carrots.push_back(carrotAt(170 + 40 * i, 405));
    Obstacle o;
    o.kind = 1;
    o.picture = 1;
    o.position = {2, 0};
    // A case that moves the obstacle has to change position and tiles together, or the two
    // disagree and it tests more than the move.
    o.tiles = {{2, 0}};
    o.tileCount = 1;
    o.life = 100;
    f.obstacles = {o};
    return f;
}

Wave wave(std::vector<int> kinds)
{
    Wave w;
    w.kinds = std::move(kinds);
    // A plain factor of 1.0 for each wave leaves the kinds as the one thing in which the waves of
    // a case differ.
    w.lifeFactor = 1.0;
    return w;
}

// Cells are stored row by row, so with 4 columns cell (2,1) is entry 1 * 4 + 2 = 6. The id is
// local to the tileset and -1 empties the cell. The cell must lie inside the map, and a layer name
// that matches nothing changes nothing.
void setCell(StageMap& m, const std::string& layer, Cell c, int id)
{
    for (auto& l : m.layers)
        if (l.name == layer) l.localIds[static_cast<std::size_t>(c.row) * m.columns + c.column] = id;
}

// Looks for a part of a message in any of the problems. Other problems beside it do not matter,
// since one fault can upset several rules at once.
bool mentions(const Problems& p, const std::string& text)
{
    return std::any_of(p.begin(), p.end(),
                       [&](const Problem& line) { return line.message.find(text) != std::string::npos; });
}

// Comparing this text with "" instead of testing for an empty list makes a failed test print the
// problems themselves.
std::string all(const Problems& p)
{
    std::string out;
    for (const auto& line : p) out += line.text() + "\n";
    return out;
}

TEST(ContentChecks, TheSoundFixturePassesEveryCheck)
{
    const Fixture f = sound();
    const Options options{{}, 20, 1, 1, 2};
    const std::vector<Wave> waves{wave({1, 1, 1}), wave({1, 1})};
    EXPECT_EQ(all(checkRoute(f.stage, f.map)), "");
    EXPECT_EQ(all(checkPicture(f.stage, f.map)), "");
    EXPECT_EQ(all(checkObstacles(f.obstacles, f.map, f.turrets)), "");
    EXPECT_EQ(all(checkWaves(waves, "script", f.stage, f.enemies, options)), "");
    EXPECT_EQ(all(checkCarrots(f.stage, f.map, f.pictures)), "");
    EXPECT_EQ(all(checkScreenPlaces(f.stage, f.map, f.obstacles, f.pictures)), "");
    EXPECT_EQ(all(checkThemes(f.obstacles, f.map)), "");
}

TEST(ContentChecks, RouteCheckFindsGapsBranchesAndBrokenFixedPaths)
{
    // Each case names its fault for the failure message, makes it on a fresh fixture, and gives a
    // piece of the message it must bring. The tables of the later tests work the same way.
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"a gap in the road",
         [](Fixture& f) {
             setCell(f.map, "move", {2, 1}, -1);
         },
         "no walkable way"},
        {"a side branch",
         [](Fixture& f) {
             // Cell (1,1) now has three walkable neighbours, (0,1), (2,1) and (1,2), so the way on
             // from it is no longer clear.
             setCell(f.map, "move", {1, 2}, 5);
         },
         "branches"},
        {"the goal off the road",
         [](Fixture& f) {
             f.stage.goal = {3, 2};
         },
         "goal (3,2) is not walkable"},
        {"fixed points that jump",
         [](Fixture& f) {
             f.stage.pathType = 1;
             // From (1,1) to (3,1) is a step of two columns. With path type 1 the road follows
             // these points, so the walkable cell between them does not close the jump.
             f.stage.points = {{0, 1}, {1, 1}, {3, 1}};
         },
         "are not neighbours"},
        {"a walkable cell missing from the fixed points",
         [](Fixture& f) {
             f.stage.pathType = 1;
             // The goal moves along with the end of the points. That leaves (3,1), still walkable
             // in the map, as the cell the path never visits.
             f.stage.goal = {2, 1};
             f.stage.points = {{0, 1}, {1, 1}, {2, 1}};
         },
         "(3,1) is not on the fixed path"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkRoute(f.stage, f.map);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
}

TEST(ContentChecks, PictureCheckFindsHiddenRoadsAndShownLogic)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"a visible logic layer", [](Fixture& f) { f.map.layers[1].visible = true; }, "\"move\" is visible"},
        {"a road cell drawn as grass",
         [](Fixture& f) {
             setCell(f.map, "ground", {1, 1}, 0);
         },
         "(1,1) shows no path"},
        {"a path piece joined the wrong way",
         [](Fixture& f) {
             // Tile 3 draws a straight piece open to both sides, but the road starts at (0,1) and
             // leaves it only to the east.
             setCell(f.map, "ground", {0, 1}, 3);
         },
         "joins EW, the road E"},
        {"a build tile drawn as grass",
         [](Fixture& f) {
             setCell(f.map, "ground", {1, 0}, 0);
         },
         "without a build plot"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkPicture(f.stage, f.map);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
}

TEST(ContentChecks, ObstacleCheckFindsMisplacedAndMisshapenObstacles)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"off the build tiles",
         [](Fixture& f) {
             f.obstacles[0].position = {0, 0};
             f.obstacles[0].tiles = {{0, 0}};
         },
         "which is no build tile"},
        {"the sprite layer marking an empty tile",
         [](Fixture& f) {
             setCell(f.map, "sprite", {1, 0}, 5);
         },
         "where no obstacle stands"},
        {"a wide picture on one tile", [](Fixture& f) { f.obstacles[0].picture = 12; },
         "covers other tiles than its picture"},
        {"a gift of a kind that does not exist",
         [](Fixture& f) {
             f.obstacles[0].kind = 2;
             f.obstacles[0].picture = 17;
             // The value names the turret kind given away, and the fixture's table holds just 101
             // and 501.
             f.obstacles[0].value = 999;
             f.obstacles[0].turretCount = 1;
         },
         "does not exist"},
        {"too tough for the shovel", [](Fixture& f) { f.obstacles[0].life = 50000; }, "the shovel cannot clear"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkObstacles(f.obstacles, f.map, f.turrets);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
}

TEST(ContentChecks, WaveCheckFindsWavesThatCannotAllEnter)
{
    const Fixture f = sound();
    const Options options{{}, 20, 1, 1, 2};
    // These lengths sit on either side of the limit: with the options above, 18 rabbits can enter
    // before the next wave starts and the 19th cannot.
    const std::vector<int> nineteen(19, 1), eighteen(18, 1);
    const auto check = [&](const std::vector<Wave>& waves) {
        return checkWaves(waves, "script", f.stage, f.enemies, options);
    };
    EXPECT_TRUE(mentions(check({wave(nineteen), wave({1})}), "only 18 enter"));
    EXPECT_EQ(all(check({wave(eighteen), wave(nineteen)})), "") << "the last wave has no next wave to cut it short";
    EXPECT_TRUE(mentions(check({wave({1, 7}), wave({1, 1})}), "kind 7"));
    EXPECT_TRUE(mentions(check({wave(eighteen)}), "its script has 1"));
    // Two rabbits in all are too few for this stage, while the five of the sound waves pass.
    EXPECT_TRUE(mentions(check({wave({1}), wave({1})}), "fewer rabbits"));
}

TEST(ContentChecks, PictureCheckWantsAJunctionWhereAFixedRoadCrossesItself)
{
    Fixture f = sound();
    f.map = mapOf("crossing.tmx");
    f.stage.pathType = 1;
    // The path passes (1,1) twice, first from west to east and later from north to south, so the
    // road there joins all four sides. The route check has to accept the second visit.
    f.stage.points = {{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {1, 2}};
    f.stage.spawn = {0, 1};
    f.stage.goal = {1, 2};
    EXPECT_EQ(all(checkRoute(f.stage, f.map)), "");
    EXPECT_EQ(all(checkPicture(f.stage, f.map)), "");
    setCell(f.map, "ground", {1, 1}, 3);
    EXPECT_TRUE(mentions(checkPicture(f.stage, f.map), "at (1,1) joins EW, the road NESW"))
        << "a crossing drawn as a straight piece:\n"
        << all(checkPicture(f.stage, f.map));
}

TEST(ContentChecks, CarrotCheckFindsHiddenStrayAndCutCarrots)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"four carrots in a 2 x 2 cluster as small as a tile",
         [](Fixture& f) {
             // Centres stand 32 apart across and 20 down. Carrots 1 and 3 share a column, so they
             // overlap in 42 of 62 pixel rows, which is 67 % when cut to a whole number.
             for (int i = 0; i < 4; ++i) f.stage.carrots[i] = carrotAt(214 + 32 * (i % 2), 389 + 20 * (i / 2));
         },
         "carrots 1 and 3 overlap by 67 %"},
        {"a carrot two tiles away", [](Fixture& f) { f.stage.carrots[0] = carrotAt(94, 399); },
         "carrot 1 at 94,81 is not by the goal"},
        {"a carrot over the bottom edge", [](Fixture& f) { f.stage.carrots[3] = carrotAt(290, 455); },
         "carrot 4 at 290,25 lies partly off the screen"},
        {"a carrot under the HUD bar", [](Fixture& f) { f.pictures.hudHeight = 380; }, "under the HUD bar"},
        {"a carrot on the build tile before a turret", [](Fixture& f) { f.stage.carrots[0] = carrotAt(180, 372); },
         "carrot 1 lies by 36 % of its picture on build tiles"},
        {"no carrot picture", [](Fixture& f) { f.pictures.carrot = {}; }, "has no size"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkCarrots(f.stage, f.map, f.pictures);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
}

TEST(ContentChecks, ScreenCheckFindsWhatTheHudBarOrTheEdgeHides)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        // The fixture's top row lies 303 to 367 pixels from the top of the screen.
        {"a HUD bar over most of the top row", [](Fixture& f) { f.pictures.hudHeight = 330; },
         "build tile (1,0) is hidden"},
        {"the road under the HUD bar", [](Fixture& f) { f.pictures.hudHeight = 400; }, "road cell (2,1) is hidden"},
        {"an obstacle picture taller than the screen",
         [](Fixture& f) {
             f.pictures.obstacles[1] = {64, 900};
         },
         "obstacle 1 at (2,0) is hidden"},
        {"a large obstacle reaching off the left edge",
         [](Fixture& f) {
             f.obstacles[0].picture = 12;
             f.obstacles[0].size = 1;
             // The new picture number needs a size of its own, as the fixture gives one for
             // picture 1 alone.
             f.pictures.obstacles[12] = {300, 64};
         },
         "obstacle 12 at (2,0) is hidden"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkScreenPlaces(f.stage, f.map, f.obstacles, f.pictures);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
    Fixture f = sound();
    f.pictures.hudHeight = 320;  // hides a quarter of the top row: still in plain sight
    EXPECT_EQ(all(checkScreenPlaces(f.stage, f.map, f.obstacles, f.pictures)), "");
}

TEST(ContentChecks, ThemeCheckFindsPicturesOfAnotherClimate)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"a pumpkin in the snow",
         [](Fixture& f) {
             setTheme(f.map, "snow");
             f.obstacles[0].picture = 8;
         },
         "obstacle 8 at (2,0) shows a pumpkin in the snow"},
        {"a snowman in the desert",
         [](Fixture& f) {
             setTheme(f.map, "desert");
             f.obstacles[0].picture = 10;
         },
         "shows a snowman in the desert"},
        {"a snowman decoration in the meadow",
         [](Fixture& f) {
             // Replacing the whole property set drops the theme as well, so the tile's name is
             // what gives it away. Each cell that shows tile 0 changes with it.
             f.map.tileProperties[0] = {{"kind", "decor"}, {"name", "snowman"}};
         },
         "the decoration at (0,0) shows a snowman in the meadow"},
        {"ground of two themes", [](Fixture& f) { f.map.tileProperties[1]["theme"] = "snow"; }, "no single theme"},
    };
    for (const auto& c : cases) {
        Fixture f = sound();
        c.make(f);
        const Problems p = checkThemes(f.obstacles, f.map);
        EXPECT_TRUE(mentions(p, c.expected)) << c.fault << ":\n" << all(p);
    }
}

TEST(TileReach, CountsRoadCellsInTheLongestFirstLevelRangeFromTheFreeBuildTiles)
{
    // The road runs along row 1 from (0,1) to (3,1); tile (1,0) is free, (2,0) under the obstacle.
    // From (1,0) the road cells are 68 (above), 93 (diagonal) and 150 points away ((3,1)).
    Turret shortRange, longRange;
    // The later levels differ from the first on purpose: an expected range of 110 or 150 shows
    // that only the first level counts.
    shortRange.levels["range"] = {110, 125, 140};
    longRange.levels["range"] = {150, 170, 190};
    const std::map<int, Turret> turrets{{101, shortRange}, {111, longRange}};
    const int plot = 5;  // the fixture tileset's turret marker
    const struct {
        const char* what;
        std::vector<int> offer;
        std::vector<Cell> addedTiles;
        int range, best;
        double median;
    } cases[] = {
        {"one free tile beside the road", {101}, {}, 110, 3, 3},
        {"the longest range on offer decides", {101, 111}, {}, 150, 4, 4},
        {"kinds the table lacks are ignored", {101, 999}, {}, 110, 3, 3},
        // (0,2) reaches (0,1) and (1,1), (3,2) reaches (2,1) and (3,1): counts 2, 2, 3.
        {"the median of an odd count", {101}, {{0, 2}, {3, 2}}, 110, 3, 2},
        // (1,2) reaches (0,1), (1,1), (2,1): counts 2, 3, 3, 2.
        {"the median of an even count", {101}, {{0, 2}, {3, 2}, {1, 2}}, 110, 3, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f = sound();
        f.stage.kinds = c.offer;
        for (const Cell tile : c.addedTiles) setCell(f.map, "turret", tile, plot);
        // No obstacles are passed in, so the map alone has to tell that (2,0) is taken. The odd
        // case proves it: with (2,0) counted as free, the counts would be 2, 2, 3, 3 and the
        // median 2.5 instead of 2.
        const TileReach r = tileReach(f.stage, f.map, turrets);
        EXPECT_EQ(r.range, c.range);
        EXPECT_EQ(r.best, c.best);
        EXPECT_DOUBLE_EQ(r.median, c.median);
    }
}

}  // namespace
}  // namespace content
