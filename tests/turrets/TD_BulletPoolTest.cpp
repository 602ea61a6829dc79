// Spent projectiles kept for later shots: a reused one starts clean, comes back only when nothing
// else holds it, and shots whose target dies or whose stage is reset leave nothing behind.
#include "engine/core/Director.h"
#include "turrets/AimedStageFixture.h"
#include "turrets/TD_AimedTestSupport.h"
#include "turrets/TD_Bullet.h"
#include "turrets/TD_BulletPool.h"
#include "turrets/TD_HJ.h"
#include "turrets/TD_JS.h"

namespace {

using glacis::test::AimedFixture;
using glacis::test::AimedStageFixture;

std::size_t runningActions(engine::Node* node)
{
    return engine::Director::instance().getActionManager().numberOfRunningActionsInTarget(node);
}

class BulletPoolTest : public AimedFixture {
protected:
    // Takes a projectile and puts it on the field's layer, as a turret does.
    TD_Bullet* launch(const char* picture)
    {
        engine::RefPtr<TD_Bullet> bullet = pool.take(picture);
        if (!bullet) return nullptr;
        field->getFieldLayer()->addChild(bullet.get());
        return bullet.get();
    }
    void land(TD_Bullet* bullet)
    {
        engine::RefPtr<TD_Bullet> kept(bullet);
        bullet->removeFromParent(true);
        pool.giveBack(kept);
    }

    TD_BulletPool pool;
};

TEST_F(BulletPoolTest, AReusedProjectileStartsCleanOfItsLastShot)
{
    TD_Enemy* cut = spawn(kRoadRow, 3);
    ASSERT_NE(cut, nullptr);
    TD_Bullet* used = launch("ui/dj_blt.png");
    ASSERT_NE(used, nullptr);
    // Everything a shot may leave on it: a flight half flown, a disc's turn and distance, a hit,
    // and the sprite turned, stretched and hung from its top edge.
    used->setType(TD_Bullet::kRocket);
    used->setPosition({120, 90});
    used->setTargetPoint({300, 200}, 0.5f);
    advance(10);
    used->setType(TD_Bullet::kDisc);
    used->setStartPoint({50, 60});
    used->setAttackAngle(45);
    used->doLogic();
    used->addTargetEnemy(cut);
    used->setAnchorPoint({0.5f, 1.0f});
    used->setScaleY(3);
    used->setOpacity(40);
    used->setVisible(false);
    land(used);
    advance();

    TD_Bullet* reused = launch("ui/dj_blt.png");
    ASSERT_EQ(reused, used) << "the spare is taken again";
    EXPECT_EQ(pool.getSpareCount(), 0u);
    EXPECT_FALSE(reused->isArrived());
    EXPECT_EQ(reused->getType(), TD_Bullet::kArrow);
    EXPECT_EQ(reused->getSpin(), 0);
    EXPECT_EQ(reused->getTravelled(), 1);
    EXPECT_EQ(reused->getAttackAngle(), 0);
    EXPECT_EQ(reused->getTargetPoint(), engine::Vec2());
    EXPECT_FALSE(reused->hasHit(cut));
    EXPECT_EQ(reused->getPosition(), engine::Vec2());
    EXPECT_EQ(reused->getRotation(), 0);
    EXPECT_EQ(reused->getScaleX(), 1);
    EXPECT_EQ(reused->getScaleY(), 1);
    EXPECT_EQ(reused->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(reused->getOpacity(), 255);
    EXPECT_TRUE(reused->isVisible());
    EXPECT_EQ(runningActions(reused), 0u);
    // Nothing of the last flight moves it or makes it arrive later.
    advance(60);
    EXPECT_EQ(reused->getPosition(), engine::Vec2());
    EXPECT_FALSE(reused->isArrived());

    // Its new flight is its own: the time and the place of this shot.
    reused->setTargetPoint({40, 30}, 0.1f);
    advance(5);
    EXPECT_FALSE(reused->isArrived());
    advance();
    EXPECT_TRUE(reused->isArrived());
    EXPECT_EQ(reused->getPosition(), engine::Vec2(40, 30));
    land(reused);
}

TEST_F(BulletPoolTest, AGivenBackProjectileReturnsInALaterFrameOnlyWhenNothingElseHoldsIt)
{
    TD_Bullet* first = launch("ui/bullet.png");
    ASSERT_NE(first, nullptr);
    land(first);
    TD_Bullet* sameFrame = launch("ui/bullet.png");
    EXPECT_NE(sameFrame, first) << "not within the frame it was given back in";
    land(sameFrame);
    advance();

    // A holder that kept it (a stale list, a callback) keeps it out of the next shots.
    engine::RefPtr<TD_Bullet> stale(first);
    TD_Bullet* whileHeld = launch("ui/bullet.png");
    EXPECT_EQ(whileHeld, sameFrame);
    TD_Bullet* another = launch("ui/bullet.png");
    EXPECT_NE(another, first);
    EXPECT_NE(another, sameFrame);
    EXPECT_NE(launch("ui/dc_blt.png"), first) << "nor is it taken for another picture";
    stale.reset();
    EXPECT_EQ(launch("ui/bullet.png"), first);
}

TEST_F(BulletPoolTest, AShotReusesTheRocketWhoseTargetDiedInFlightAndHoldsNothingOfThatTarget)
{
    setNumbers(TD_HJ::kKind, 10, 200, 0.2f, 40);
    auto* turret = build(TD_HJ::kKind, kRoadRow - 2, 3);
    ASSERT_NE(turret, nullptr);
    engine::RefPtr<TD_Enemy> dying(spawn(kRoadRow, 3));
    ASSERT_NE(dying, nullptr);
    for (int frame = 0; frame < 60 && turret->getBullets().empty(); ++frame) advance();
    ASSERT_EQ(turret->getBullets().size(), 1u);
    const TD_Bullet* rocket = turret->getBullets().front().get();
    ASSERT_FALSE(rocket->isArrived());
    dying->death();
    for (int frame = 0; frame < 60 && !turret->getBullets().empty(); ++frame) advance();
    ASSERT_TRUE(turret->getBullets().empty()) << "the rocket arrived and exploded";
    const int lifeAtDeath = dying->getLife();

    TD_Enemy* next = spawn(kRoadRow, 3);
    ASSERT_NE(next, nullptr);
    const int life = next->getLife();
    for (int frame = 0; frame < 60 && turret->getBullets().empty(); ++frame) advance();
    ASSERT_EQ(turret->getBullets().size(), 1u);
    EXPECT_EQ(turret->getBullets().front().get(), rocket) << "the next shot flies the spent rocket";
    EXPECT_GT(framesUntilHit(next, 60), 0) << "and it explodes on the new target";
    EXPECT_LT(next->getLife(), life);
    EXPECT_EQ(dying->getLife(), lifeAtDeath);
    EXPECT_EQ(dying->referenceCount(), 1u) << "no turret or projectile holds the dead target";
}

// A stage reset is the game layer's: its turrets and their shots on the game's own stage.
using BulletPoolStageTest = AimedStageFixture;

TEST_F(BulletPoolStageTest, AStageResetWithShotsInFlightLeavesNoProjectileFlyingAndTheStagePlaysOn)
{
    setNumbers(TD_JS::kKind, 1, 200, 0.5f, 0.5f, 1.0f);
    setNumbers(TD_HJ::kKind, 1, 200, 0.5f, 40);
    auto* archer = build(TD_JS::kKind, kRoadRow - 2, 3);
    auto* launcher = build(TD_HJ::kKind, kRoadRow - 2, 4);
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(spawn(kRoadRow, 3), nullptr);
    for (int frame = 0; frame < 60 && (archer->getBullets().empty() || launcher->getBullets().empty()); ++frame) {
        advance();
    }
    ASSERT_FALSE(archer->getBullets().empty());
    ASSERT_FALSE(launcher->getBullets().empty());
    std::vector<engine::RefPtr<TD_Bullet>> inFlight{archer->getBullets().front(), launcher->getBullets().front()};
    for (const auto& bullet : inFlight) ASSERT_FALSE(bullet->isArrived());

    game->resetStage();
    ASSERT_NO_FATAL_FAILURE(startPlayWithoutWaves());
    advance(30);
    for (const auto& bullet : inFlight) {
        EXPECT_EQ(bullet->getParent(), nullptr);
        EXPECT_EQ(runningActions(bullet.get()), 0u);
        EXPECT_FALSE(bullet->isArrived()) << "no arrival after the reset";
        EXPECT_EQ(bullet->referenceCount(), 1u) << "nothing but this test holds it";
    }

    auto* again = build(TD_JS::kKind, kRoadRow - 2, 3);
    ASSERT_NE(again, nullptr);
    TD_Enemy* enemy = spawn(kRoadRow, 3);
    ASSERT_NE(enemy, nullptr);
    EXPECT_GT(framesUntilHit(enemy, 60), 0);
    ASSERT_EQ(again->getBullets().size(), 1u);
    for (const auto& bullet : inFlight) EXPECT_NE(again->getBullets().front(), bullet);
}

}  // namespace
