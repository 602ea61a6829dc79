// The projectile on its own: the disc's flight and spin, the moved projectiles' arrival.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/ParticleSystem.h"
#include "support/SmallField.h"
#include "turrets/TD_Bullet.h"

namespace {

// Flies single projectiles on a small field. launch() keeps the projectile in the bullet member
// and puts it on the field's layer, and TearDown takes it off again before the base fixture's own
// teardown. Discs are moved by calling doLogic() step by step; arrows, darts and rockets get a
// target point and a flight time and move as frames advance. A beam goes through both steps and
// frames and must stay put.
class BulletTest : public glacis::test::SmallFieldFixture {
protected:
    TD_Bullet* launch(const char* picture, TD_Bullet::bType type, engine::Vec2 at)
    {
        bullet = engine::RefPtr<TD_Bullet>(TD_Bullet::create(picture));
        if (!bullet) return nullptr;
        bullet->setType(type);
        bullet->setPosition(at);
        field->getFieldLayer()->addChild(bullet.get());
        return bullet.get();
    }
    void TearDown() override
    {
        if (bullet) bullet->removeFromParent(true);
        bullet.reset();
        SmallFieldFixture::TearDown();
    }
    // Puffs the field's layer shows at the point.
    int puffsAt(engine::Vec2 point) const
    {
        int count = 0;
        for (engine::Node* child : field->getFieldLayer()->getChildren()) {
            // Exact comparison works because a projectile ends its flight on the very target
            // point.
            if (dynamic_cast<engine::ParticleSystem*>(child) && child->getPosition() == point) ++count;
        }
        return count;
    }

    engine::RefPtr<TD_Bullet> bullet;
};

TEST_F(BulletTest, ADiscThrownStraightUpKeepsItsColumnAndArrivesOnlyPastTheTopEdge)
{
    const float height = engine::Director::instance().getVisibleSize().height;
    // Its first step takes it 7 pixels from the start (it starts one out): onto the edge.
    const engine::Vec2 start(400, height - 7);
    TD_Bullet* disc = launch("ui/dj_blt.png", TD_Bullet::kDisc, start);
    ASSERT_NE(disc, nullptr);
    disc->setStartPoint(start);
    disc->setAttackAngle(270);
    bool sawTheEdge = false;
    float lastY = start.y - 1;
    // The distance starts at 1 and grows by 6 a step: the first step covers 7 and lands on the
    // edge, the second covers 13 and ends 6 pixels above it, where the disc arrives.
    for (int step = 0; step < 10 && !disc->isArrived(); ++step) {
        disc->doLogic();
        const engine::Vec2 at = disc->getPosition();
        EXPECT_LE(std::abs(at.x - start.x), 1.0f);
        EXPECT_GT(at.y, lastY);
        lastY = at.y;
        // On the edge is still on the screen.
        if (at.y == height) sawTheEdge = true;
        EXPECT_EQ(disc->isArrived(), at.y > height);
    }
    EXPECT_TRUE(sawTheEdge);
    EXPECT_TRUE(disc->isArrived());
    EXPECT_GT(disc->getPosition().y, height);
}

TEST_F(BulletTest, ADiscTurnsFifteenDegreesAStepAndStartsOverPastAFullTurn)
{
    TD_Bullet* disc = launch("ui/dj_blt.png", TD_Bullet::kDisc, {400, 240});
    ASSERT_NE(disc, nullptr);
    disc->setStartPoint({400, 240});
    disc->setAttackAngle(360);
    // Step 24 still shows the full 360; the next step gives 0, not 15.
    for (int step = 1; step <= 24; ++step) {
        disc->doLogic();
        ASSERT_EQ(disc->getRotation(), 15.0f * static_cast<float>(step));
    }
    disc->doLogic();
    EXPECT_EQ(disc->getRotation(), 0.0f);
    // 25 steps of 6 added to the 1 it starts with make 151.
    EXPECT_EQ(disc->getTravelled(), 1 + 25 * 6);
}

TEST_F(BulletTest, AMovedProjectileArrivesAfterItsFlightTimeAndPuffsWhereItIs)
{
    struct Case {
        TD_Bullet::bType type;
        const char* picture;
        bool puffs;
    };
    const Case cases[] = {
        {TD_Bullet::kArrow, "ui/bullet.png", true},
        {TD_Bullet::kDart, "ui/dc_blt.png", true},
        {TD_Bullet::kRocket, "ui/hj_blt.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TD_Bullet* flying = launch(c.picture, c.type, {100, 100});
        ASSERT_NE(flying, nullptr);
        const engine::Vec2 point(250, 180);
        flying->setTargetPoint(point, 0.3f);
        // 0.3 seconds are 18 frames, so after 17 it must still be in flight, with no puff.
        advance(17);
        EXPECT_FALSE(flying->isArrived());
        EXPECT_EQ(puffsAt(point), 0);
        advance();
        EXPECT_TRUE(flying->isArrived()) << "after 18 frames of 1/60 s";
        EXPECT_EQ(flying->getPosition(), point);
        EXPECT_EQ(puffsAt(point), c.puffs ? 1 : 0);
        // Gives the puff two seconds to die away, since the next case counts puffs at the same
        // point.
        advance(120);
        // The next launch() only replaces the member, so the spent projectile is taken off the
        // layer here.
        bullet->removeFromParent(true);
    }
}

TEST_F(BulletTest, ABeamStaysWhereItWasPlacedAndNeverArrives)
{
    TD_Bullet* beam = launch("ui/jg_blt.png", TD_Bullet::kBeam, {300, 200});
    ASSERT_NE(beam, nullptr);
    for (int step = 0; step < 100; ++step) beam->doLogic();
    advance(60);
    EXPECT_FALSE(beam->isArrived());
    EXPECT_EQ(beam->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(beam->getRotation(), 0.0f);
}

}  // namespace
