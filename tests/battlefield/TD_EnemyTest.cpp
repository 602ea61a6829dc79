/*
 * Drives single enemies on a small field step by step and compares position, life and bookkeeping
 * with values worked out by hand. Movement goes through doLogic, along a path whose last node is
 * where the walk starts. Damage goes through doState, which lowers the life, trims the life bar
 * and reports a paying kill to the field. The field keeps the lists the checks read, such as
 * timers and kills.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/Carrot.h"
#include "battlefield/EnemyFieldFixture.h"

namespace glacis::test {
namespace {

class EnemyTest : public EnemyFieldFixture {
protected:
    void SetUp() override
    {
        EnemyFieldFixture::SetUp();
        // The base set-up has to run first, since the sprites are added to the layer of the field
        // it makes.
        for (Carrot& carrot : carrots) {
            carrot.sprite = engine::RefPtr<engine::Sprite>(engine::Sprite::create());
            field->getFieldLayer()->addChild(carrot.sprite.get());
        }
    }

    // Logic steps as the game layer gives them.
    static void step(TD_Enemy* enemy, int steps = 1)
    {
        for (int i = 0; i < steps; ++i) enemy->doLogic(kFrame);
    }

    // Carrots to carry, standing on the field's layer as the carrots layer's do.
    Carrot carrots[2];
};

TEST_F(EnemyTest, EnemyFiguresAreMadeAsEnemiesThatHearTheirMovements)
{
    auto* enemy = dynamic_cast<TD_Enemy*>(field->resources->createEnemy(2));
    ASSERT_NE(enemy, nullptr);
    // A new figure faces right and is its own animation listener before any data or field is given
    // to it.
    EXPECT_EQ(enemy->getAnimation()->getMovementName(), "r");
    EXPECT_EQ(enemy->getAnimation()->getAniEventListener(), enemy);
}

TEST_F(EnemyTest, SetUpScalesTheLifeAndRegistersWithItsField)
{
    struct Case {
        float factor;
        int override;
        int life;
    };
    // Without an override the life is the record's 100 times the factor: 125 for 1.25, and 33.3
    // kept as 33 for 0.333. An override other than 0 replaces the product, so the last case has
    // 450 and not 200.
    const Case cases[] = {{1.25f, 0, 125}, {0.333f, 0, 33}, {2.0f, 450, 450}};
    for (const Case& c : cases) {
        auto* enemy = dynamic_cast<TD_Enemy*>(field->resources->createEnemy(1));
        ASSERT_NE(enemy, nullptr);
        field->enemies.emplace_back(enemy);
        enemy->setField(field.get());
        enemy->setEnemyData(record(100, 2, 10), c.factor, c.override);
        EXPECT_EQ(enemy->getLife(), c.life) << c.factor;
        EXPECT_FLOAT_EQ(enemy->getCurrentSpeed(), 2);
        const auto& timers = field->timers;
        // Counting rather than searching also catches an enemy registered twice.
        EXPECT_EQ(std::count(timers.begin(), timers.end(), enemy), 1);
        ASSERT_NE(enemy->getLifeBoard(), nullptr);
        EXPECT_EQ(enemy->getLifeBoard()->getParent(), field->getFieldLayer());
        // The board stays hidden on an unhurt enemy; the damage test below sees it appear after a
        // hit.
        EXPECT_FALSE(enemy->getLifeBoard()->isVisible());
    }
}

TEST_F(EnemyTest, ClearingLetsGoOfItsField)
{
    TD_Enemy* enemy = spawn(6, 0, record(100, 2, 10));
    ASSERT_NE(enemy, nullptr);
    // These references keep the board and the beam alive after clearData, so that their parents
    // can still be read.
    engine::RefPtr<engine::Sprite> board(enemy->getLifeBoard());
    engine::RefPtr<engine::ParticleSystem> beam(enemy->getHitParticle());
    enemy->clearData();
    const auto& timers = field->timers;
    EXPECT_EQ(std::count(timers.begin(), timers.end(), enemy), 0);
    EXPECT_EQ(board->getParent(), nullptr);
    // The enemy may have no beam, and then there is nothing to detach.
    if (beam) {
        EXPECT_EQ(beam->getParent(), nullptr);
    }
    // Cleared twice (the sweep and the stage's tear-down) changes nothing more.
    enemy->clearData();
    EXPECT_EQ(std::count(timers.begin(), timers.end(), enemy), 0);
}

// Right along row 6, up to row 5, left along row 5: the stops, the steps each leg takes at 5
// points per step (68-point columns, 64-point rows) and the movement that plays on it.
TEST_F(EnemyTest, WalksFromCellCentreToCellCentreAndTurnsToItsSide)
{
    // Paths are listed from the goal back to the start: the last node, (6, 3), is the cell the
    // enemy stands on, and (5, 3) is where it ends.
    const std::vector<MapNode*> path = {node(5, 3), node(5, 4), node(6, 4), node(6, 3)};
    TD_Enemy* enemy = spawn(6, 3, record(100, 5, 10), path);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(positionOf(enemy), centre(6, 3));

    struct Leg {
        int row, col;
        int steps;
        EnemyMoveDir dir;
        const char* movement;
    };
    // A column of 68 points at 5 per step takes 13.6, so 14 steps; a row of 64 takes 12.8, so 13.
    // Walking up has no movement of its own and keeps the "r" of the leg before.
    const Leg legs[] = {
        {6, 4, 14, MoveRight, "r"},
        {5, 4, 13, MoveUp, "r"},
        {5, 3, 14, MoveLeft, "l"},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(testing::Message() << "to " << leg.row << "," << leg.col);
        const engine::Vec2 from = positionOf(enemy);
        // Stops one step short: 13 steps make 65 of the 68 points, so the centre must not be
        // reached yet. The step after the checks would overshoot by 2 points if it were not cut to
        // the centre.
        step(enemy, leg.steps - 1);
        EXPECT_EQ(enemy->getMoveDir(), leg.dir);
        EXPECT_NE(positionOf(enemy), centre(leg.row, leg.col));
        // Straight along one axis.
        if (leg.dir == MoveUp) {
            EXPECT_EQ(positionOf(enemy).x, from.x);
        } else {
            EXPECT_EQ(positionOf(enemy).y, from.y);
        }
        step(enemy);
        EXPECT_EQ(positionOf(enemy), centre(leg.row, leg.col)) << "the last step stops on the centre";
        // On a centre there is no move direction until the next step picks the next leg, while the
        // movement played stays that of the leg just walked.
        EXPECT_EQ(enemy->getMoveDir(), MoveNone);
        EXPECT_EQ(enemy->getAnimation()->getMovementName(), leg.movement);
        EXPECT_FALSE(enemy->isAtEnd());
    }
    EXPECT_EQ(enemy->getFaceDir(), MoveLeft);
    // More steps than any leg needs, to show that nothing moves beyond the last node.
    step(enemy, 20);
    EXPECT_EQ(positionOf(enemy), centre(5, 3));
    EXPECT_TRUE(enemy->isAtEnd());
    EXPECT_FALSE(enemy->isRemove()) << "it waits at its path's end";
}

TEST_F(EnemyTest, TheEndOfThePathIsTheWayOffOnlyForCarriersAndReturners)
{
    struct Case {
        const char* name;
        bool carrying;
        bool returning;
        bool leaves;
    };
    const Case cases[] = {
        {"walking", false, false, false}, {"carrying", true, false, true}, {"returning", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One leg of 68 points at 4 per step takes 17 steps, so the 30 below leave room for
        // whatever follows the arrival. All three cases reach the end; only the flags decide
        // whether the enemy is then removed.
        TD_Enemy* enemy = spawn(6, 1, record(100, 4, 10), {node(6, 0), node(6, 1)});
        ASSERT_NE(enemy, nullptr);
        if (c.carrying) enemy->setCarriedCarrot(&carrots[0]);
        enemy->setReturning(c.returning);
        step(enemy, 30);
        EXPECT_EQ(positionOf(enemy), centre(6, 0));
        EXPECT_TRUE(enemy->isAtEnd());
        EXPECT_EQ(enemy->isRemove(), c.leaves);
        // Lets go of the carrot, which belongs to the fixture and is picked up again by other
        // cases.
        enemy->setCarriedCarrot(nullptr);
    }
}

TEST_F(EnemyTest, ACarriedCarrotHangsOnTheSideAwayFromTheWalk)
{
    Carrot* carrot = &carrots[1];
    // Read from the back, the walk goes right from (6, 2) to (6, 3), then left through (6, 2) to
    // (6, 1), which gives both sides in one path.
    TD_Enemy* enemy = spawn(6, 2, record(100, 4, 10), {node(6, 1), node(6, 2), node(6, 3), node(6, 2)});
    ASSERT_NE(enemy, nullptr);
    enemy->setCarriedCarrot(carrot);
    step(enemy);
    ASSERT_EQ(enemy->getFaceDir(), MoveRight);
    // The offsets are not mirror images: 20 points to the left when walking right, 10 to the right
    // when walking left, both 5 up.
    EXPECT_EQ(carrot->sprite->getPosition(), positionOf(enemy) + engine::Vec2(-20, 5));
    // The leg to the right takes 17 steps; with the one above and the one below this makes 19,
    // which is past the turn.
    step(enemy, 17);
    step(enemy);
    ASSERT_EQ(enemy->getFaceDir(), MoveLeft);
    EXPECT_EQ(carrot->sprite->getPosition(), positionOf(enemy) + engine::Vec2(10, 5));
    enemy->setCarriedCarrot(nullptr);
}

TEST_F(EnemyTest, APathOfFewerThanTwoNodesLeavesItStanding)
{
    // An empty path and a single node, even one on the neighbouring cell, give no leg to walk.
    // Such an enemy is not at its end either, so it is not taken for one that has arrived.
    const std::vector<std::vector<MapNode*>> paths = {{}, {node(6, 4)}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size());
        TD_Enemy* enemy = spawn(6, 3, record(100, 4, 10), path);
        ASSERT_NE(enemy, nullptr);
        step(enemy, 40);
        EXPECT_EQ(positionOf(enemy), centre(6, 3));
        EXPECT_FALSE(enemy->isAtEnd());
        EXPECT_FALSE(enemy->isRemove());
    }
}

TEST_F(EnemyTest, ARefilledPathIsWalkedFromItsStart)
{
    TD_Enemy* enemy = spawn(6, 1, record(100, 4, 10), {node(6, 0), node(6, 1)});
    ASSERT_NE(enemy, nullptr);
    step(enemy, 30);
    ASSERT_TRUE(enemy->isAtEnd());
    // getPath hands out the path itself, so it is refilled in place, and updatePath without an
    // argument starts it over. The new last node is (6, 0), where the enemy stands; two legs of 17
    // steps fit in the 40.
    enemy->getPath() = {node(6, 2), node(6, 1), node(6, 0)};
    enemy->updatePath();
    EXPECT_FALSE(enemy->isAtEnd());
    step(enemy, 40);
    EXPECT_EQ(positionOf(enemy), centre(6, 2));
}

TEST_F(EnemyTest, DamageIsTruncatedAndTheBarShrinksFromTheRight)
{
    TD_Enemy* enemy = spawn(6, 3, record(100, 2, 10));
    ASSERT_NE(enemy, nullptr);
    engine::Sprite* bar = enemy->getLifeBar();
    ASSERT_NE(bar, nullptr);
    const engine::Rect full = bar->getTextureRect();
    ASSERT_GT(full.size.width, 0);

    // The fraction is dropped before the life is lowered, so a hit of 0.9 counts as 0 and leaves
    // the bar at full width.
    enemy->doState(HitNormal, 0.9f, 0, 0);
    EXPECT_EQ(enemy->getLife(), 100);
    EXPECT_EQ(bar->getTextureRect(), full);

    // 25.7 counts as 25, which leaves 75 of 100 and three quarters of the bar. The unchanged
    // origin keeps the left edge in place.
    enemy->doState(HitBlast, 25.7f, 0, 0);
    EXPECT_EQ(enemy->getLife(), 75);
    EXPECT_TRUE(enemy->getLifeBoard()->isVisible());
    const engine::Rect shrunk = bar->getTextureRect();
    EXPECT_FLOAT_EQ(shrunk.size.width, full.size.width * 0.75f);
    EXPECT_EQ(shrunk.origin, full.origin);
    EXPECT_EQ(shrunk.size.height, full.size.height);

    // States 3 and 7 do nothing at all.
    enemy->doState(static_cast<EnemyHitState>(3), 10, 0, 0);
    enemy->doState(static_cast<EnemyHitState>(7), 10, 0, 0);
    EXPECT_EQ(enemy->getLife(), 75);
}

TEST_F(EnemyTest, DeathPaysTheRewardOnceAndLaterHitsAreIgnored)
{
    // The field pays the gold and shows the pop-up of each kill it hears of.
    struct Case {
        int reward;
        std::size_t kills;
    };
    const Case cases[] = {{10, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        field->kills.clear();
        TD_Enemy* enemy = spawn(6, 3, record(20, 2, c.reward));
        ASSERT_NE(enemy, nullptr);
        // 19 of 20 leaves one point of life, so the next hit of 1 shows that death comes at
        // exactly zero.
        enemy->doState(HitNormal, 19, 0, 0);
        EXPECT_FALSE(enemy->isRemove());
        enemy->doState(HitNormal, 1, 0, 0);
        EXPECT_TRUE(enemy->isRemove());
        // An enemy worth nothing dies like the other but is not reported as a kill.
        ASSERT_EQ(field->kills.size(), c.kills);
        if (c.kills) {
            EXPECT_EQ(field->kills[0].reward, c.reward);
        }
        enemy->doState(HitNormal, 50, 0, 0);
        // On a dead enemy the poison neither takes hold nor pushes the life below zero.
        enemy->doState(HitPoison, 50, 10, 5);
        EXPECT_EQ(enemy->getLife(), 0);
        EXPECT_EQ(enemy->getEffect(HitPoison), nullptr);
        EXPECT_EQ(field->kills.size(), c.kills) << "paid once";
    }
}

TEST_F(EnemyTest, AStandingEnemyIsAimedAtWhereItStands)
{
    TD_Enemy* enemy = spawn(5, 5, record(100, 2, 10));
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->isBlockCollid());
    EXPECT_EQ(enemy->getReferencePos(), centre(5, 5));
    enemy->doLogic(kFrame);
    // A walking enemy's board hangs 40 points above the aiming point, whereas an obstacle's hangs
    // right on it.
    EXPECT_EQ(enemy->getLifeBoard()->getPosition(), centre(5, 5) + engine::Vec2(0, 40));
}

}  // namespace
}  // namespace glacis::test
