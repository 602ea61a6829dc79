// The aimed turrets and the map's obstacles, on the game's own stage: which obstacles they take
// or hit is the game layer's choice (the player's selection, the tiles a large one covers).
#include "battlefield/ObjButton.h"
#include "hud/TD_GameMsg.h"
#include "turrets/AimedStageFixture.h"
#include "turrets/TD_Bullet.h"
#include "turrets/TD_DJ.h"
#include "turrets/TD_JG.h"
#include "turrets/TD_XXP.h"

namespace {

using glacis::test::AimedStageFixture;

constexpr int kLife = 10000;
constexpr int kRange = 200;

class AimedObstacleTest : public AimedStageFixture {
protected:
    static constexpr int kObstacleRow = 3;
    static constexpr int kObstacleCol = 8;

    // Long periods: nothing fires, so only the rules of targets act.
    void longPeriods()
    {
        for (int kind : {TD_XXP::kKind, TD_DJ::kKind, TD_JG::kKind}) setNumbers(kind, 1, kRange, 100.0f);
    }

    // The obstacle's backing enemy, and its selection as the turrets' focus.
    TD_Enemy* obstacle() const
    {
        ObjButton* button = game->getGameMap()->getUserData(kObstacleRow, kObstacleCol);
        return button ? button->enemy.get() : nullptr;
    }
    void toggleObstacle() const
    {
        // Past the tutorial, which would allow only its own obstacle.
        game->getGameMsg()->setTeachingDone(true);
        game->getGameMap()->selectObjEvent(game->getGameMap()->getUserData(kObstacleRow, kObstacleCol));
    }
};

TEST_F(AimedObstacleTest, ASelectedObstacleInRangeComesBeforeAnyEnemyUntilItIsDeselected)
{
    longPeriods();
    // Two columns from the obstacle, with an enemy closer on the road.
    auto* turret = build(TD_XXP::kKind, kObstacleRow + 1, kObstacleCol - 2);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* enemy = spawn(kRoadRow, kObstacleCol - 2);
    toggleObstacle();
    advance();
    ASSERT_NE(obstacle(), nullptr);
    EXPECT_EQ(turret->getAttackEnemy(), obstacle());
    toggleObstacle();
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), nullptr) << "dropped on the first tick after the deselection";
    advance();
    EXPECT_EQ(turret->getAttackEnemy(), enemy);
}

TEST_F(AimedObstacleTest, TargetsAreDroppedWhenDeadDeselectedOrOutOfRangeButNotAlways)
{
    longPeriods();
    enum Event { kDies, kDeselected, kLeavesTheRange };
    struct Case {
        const char* what;
        int kind;
        bool onObstacle;
        Event event;
        bool dropped;
    };
    const Case cases[] = {
        {"dead enemy", TD_XXP::kKind, false, kDies, true},
        {"deselected obstacle", TD_XXP::kKind, true, kDeselected, true},
        {"enemy out of range", TD_XXP::kKind, false, kLeavesTheRange, true},
        {"disc thrower, enemy out of range", TD_DJ::kKind, false, kLeavesTheRange, true},
        {"obstacle out of range", TD_XXP::kKind, true, kLeavesTheRange, false},
        {"beam, enemy out of range", TD_JG::kKind, false, kLeavesTheRange, false},
    };
    const int row = kObstacleRow + 1;
    const int col = kObstacleCol - 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* turret = build(c.kind, row, col);
        ASSERT_NE(turret, nullptr);
        // Kept alive here: a killed enemy goes as soon as its last holder lets go.
        engine::RefPtr<TD_Enemy> kept(c.onObstacle ? obstacle() : spawn(kRoadRow, col));
        TD_Enemy* held = kept.get();
        if (c.onObstacle) toggleObstacle();
        advance();
        ASSERT_EQ(turret->getAttackEnemy(), held);
        switch (c.event) {
        case kDies: held->death(); break;
        case kDeselected: toggleObstacle(); break;
        case kLeavesTheRange: moveTo(held, positionOf(turret) + engine::Vec2(0, -kRange - 50)); break;
        }
        advance();
        EXPECT_EQ(turret->getAttackEnemy() == held, !c.dropped);
        if (c.onObstacle && c.event != kDeselected) toggleObstacle();
        if (!c.onObstacle) held->death();
        game->buildTurret(TD_GameMain::kSellCommand, row, col, false);
        advance();
    }
}

TEST_F(AimedObstacleTest, TheDiscCutsEveryThingOnItsLineOnceAndGoesPastTheScreenEdge)
{
    setNumbers(TD_DJ::kKind, 20, 300, 10.0f);
    // Above the obstacle: thrown straight down at an enemy on the road, the disc passes the
    // unselected obstacle first.
    auto* turret = build(TD_DJ::kKind, kObstacleRow - 2, kObstacleCol);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawn(kRoadRow - 1, kObstacleCol, kLife);
    ASSERT_NE(target, nullptr);
    TD_Enemy* beyond = spawn(kRoadRow, kObstacleCol, kLife);
    ASSERT_NE(beyond, nullptr);
    TD_Enemy* aside = spawn(kRoadRow, kObstacleCol + 2, kLife);
    ASSERT_NE(aside, nullptr);
    const int obstacleLife = obstacle()->getLife();
    int frame = 0;
    while (turret->getBullets().empty() && frame++ < 700) advance();
    ASSERT_EQ(turret->getBullets().size(), 1u);
    engine::RefPtr<TD_Bullet> disc = turret->getBullets().front();
    // The target steps aside at once: the disc keeps its line.
    moveTo(target, centre(kRoadRow - 1, kObstacleCol + 2));
    TD_Enemy* onTheLine = spawn(kRoadRow - 1, kObstacleCol, kLife);
    ASSERT_NE(onTheLine, nullptr);
    const engine::Vec2 from = disc->getPosition();
    while (!disc->isArrived() && frame++ < 800) {
        advance();
        EXPECT_NEAR(disc->getPosition().x, from.x, 1.0f);
    }
    ASSERT_TRUE(disc->isArrived());
    EXPECT_LT(disc->getPosition().y, 0) << "left past the bottom edge";
    advance();
    EXPECT_TRUE(turret->getBullets().empty());
    EXPECT_EQ(obstacle()->getLife(), obstacleLife - 20) << "unselected obstacles are cut too";
    EXPECT_EQ(onTheLine->getLife(), kLife - 20);
    EXPECT_EQ(beyond->getLife(), kLife - 20);
    EXPECT_EQ(target->getLife(), kLife) << "stepped off the line";
    EXPECT_EQ(aside->getLife(), kLife);
}

TEST_F(AimedObstacleTest, TheBeamPointsWhereTheHeadTurnedAndBurnsObstaclesOnItsWay)
{
    setNumbers(TD_JG::kKind, 15, kRange, 1.0f);
    // Left of the obstacle on its row: the enemy to the right draws the beam across it.
    auto* turret = build<TD_JG>(TD_JG::kKind, kObstacleRow, kObstacleCol - 1);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawnAt(centre(kObstacleRow, kObstacleCol + 1), kLife);
    ASSERT_NE(target, nullptr);
    const int obstacleLife = obstacle()->getLife();
    ASSERT_NE(framesUntilHit(target, 100), -1);
    TD_Bullet* beam = turret->getBeam();
    ASSERT_NE(beam, nullptr);
    // Aimed to the right (360 degrees), so turned a quarter less: 270.
    EXPECT_EQ(beam->getRotation(), 270.0f);
    EXPECT_EQ(obstacle()->getLife(), obstacleLife - 15) << "unselected, but in the beam";
    EXPECT_EQ(target->getLife(), kLife - 15);
}

TEST_F(AimedObstacleTest, ALargeObstacleBurnsWhereTheBeamCrossesOneOfItsTiles)
{
    setNumbers(TD_JG::kKind, 15, kRange, 1.0f);
    // Along row 1 into the large obstacle: the beam crosses its tile (1, 10) but passes well
    // beside its picture's centre, a tile's corner lower. Its button stands on its lower right tile.
    ObjButton* button = game->getGameMap()->getUserData(2, 11);
    ASSERT_NE(button, nullptr);
    engine::RefPtr<TD_Enemy> large(button->enemy.get());
    ASSERT_TRUE(large && large->isBlockCollid());
    auto* turret = build<TD_JG>(TD_JG::kKind, 1, 8);
    ASSERT_NE(turret, nullptr);
    TD_Enemy* target = spawnAt(centre(1, 10), kLife);
    ASSERT_NE(target, nullptr);
    const int largeLife = large->getLife();
    ASSERT_NE(framesUntilHit(target, 100), -1);
    ASSERT_NE(turret->getBeam(), nullptr);
    EXPECT_EQ(large->getLife(), largeLife - 15);
}

}  // namespace
