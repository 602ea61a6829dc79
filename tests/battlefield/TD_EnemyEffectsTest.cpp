#include <gtest/gtest.h>

#include "battlefield/EnemyFieldFixture.h"

namespace glacis::test {
namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kFreezeTint{159, 255, 243};
constexpr engine::Color3B kSlowTint{125, 125, 125};
constexpr engine::Color3B kPoisonTint{20, 255, 20};

// Effects are driven by hand, one timeEvent per frame.
class EnemyEffectsTest : public EnemyFieldFixture {
protected:
    // The colour the figure's pictures are tinted with.
    static engine::Color3B tint(const TD_Enemy* enemy)
    {
        // Bones without a picture are passed over and the first picture found speaks for the whole
        // figure.
        for (const Bone* bone : enemy->getBones()) {
            if (const engine::Node* picture = bone->getDisplay()) return picture->getColor();
        }
        return {};
    }

    // Frames until the effect stored under `state` is gone; -1 when it outlives `limit`.
    static int ticksUntilGone(TD_Enemy* enemy, EnemyHitState state, int limit = 600)
    {
        // The effect is looked up after each tick, so one that ends on the very first tick gives
        // 1. The default limit is ten seconds.
        for (int tick = 1; tick <= limit; ++tick) {
            enemy->timeEvent(kFrame);
            if (!enemy->getEffect(state)) return tick;
        }
        return -1;
    }
};

TEST_F(EnemyEffectsTest, LastingEffectsTintSlowAndEndOnTime)
{
    struct Case {
        const char* name;
        EnemyHitState state;
        float value;
        float duration;
        engine::Color3B tint;
        // Base speed 2.
        float speedWhileOn;
        int endTick;
        // Life 100 at the start.
        int lifeAtEnd;
    };
    const Case cases[] = {
        {"freeze", HitFreeze, 0, 1, kFreezeTint, 0, 60, 100},
        {"slow", HitSlow, 0.5f, 2, kSlowTint, 1, 120, 100},
        {"poison bites at each second, its last too", HitPoison, 10, 3, kPoisonTint, 2, 180, 70},
        {"a duration of no whole number of ticks ends on the next tick", HitSlow, 0.5f, 1.01f, kSlowTint, 1, 61, 100},
        {"a short one too", HitFreeze, 0, 0.5083f, kFreezeTint, 0, 31, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TD_Enemy* enemy = spawn(6, 3, record(100, 2, 10));
        ASSERT_NE(enemy, nullptr);
        enemy->doState(c.state, 0, c.value, c.duration);
        EXPECT_EQ(enemy->getEffectState(), c.state);
        EXPECT_EQ(tint(enemy), c.tint);
        enemy->timeEvent(kFrame);
        EXPECT_FLOAT_EQ(enemy->getCurrentSpeed(), c.speedWhileOn);
        EXPECT_EQ(ticksUntilGone(enemy, c.state) + 1, c.endTick);
        EXPECT_EQ(enemy->getLife(), c.lifeAtEnd);
        EXPECT_EQ(tint(enemy), kWhite);
        EXPECT_FLOAT_EQ(enemy->getCurrentSpeed(), 2);
        EXPECT_EQ(enemy->getEffectState(), HitNormal);
    }
}

// A colouring hit restarts the running effect of its own state, whatever coloured the enemy last.
TEST_F(EnemyEffectsTest, ARepeatedHitRestartsItsOwnEffect)
{
    struct Case {
        const char* name;
        EnemyHitState second;
        engine::Color3B tint;
        // Frames from the second hit until the freeze (1 s, 30 frames in) is gone.
        int freezeLeft;
    };
    const Case cases[] = {
        {"freeze on a frozen enemy runs a full second again", HitFreeze, kFreezeTint, 60},
        {"slow on a frozen enemy starts its own and leaves the freeze alone", HitSlow, kSlowTint, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TD_Enemy* enemy = spawn(6, 3, record(100, 2, 10));
        ASSERT_NE(enemy, nullptr);
        enemy->doState(HitFreeze, 0, 0, 1);
        for (int tick = 0; tick < 30; ++tick) enemy->timeEvent(kFrame);
        enemy->doState(c.second, 0, 0.5f, 4);
        ASSERT_NE(enemy->getEffect(HitFreeze), nullptr);
        if (c.second != HitFreeze) {
            ASSERT_NE(enemy->getEffect(c.second), nullptr);
            EXPECT_FLOAT_EQ(enemy->getEffect(c.second)->duration, 4);
        }
        EXPECT_EQ(tint(enemy), c.tint);
        EXPECT_EQ(enemy->getEffectState(), c.second);
        EXPECT_EQ(ticksUntilGone(enemy, HitFreeze), c.freezeLeft);
    }
}

// Hits of one poison dart after another: each restarts the poison's length, none its bite, which
// keeps coming once a second from the first hit however often the enemy is hit again.
TEST_F(EnemyEffectsTest, APoisonHitAgainKeepsBitingEverySecond)
{
    struct Case {
        const char* name;
        // A hit every `every` frames for ten seconds.
        int every;
        // The frame the poison is gone, 3 s after the last hit.
        int goneAt;
        int bites;
    };
    const Case cases[] = {
        {"hit again before each bite", 30, 780, 13},
        {"hit again after each bite", 100, 780, 13},
        {"last hit off the bite's beat", 45, 765, 12},
    };
    constexpr int kHitFrames = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TD_Enemy* enemy = spawn(6, 3, record(1000, 2, 10));
        ASSERT_NE(enemy, nullptr);
        enemy->doState(HitPoison, 0, 10, 3);
        int frame = 0;
        while (frame < kHitFrames) {
            enemy->timeEvent(kFrame);
            ++frame;
            if (frame % c.every == 0) enemy->doState(HitPoison, 0, 10, 3);
        }
        ASSERT_NE(enemy->getEffect(HitPoison), nullptr);
        const int left = ticksUntilGone(enemy, HitPoison);
        ASSERT_NE(left, -1);
        EXPECT_EQ(frame + left, c.goneAt);
        EXPECT_EQ(enemy->getLife(), 1000 - 10 * c.bites);
    }
}

// A slowing hit between two poison hits does not take the second one's restart.
TEST_F(EnemyEffectsTest, APoisonHitAfterASlowRestartsThePoison)
{
    TD_Enemy* enemy = spawn(6, 3, record(1000, 2, 10));
    ASSERT_NE(enemy, nullptr);
    enemy->doState(HitPoison, 0, 10, 3);
    for (int tick = 0; tick < 100; ++tick) enemy->timeEvent(kFrame);
    enemy->doState(HitSlow, 0, 0.5f, 1);
    enemy->doState(HitPoison, 0, 10, 3);
    EXPECT_EQ(ticksUntilGone(enemy, HitPoison), 180);
    EXPECT_EQ(enemy->getLife(), 1000 - 10 * 4) << "bites at 1, 2, 3 and 4 s";
}

TEST_F(EnemyEffectsTest, AfterAnEffectEndsTheNextHitStartsItsOwn)
{
    TD_Enemy* enemy = spawn(6, 3, record(100, 2, 10));
    ASSERT_NE(enemy, nullptr);
    enemy->doState(HitFreeze, 0, 0, 0.5f);
    ASSERT_EQ(ticksUntilGone(enemy, HitFreeze), 30);
    // The freeze ended after 0.5 s, or 30 ticks, so this slow finds nothing to restart. It is
    // stored under its own state, with its own value and length.
    enemy->doState(HitSlow, 0, 0.5f, 1);
    ASSERT_NE(enemy->getEffect(HitSlow), nullptr);
    EXPECT_FLOAT_EQ(enemy->getEffect(HitSlow)->value, 0.5f);
    EXPECT_EQ(ticksUntilGone(enemy, HitSlow), 60);
}

TEST_F(EnemyEffectsTest, PoisonKillsOnceAndPaysOnce)
{
    TD_Enemy* enemy = spawn(6, 3, record(15, 2, 10));
    ASSERT_NE(enemy, nullptr);
    enemy->doState(HitPoison, 0, 10, 5);
    for (int tick = 1; tick <= 59; ++tick) enemy->timeEvent(kFrame);
    EXPECT_EQ(enemy->getLife(), 15);
    enemy->timeEvent(kFrame);
    EXPECT_EQ(enemy->getLife(), 5);
    EXPECT_FALSE(enemy->isRemove());
    for (int tick = 61; tick <= 120; ++tick) enemy->timeEvent(kFrame);
    EXPECT_TRUE(enemy->isRemove());
    ASSERT_EQ(field->kills.size(), 1u);
    EXPECT_EQ(field->kills[0].reward, 10);
    // The poison goes on until the sweep takes the enemy away; it pays nothing more.
    for (int tick = 121; tick <= 300; ++tick) enemy->timeEvent(kFrame);
    EXPECT_EQ(field->kills.size(), 1u);
}

TEST_F(EnemyEffectsTest, HitsCarryTheirDamageWithTheEffect)
{
    TD_Enemy* enemy = spawn(6, 3, record(100, 2, 10));
    ASSERT_NE(enemy, nullptr);
    // The damage loses its fraction: 12.9 takes 12 and leaves 88. The two hits of 8 that follow
    // leave 72.
    enemy->doState(HitSlow, 12.9f, 0.5f, 1);
    EXPECT_EQ(enemy->getLife(), 88);
    enemy->doState(HitBeam, 8, 0, 0);
    enemy->doState(HitDisc, 8, 0, 0);
    EXPECT_EQ(enemy->getLife(), 72);
    // Neither touches the running effect.
    EXPECT_EQ(enemy->getEffectState(), HitSlow);
    ASSERT_NE(enemy->getEffect(HitSlow), nullptr);
    // An enemy may have no beam particle, so its place and activity are checked only where there
    // is one.
    if (engine::ParticleSystem* beam = enemy->getHitParticle()) {
        EXPECT_EQ(beam->getPosition(), enemy->getReferencePos());
        EXPECT_TRUE(beam->isActive());
    }
}

}  // namespace
}  // namespace glacis::test
