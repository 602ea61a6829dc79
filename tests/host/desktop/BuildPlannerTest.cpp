// The bot's spending rule on a small field: a straight road along y = 100 from x = 0 to 400, and
// two kinds with made-up numbers.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "autoplay/BuildPlanner.h"
#include "data/TurretData.h"

namespace {

using Action = BuildPlanner::Action;

void fill(TurretData& record, int id, float damage, int range, int cost)
{
    record.id = id;
    record.damage = {damage, damage * 2, damage * 3};
    record.range = {range, range + 20, range + 40};
    record.interval = {1, 1, 1};
    record.cost = {cost, cost, cost * 2};
    record.sellPrice = {cost / 2, cost, cost * 2};
}

class BuildPlannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fill(cheap, 101, 10, 100, 100);
        fill(dear, 106, 10, 100, 300);
        planner.setRoad({{0, 100}, {200, 100}, {400, 100}});
        records = {{101, &cheap}, {106, &dear}};
    }

    BuildPlanner planner;
    TurretData cheap;
    TurretData dear;
    std::map<int, const TurretData*> records;
};

TEST_F(BuildPlannerTest, CoverageCountsTheRoadWithinReach)
{
    struct Case {
        engine::Vec2 centre;
        int range;
        int expected;
    };
    // The road is sampled every 8 points: 51 points from x = 0 to 400.
    for (const Case& c :
         {Case{{200, 100}, 16, 5}, Case{{200, 100}, 1000, 51}, Case{{200, 300}, 100, 0}, Case{{-50, 100}, 100, 7}}) {
        EXPECT_EQ(planner.coverage(c.centre, c.range), c.expected) << c.centre.x << "," << c.centre.y << " " << c.range;
    }
}

TEST_F(BuildPlannerTest, BuildsOnTheTileByTheRoadWithTheKindThatPaysMostPerGold)
{
    const std::vector<BuildPlanner::Tile> tiles{{0, 0, {200, 400}}, {1, 1, {200, 160}}, {2, 2, {-60, 160}}};
    auto action = planner.bestPurchase(tiles, {}, records, 1000);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Action::Kind::Build);
    EXPECT_EQ(action->row, 1);
    EXPECT_EQ(action->turretKind, 101);
    EXPECT_EQ(action->gold, 100);
}

TEST_F(BuildPlannerTest, NothingIsBuiltOutOfReachOfTheRoad)
{
    const std::vector<BuildPlanner::Tile> far{{0, 0, {200, 400}}, {1, 1, {200, 205}}};
    EXPECT_FALSE(planner.bestPurchase(far, {}, records, 1000));
}

TEST_F(BuildPlannerTest, UpgradesWhenThatBringsMoreDamagePerGoldThanANewTurret)
{
    // The only free tile barely reaches the road; the turret by it gains twice its damage.
    const std::vector<BuildPlanner::Tile> tiles{{0, 0, {200, 195}}};
    const std::vector<BuildPlanner::Turret> turrets{{3, 3, 101, 1, {200, 120}}};
    auto action = planner.bestPurchase(tiles, turrets, records, 1000);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Action::Kind::Upgrade);
    EXPECT_EQ(action->row, 3);
    EXPECT_EQ(action->gold, 100);
}

TEST_F(BuildPlannerTest, SavesUpUnlessWhatTheGoldBuysNowIsNearlyAsGood)
{
    // Level 3 costs 200 and is the best buy. A new turret on the far tile is a poor second; one
    // on a good tile is nearly as good.
    const std::vector<BuildPlanner::Turret> turrets{{3, 3, 101, 2, {200, 120}}};
    const std::vector<BuildPlanner::Tile> poor{{0, 0, {200, 190}}};
    const std::vector<BuildPlanner::Tile> good{{0, 0, {200, 160}}};
    EXPECT_FALSE(planner.bestPurchase(poor, turrets, records, 150)) << "should save up for the upgrade";
    auto now = planner.bestPurchase(good, turrets, records, 150);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->kind, Action::Kind::Build);
    auto rich = planner.bestPurchase(poor, turrets, records, 1000);
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->kind, Action::Kind::Upgrade);
}

TEST_F(BuildPlannerTest, AGiftFarFromTheRoadIsSoldAndOneByItKept)
{
    const std::vector<BuildPlanner::Turret> byTheRoad{{1, 1, 101, 1, {200, 150}}};
    EXPECT_FALSE(planner.idleTurret(byTheRoad, records));
    const std::vector<BuildPlanner::Turret> withAFarOne{{1, 1, 101, 1, {200, 150}}, {5, 6, 106, 2, {300, 400}}};
    auto sale = planner.idleTurret(withAFarOne, records);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->kind, Action::Kind::Sell);
    EXPECT_EQ(sale->row, 5);
    EXPECT_EQ(sale->gold, 300);
}

}  // namespace
