// The bot's spending rule on a small field: a straight road along y = 100 from x = 0 to 400, and
// two kinds with made-up numbers.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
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

TEST_F(BuildPlannerTest, WithoutUpgradesItBuildsWhereItWouldHaveUpgraded)
{
    // As in the upgrade case above, where the upgrade was the better buy.
    const std::vector<BuildPlanner::Tile> tiles{{0, 0, {200, 195}}};
    const std::vector<BuildPlanner::Turret> turrets{{3, 3, 101, 1, {200, 120}}};
    planner.setUpgrades(false);
    auto action = planner.bestPurchase(tiles, turrets, records, 1000);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->kind, Action::Kind::Build);
    std::mt19937 draw(1);
    for (int i = 0; i < 20; ++i) {
        auto random = planner.randomPurchase(tiles, turrets, records, 1000, draw);
        ASSERT_TRUE(random);
        EXPECT_EQ(random->kind, Action::Kind::Build);
    }
}

TEST_F(BuildPlannerTest, TheMeasuredWorthDecidesWhichKindIsBuilt)
{
    // Alike in the table but for the price, the cheap kind pays more per gold; measured, the dear
    // one is worth four times as much and wins, the beam among them.
    const std::vector<BuildPlanner::Tile> tiles{{1, 1, {200, 160}}};
    EXPECT_EQ(planner.bestPurchase(tiles, {}, records, 1000)->turretKind, 101);
    TurretData beam;
    fill(beam, 110, 10, 100, 300);
    std::map<int, const TurretData*> withBeam = records;
    withBeam[110] = &beam;
    TurretWorth measured;
    measured.set(106, {40, 80, 120});
    measured.set(110, {50, 60, 70});
    planner.setWorth(measured);
    EXPECT_EQ(planner.bestPurchase(tiles, {}, records, 1000)->turretKind, 106);
    EXPECT_EQ(planner.bestPurchase(tiles, {}, withBeam, 1000)->turretKind, 110);
    EXPECT_DOUBLE_EQ(planner.worth(beam, 2), 60);
    // A kind the measurements leave out counts its damage per second.
    EXPECT_DOUBLE_EQ(planner.worth(cheap, 2), 20);
}

TEST_F(BuildPlannerTest, ARandomPurchaseIsAnyHelpfulOneTheGoldCoversAndFollowsItsSeed)
{
    // Two tiles by the road, one far from it, and an upgrade; 150 gold covers the cheap kind and
    // the upgrade, not the dear kind.
    const std::vector<BuildPlanner::Tile> tiles{{0, 0, {100, 160}}, {1, 1, {300, 160}}, {2, 2, {200, 400}}};
    const std::vector<BuildPlanner::Turret> turrets{{3, 3, 101, 1, {200, 120}}};
    auto draws = [&](unsigned seed) {
        std::mt19937 draw(seed);
        std::vector<std::pair<int, int>> made;
        for (int i = 0; i < 40; ++i) {
            auto action = planner.randomPurchase(tiles, turrets, records, 150, draw);
            if (!action) {
                ADD_FAILURE() << "something was affordable";
                break;
            }
            EXPECT_LE(action->gold, 150);
            EXPECT_NE(action->row, 2) << "a tile out of reach helps nothing";
            made.push_back({action->row, action->turretKind});
        }
        return made;
    };
    const auto first = draws(7);
    EXPECT_EQ(first, draws(7));
    EXPECT_NE(first, draws(8));
    const std::set<std::pair<int, int>> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct, (std::set<std::pair<int, int>>{{0, 101}, {1, 101}, {3, 101}}));
    std::mt19937 draw(1);
    EXPECT_FALSE(planner.randomPurchase(tiles, turrets, records, 50, draw)) << "nothing is affordable";
}

}  // namespace
