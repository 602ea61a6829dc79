// What the tutorial of the first stage and the shovel tip of stage 1-5 need from the data.
#include <algorithm>
#include <cmath>

#include "ContentFixture.h"

namespace content {
namespace {

class Tutorial : public ContentFixture {};

TEST_F(Tutorial, FirstStageHasAFreeBuildTileByTheRoadAtRowSixColumnOne)
{
    const LoadedStage* s = stage("1_1");
    ASSERT_TRUE(s && s->map);
    const Cell tile{1, 6};
    EXPECT_TRUE(s->map->cellsOf("turret").count(tile)) << "no build tile";
    EXPECT_FALSE(s->map->cellsOf("sprite").count(tile)) << "covered by an obstacle";
    ASSERT_TRUE(tables->turrets.count(101));
    // The turret the player builds there must reach the road, or the lesson teaches nothing.
    const auto [tx, ty] = cellCentre(*s->map, tile);
    bool inReach = false;
    for (const Cell c : s->map->cellsOf("move")) {
        const auto [x, y] = cellCentre(*s->map, c);
        inReach |= static_cast<int>(std::hypot(x - tx, y - ty)) <= tables->turrets.at(101).at("range", 1);
    }
    EXPECT_TRUE(inReach);
}

TEST_F(Tutorial, FirstStageHasAnObstacleStandingAtColumnThreeRowFive)
{
    const LoadedStage* s = stage("1_1");
    ASSERT_TRUE(s);
    int found = 0;
    for (const auto& o : s->obstacles) found += o.position == Cell{3, 5} ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST_F(Tutorial, FirstStageOffersTheFirstTurretWithGoldToBuildAndUpgradeIt)
{
    const LoadedStage* s = stage("1_1");
    ASSERT_TRUE(s && tables->turrets.count(101));
    EXPECT_TRUE(std::count(s->stage.kinds.begin(), s->stage.kinds.end(), 101));
    const Turret& t = tables->turrets.at(101);
    EXPECT_GE(s->stage.gold, t.at("cost", 1) + t.at("cost", 2)) << "the tutorial cannot reach its upgrade step";
}

TEST_F(Tutorial, StageOneFiveAnnouncesTheShovelAndHasObstaclesToClear)
{
    const LoadedStage* s = stage("1_5");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->stage.newTurret, 501) << "the shovel tip follows only this stage's notice";
    EXPECT_FALSE(s->obstacles.empty());
}

}  // namespace
}  // namespace content
