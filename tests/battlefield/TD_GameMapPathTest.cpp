/*
 * Checks the paths a loaded map hands out as lists of cells, target first. Two tests run tables of
 * grid searches on small fixture maps through one helper, another puts the points of a fixed path
 * into the stage record, and the last goes through the stages of the generated content. A map must
 * be loaded before setPath is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battlefield/TD_GameMapTestSupport.h"
#include "data/TD_MapXml.h"

namespace glacis::test {
namespace {

using Path = std::vector<Cell>;

struct SearchCase {
    const char* name;
    Cell start;
    Cell target;
    // Empty when the target has no walk node. The target alone when the search never reaches it,
    // which looks the same as a start that is already the target.
    Path expected;  // target first
};

// corridor: row 1 walkable from column 0 to 6, and (3, 3) walkable but cut off.
// open: 4 x 5, all walkable.
const SearchCase kCorridorCases[] = {
    {"straight corridor", {1, 0}, {1, 6}, {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}},
    {"the other way", {1, 5}, {1, 2}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
    {"start is the target", {1, 2}, {1, 2}, {{1, 2}}},
    {"walkable target never reached", {1, 0}, {3, 3}, {{3, 3}}},
    {"target without walk node", {1, 0}, {0, 0}, {}},
    {"start without walk node", {0, 0}, {1, 3}, {{1, 3}}},
    // (0, 7) computes the key of (1, 0) and (2, -1) that of (1, 6).
    {"target right of the map", {1, 3}, {0, 7}, {}},
    {"start left of the map", {2, -1}, {1, 3}, {{1, 3}}},
};

// Both neighbours of the start are equally good; the one opened later must expand first.
const SearchCase kOpenCases[] = {
    {"below and right tie: right is opened later", {0, 0}, {1, 1}, {{1, 1}, {0, 1}, {0, 0}}},
    {"above and left tie: left is opened later", {3, 4}, {2, 3}, {{2, 3}, {3, 3}, {3, 4}}},
};

class GameMapPathTest : public GameMapFixture {
protected:
    // A failed load ends only this helper, so nothing that needs the map may follow the call in a
    // test.
    void expectPaths(const char* mapKey, const SearchCase* begin, const SearchCase* end)
    {
        ASSERT_TRUE(load(mapKey));
        // One path vector for every search, as an enemy reuses its own.
        std::vector<MapNode*> path;
        for (const SearchCase* c = begin; c != end; ++c) {
            // setPath has to empty the vector itself: on the corridor the unreachable (3, 3)
            // leaves one element, and the next case expects none.
            map->setPath(c->start.first, c->start.second, c->target.first, c->target.second, &path, true);
            EXPECT_EQ(cellsOf(path), c->expected) << c->name;
        }
    }
};

TEST_F(GameMapPathTest, GridSearchFindsThePathFromTargetBackToStart)
{
    expectPaths("corridor", std::begin(kCorridorCases), std::end(kCorridorCases));
}

TEST_F(GameMapPathTest, AmongEqualCostsTheLaterOpenedNodeExpandsFirst)
{
    expectPaths("open", std::begin(kOpenCases), std::end(kOpenCases));
}

TEST_F(GameMapPathTest, FixedPathsComeFromTheStagePoints)
{
    // Points are (column, row); p0 is where enemies appear.
    const std::vector<engine::Vec2> p0ToP4 = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    // Cells are (row, column), so point (4, 1) becomes cell (1, 4). The list runs from the last
    // point back to p1, as p0 is left out.
    const Path p4ToP1 = {{1, 4}, {1, 3}, {1, 2}, {1, 1}};
    struct Case {
        const char* name;
        std::vector<engine::Vec2> points;
        bool local;
        Cell start;
        Cell target;
        Path expected;
    };
    // On a local path the target must not come after the start: p3 to p1 works, p1 to p3 gives
    // nothing. In the last case p0 is dropped and point (1, 0) is cell (0, 1) without a walk node,
    // so (1, 2) and (1, 1) remain.
    const Case cases[] = {
        {"stage path, start and target unused", p0ToP4, false, {3, 3}, {0, 0}, p4ToP1},
        {"local path from p3 to p1", p0ToP4, true, {1, 3}, {1, 1}, {{1, 1}, {1, 2}, {1, 3}}},
        {"local path, start met before target", p0ToP4, true, {1, 1}, {1, 3}, {}},
        {"local path on one point", p0ToP4, true, {1, 2}, {1, 2}, {{1, 2}}},
        {"local path, target not on the points", p0ToP4, true, {1, 3}, {1, 6}, {}},
        {"stage path of one point", {{2, 1}}, false, {1, 0}, {1, 6}, {}},
        {"points off the walk are skipped", {{0, 1}, {1, 1}, {1, 0}, {2, 1}}, false, {1, 0}, {1, 6}, {{1, 2}, {1, 1}}},
    };
    std::vector<MapNode*> path;
    for (const Case& c : cases) {
        ASSERT_TRUE(load("corridor", 1, c.points));
        map->setPath(c.start.first, c.start.second, c.target.first, c.target.second, &path, c.local);
        EXPECT_EQ(cellsOf(path), c.expected) << c.name;
    }
}

// Every stage of the game: the common path leads from the goal back to where enemies enter,
// one orthogonal step at a time.
TEST_F(GameMapPathTest, EveryStageHasAWalkablePathFromSpawnToGoal)
{
    // The content is generated by the build, so a tree without it skips the test instead of
    // failing.
    if (!std::filesystem::is_directory(GLACIS_RESOURCES)) {
        GTEST_SKIP() << "no generated resources at " << GLACIS_RESOURCES << " (build glacis_content)";
    }
    useRoot(GLACIS_RESOURCES, {"iphonehd"});
    engine::RefPtr<TD_MapXml> stages = TD_MapXml::create();
    stages->loadXml();
    // Indexed by chapter - 1, so the loop's bound of 4 must match the number of entries. Keys run
    // from 1_1 to 4_9.
    const int stagesOfChapter[] = {12, 12, 12, 9};
    std::vector<MapNode*> path;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        for (int stage = 1; stage <= stagesOfChapter[chapter - 1]; ++stage) {
            const std::string key = std::to_string(chapter) + "_" + std::to_string(stage);
            SCOPED_TRACE(key);
            MapXml* stageRecord = stages->getMapData(key.c_str());
            ASSERT_NE(stageRecord, nullptr);
            ASSERT_TRUE(map->loadMap(stageRecord, kOffsetX, kOffsetY));
            // Points hold the column in x and the row in y, so the two swap places here.
            const Cell spawn(static_cast<int>(stageRecord->spawn.y), static_cast<int>(stageRecord->spawn.x));
            const Cell goal(static_cast<int>(stageRecord->goal.y), static_cast<int>(stageRecord->goal.x));
            map->setPath(spawn.first, spawn.second, goal.first, goal.second, &path, false);
            const Path cells = cellsOf(path);
            // front() and back() need an element, and the step check needs a pair.
            ASSERT_GT(cells.size(), 1u);
            EXPECT_EQ(cells.front(), goal);
            if (stageRecord->pathType == 1) {
                // A fixed path leaves out its first point, where enemies appear.
                const engine::Vec2 second = stageRecord->pathPoints.at(1);
                EXPECT_EQ(cells.back(), Cell(static_cast<int>(second.y), static_cast<int>(second.x)));
            } else {
                EXPECT_EQ(cells.back(), spawn);
            }
            for (std::size_t i = 1; i < cells.size(); ++i) {
                // The sum is 1 only for a move to a side neighbour; a diagonal step gives 2 and a
                // repeated cell 0.
                const int steps = std::abs(cells[i].first - cells[i - 1].first) +
                                  std::abs(cells[i].second - cells[i - 1].second);
                EXPECT_EQ(steps, 1) << "between elements " << i - 1 << " and " << i;
            }
        }
    }
}

}  // namespace
}  // namespace glacis::test
