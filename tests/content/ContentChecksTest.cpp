// The checks themselves, on a small road fixture: sound as it is, and each fault they exist to
// catch made on a copy of it.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "ContentChecks.h"

namespace content {
namespace {

struct Fixture {
    StageMap map;
    Stage stage;
    std::vector<Obstacle> obstacles;
    std::map<int, Turret> turrets;
    std::map<int, Enemy> enemies;
};

Fixture sound()
{
    std::string error;
    auto map = StageMap::load(std::string(GLACIS_FIXTURES) + "/content/road.tmx", error);
    EXPECT_TRUE(map) << error;
    Fixture f{map.value_or(StageMap{}), {}, {}, {{101, Turret{}}, {501, Turret{}}}, {{1, Enemy{}}}};
    f.stage.key = "1_1";
    f.stage.spawn = {0, 1};
    f.stage.goal = {3, 1};
    f.stage.waveCount = 2;
    // Carrots by the goal: its centre is (3 * 68 - 8 + 34, -15 + 192 - 64 - 32) = (230, 81).
    for (int i = 0; i < 4; ++i) f.stage.carrots.emplace_back(230 - 17 + i, 480 + 22 - 81);
    Obstacle o;
    o.kind = 1;
    o.picture = 1;
    o.position = {2, 0};
    o.tiles = {{2, 0}};
    o.tileCount = 1;
    o.life = 100;
    f.obstacles = {o};
    return f;
}

void setCell(StageMap& m, const std::string& layer, Cell c, int id)
{
    for (auto& l : m.layers)
        if (l.name == layer) l.localIds[static_cast<std::size_t>(c.row) * m.columns + c.column] = id;
}

bool mentions(const Problems& p, const std::string& text)
{
    return std::any_of(p.begin(), p.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string all(const Problems& p)
{
    std::string out;
    for (const auto& line : p) out += line + "\n";
    return out;
}

TEST(ContentReaders, SplitPiecesCutsListsAsTheGameDoes)
{
    const struct {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1,2,3", ",", {"1", "2", "3"}},   {",,1,,2", ",", {"1", "2"}}, {"1,2,", ",", {"1", "2", ""}},
        {"", ",", {""}},                   {"a,b;c", ",;", {"a", "b", "c"}}, {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitPieces(c.text, c.separators), c.pieces) << '"' << c.text << '"';
}

TEST(ContentChecks, TheSoundFixturePassesEveryCheck)
{
    const Fixture f = sound();
    const Options options{20, 1, 1, 2};
    const std::vector<Wave> waves{{{1, 1, 1}, 1.0}, {{1, 1}, 1.0}};
    EXPECT_EQ(all(checkRoute(f.stage, f.map)), "");
    EXPECT_EQ(all(checkPicture(f.stage, f.map)), "");
    EXPECT_EQ(all(checkObstacles(f.obstacles, f.map, f.turrets)), "");
    EXPECT_EQ(all(checkWaves(waves, f.stage, f.enemies, options)), "");
    EXPECT_EQ(all(checkScreenPlaces(f.stage, f.map)), "");
}

TEST(ContentChecks, RouteCheckFindsGapsBranchesAndBrokenFixedPaths)
{
    const struct {
        const char* fault;
        std::function<void(Fixture&)> make;
        const char* expected;
    } cases[] = {
        {"a gap in the road", [](Fixture& f) { setCell(f.map, "move", {2, 1}, -1); }, "no walkable way"},
        {"a side branch", [](Fixture& f) { setCell(f.map, "move", {1, 2}, 5); }, "branches"},
        {"the goal off the road", [](Fixture& f) { f.stage.goal = {3, 2}; }, "goal (3,2) is not walkable"},
        {"fixed points that jump",
         [](Fixture& f) {
             f.stage.pathType = 1;
             f.stage.points = {{0, 1}, {1, 1}, {3, 1}};
         },
         "are not neighbours"},
        {"a walkable cell missing from the fixed points",
         [](Fixture& f) {
             f.stage.pathType = 1;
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
        {"a road cell drawn as grass", [](Fixture& f) { setCell(f.map, "ground", {1, 1}, 0); }, "(1,1) shows no path"},
        {"a path piece joined the wrong way", [](Fixture& f) { setCell(f.map, "ground", {0, 1}, 3); }, "joins EW, the road E"},
        {"a build tile drawn as grass", [](Fixture& f) { setCell(f.map, "ground", {1, 0}, 0); }, "without a build plot"},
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
        {"the sprite layer marking an empty tile", [](Fixture& f) { setCell(f.map, "sprite", {1, 0}, 5); }, "where no obstacle stands"},
        {"a wide picture on one tile", [](Fixture& f) { f.obstacles[0].picture = 12; }, "covers other tiles than its picture"},
        {"a gift of a kind that does not exist",
         [](Fixture& f) {
             f.obstacles[0].kind = 2;
             f.obstacles[0].picture = 17;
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
    const Options options{20, 1, 1, 2};
    const std::vector<int> nineteen(19, 1), eighteen(18, 1);
    EXPECT_TRUE(mentions(checkWaves({{nineteen, 1.0}, {{1}, 1.0}}, f.stage, f.enemies, options), "only 18 enter"));
    EXPECT_EQ(all(checkWaves({{eighteen, 1.0}, {nineteen, 1.0}}, f.stage, f.enemies, options)), "")
        << "the last wave has no next wave to cut it short";
    EXPECT_TRUE(mentions(checkWaves({{{1, 7}, 1.0}, {{1, 1}, 1.0}}, f.stage, f.enemies, options), "kind 7"));
    EXPECT_TRUE(mentions(checkWaves({{eighteen, 1.0}}, f.stage, f.enemies, options), "its script has 1"));
    EXPECT_TRUE(mentions(checkWaves({{{1}, 1.0}, {{1}, 1.0}}, f.stage, f.enemies, options), "fewer rabbits"));
}

TEST(ContentChecks, ScreenCheckFindsCarrotsAwayFromTheGoal)
{
    Fixture f = sound();
    f.stage.carrots[2] = {20, 400};
    EXPECT_TRUE(mentions(checkScreenPlaces(f.stage, f.map), "is not by the goal"));
}

}  // namespace
}  // namespace content
