// Carrot stealing on the small fixture stages: a straight road from the spawn tile (row 4,
// column 0) to the goal (row 4, column 9) with the four carrots around the goal.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battlefield/Carrot.h"
#include "battlefield/MapNode.h"
#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Diamond.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_DataManage.h"
#include "hud/TD_GameMsg.h"

namespace {

using glacis::test::StagePlayFixture;

constexpr int kRoadRow = 4;
constexpr int kGoalCol = 9;
// Long enough for any fixture enemy to walk the road there and back.
constexpr int kLimit = 60 * 60;

class CarrotTest : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages();
        launch();
    }

    static TD_GameMap* map() { return game()->getGameMap(); }
    static Carrot* carrot(int index) { return game()->getDiamond()->getDiamond(index); }
    static std::pair<int, int> cellOf(const TD_Enemy* enemy)
    {
        engine::Vec2 at = enemy->getDisplay()->getPosition();
        return {map()->getObjRow(at.y), map()->getObjCol(at.x)};
    }
    static int carriedCount()
    {
        int n = 0;
        for (int i = 0; i < TD_Diamond::kCount; ++i) n += carrot(i)->carried;
        return n;
    }
    // The first wave enemy that carries a carrot, or null.
    static TD_Enemy* carrier()
    {
        for (TD_Enemy* enemy : waveEnemies()) {
            if (enemy->getCarriedCarrot()) return enemy;
        }
        return nullptr;
    }
};

TEST_F(CarrotTest, AnEnemyWalksThePathTakesTheNearestCarrotAndLosesItAtTheSpawnTile)
{
    ASSERT_TRUE(enterStage(1, 1));
    std::set<std::pair<int, int>> pathCells;
    for (MapNode* node : game()->getStagePath()) pathCells.insert({node->row, node->col});
    ASSERT_EQ(pathCells.size(), 10u) << "the road's ten cells, spawn to goal";

    ASSERT_TRUE(advanceUntil([] { return !waveEnemies().empty(); }, kLimit));
    engine::RefPtr<TD_Enemy> enemy(waveEnemies().front());
    std::set<std::pair<int, int>> visited;
    bool reachedGoal = false;
    ASSERT_TRUE(advanceUntil(
        [&] {
            if (enemy->isRemove()) return true;
            visited.insert(cellOf(enemy.get()));
            if (enemy->getCarriedCarrot()) reachedGoal = true;
            return false;
        },
        kLimit));
    EXPECT_TRUE(reachedGoal);
    EXPECT_EQ(visited, pathCells) << "it walks the road and nothing else";

    // The carrot nearest to the goal tile's centre, other than the one lying on it.
    Carrot* taken = enemy->getCarriedCarrot();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->carried);
    EXPECT_EQ(taken->carrier.get(), enemy.get());
    advance();
    EXPECT_EQ(game()->getCarrotsLeft(), 3);
    EXPECT_FALSE(taken->sprite->isVisible());
    EXPECT_TRUE(taken->carried) << "a lost carrot stays carried until the next reset";
    EXPECT_EQ(taken->carrier.get(), nullptr) << "the carrots forget the enemy that left";
    EXPECT_EQ(enemy->getDisplay()->getParent(), nullptr) << "the enemy that left is off the field";
    // The only enemy of the stage is gone with carrots left: the stage is won with 2 stars.
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon);
    EXPECT_EQ(host.count("stageWin", "1_1"), 1);
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 1), 2);
    EXPECT_TRUE(TD_DataManage::isOpenStage(1, 2));
}

TEST_F(CarrotTest, AKilledCarrierDropsItsCarrotAndTheNextEnemyFetchesIt)
{
    // Six enemies a second apart: when the fourth carrot is taken the other three are carried
    // too, so the dropped one is the only carrot the later enemies can go for.
    ASSERT_TRUE(enterStage(2, 1));
    ASSERT_TRUE(advanceUntil([] { return carriedCount() == 4; }, kLimit));
    engine::RefPtr<TD_Enemy> last;
    for (TD_Enemy* enemy : waveEnemies()) {
        if (enemy->getCarriedCarrot()) last = engine::RefPtr<TD_Enemy>(enemy);
    }
    Carrot* carrot = last->getCarriedCarrot();
    // Two cells on its way home, then killed.
    ASSERT_TRUE(advanceUntil([&] { return cellOf(last.get()).second <= kGoalCol - 2; }, kLimit));
    std::pair<int, int> deathCell = cellOf(last.get());
    last->doState(HitNormal, 100000, 0, 0);
    ASSERT_TRUE(last->isRemove());
    advance();
    EXPECT_FALSE(carrot->carried);
    EXPECT_TRUE(carrot->touched);
    EXPECT_FALSE(carrot->atHome);
    EXPECT_EQ(carrot->carrier.get(), nullptr);
    EXPECT_EQ(game()->getCarrotsLeft(), 4) << "a dropped carrot is not lost";
    EXPECT_EQ(game()->getEnemiesLeft(), 5);
    EXPECT_EQ(carrot->sprite->getPosition(), map()->getTileCenter(deathCell.first, deathCell.second));

    ASSERT_TRUE(advanceUntil([&] { return carrot->carried; }, kLimit));
    TD_Enemy* fetcher = carrot->carrier.get();
    ASSERT_NE(fetcher, nullptr);
    EXPECT_NE(fetcher, last.get());
    EXPECT_EQ(fetcher->getCarriedCarrot(), carrot);
    EXPECT_EQ(cellOf(fetcher), deathCell) << "picked up where it lay";
}

TEST_F(CarrotTest, ADroppedCarrotLandsOnTheCarriersCellOrTheFirstWalkableNeighbour)
{
    ASSERT_TRUE(enterStage(1, 2));
    ASSERT_TRUE(advanceUntil([] { return carrier() != nullptr; }, kLimit));
    TD_Enemy* enemy = carrier();
    Carrot* carrot = enemy->getCarriedCarrot();
    // Off the road, one row above column 5: the neighbour below (the road) comes before the
    // one to the left or right, which are no road either.
    enemy->getDisplay()->setPosition(map()->getTileCenter(kRoadRow - 1, 5));
    enemy->doState(HitNormal, 100000, 0, 0);
    advance();
    EXPECT_EQ(carrot->sprite->getPosition(), map()->getTileCenter(kRoadRow, 5));
}

TEST_F(CarrotTest, WithAllFourCarrotsCarriedLaterEnemiesGoHomeEmptyHanded)
{
    ASSERT_TRUE(enterStage(2, 1));
    ASSERT_TRUE(advanceUntil([] { return carriedCount() == 4; }, kLimit));
    // The fifth and sixth enemies reach the goal while the carriers are still on the road.
    std::vector<engine::RefPtr<TD_Enemy>> emptyHanded;
    ASSERT_TRUE(advanceUntil(
        [&] {
            emptyHanded.clear();
            for (TD_Enemy* enemy : waveEnemies()) {
                if (enemy->isReturning()) emptyHanded.emplace_back(enemy);
            }
            return emptyHanded.size() == 2;
        },
        kLimit));
    EXPECT_EQ(game()->getCarrotsLeft(), 4) << "no carrot is home yet";
    for (const auto& enemy : emptyHanded) {
        EXPECT_EQ(enemy->getCarriedCarrot(), nullptr);
        EXPECT_EQ(enemy->getTargetCarrot(), nullptr);
        EXPECT_EQ(enemy->getFaceDir(), MoveLeft) << "facing home";
    }
    // They follow the carriers home without ever taking a carrot; the fourth lost carrot ends
    // the stage.
    ASSERT_TRUE(advanceUntil(
        [&] {
            for (const auto& enemy : emptyHanded) EXPECT_EQ(enemy->getCarriedCarrot(), nullptr);
            return game()->getPlayState() != TD_GameMain::kPlaying;
        },
        kLimit));
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_EQ(game()->getCarrotsLeft(), 0);
    EXPECT_EQ(game()->getEnemiesLeft(), 2) << "the two that went home empty-handed are still on the road";
}

TEST_F(CarrotTest, LosingTheLastCarrotAsTheLastEnemyLeavesIsALoss)
{
    ASSERT_TRUE(enterStage(1, 1));
    game()->setCarrotsLeft(1);
    ASSERT_TRUE(advanceUntil([] { return game()->getPlayState() != TD_GameMain::kPlaying; }, kLimit));
    EXPECT_EQ(game()->getEnemiesLeft(), 0);
    EXPECT_EQ(game()->getCarrotsLeft(), 0);
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kLost);
    EXPECT_EQ(host.count("stageLose", "1_1"), 1);
    EXPECT_EQ(host.count("stageWin", "1_1"), 0);
    EXPECT_EQ(host.events.back(), std::make_pair(std::string("stageLose"), std::string("1_1")));
    EXPECT_TRUE(game()->getGameMsg()->isPanelShown());
    EXPECT_EQ(TD_DataManage::getStageLevel(1, 1), 0) << "nothing is stored on a loss";
    advance(60);
    EXPECT_EQ(host.count("stageLose", "1_1"), 1) << "the loss is reported once";
}

}  // namespace
