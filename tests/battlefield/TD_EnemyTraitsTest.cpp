/*
 * Checks two traits an enemy record can carry: resistance to being slowed, and healing of others
 * nearby. The helpers write a trait into a record, spawn puts an enemy with that record on the
 * field, and the tests call timeEvent themselves, so time passes only for the enemy they tick. The
 * last test reads the same fields from the loaded enemy table instead.
 */
#include <gtest/gtest.h>

#include "battlefield/EnemyFieldFixture.h"
#include "data/TD_EnemyXml.h"

namespace glacis::test {
namespace {

// Traits are driven by hand, one timeEvent per frame. The fixture's cells are 68 points wide.
class EnemyTraitsTest : public EnemyFieldFixture {
protected:
    EnemyData* frostProof(int life, float speed)
    {
        EnemyData* data = record(life, speed, 10);
        data->frostProof = true;
        return data;
    }

    EnemyData* healer(int perSecond, int reach)
    {
        EnemyData* data = record(300, 1, 10);
        data->healPerSecond = perSecond;
        data->healReach = reach;
        return data;
    }

    // Ticks this one enemy through whole seconds, kTicksPerSecond calls for each; the others on
    // the field get no time.
    static void seconds(TD_Enemy* enemy, int count)
    {
        for (int tick = 0; tick < count * TD_Enemy::kTicksPerSecond; ++tick) enemy->timeEvent(kFrame);
    }
};

TEST_F(EnemyTraitsTest, FrostAndHoneyHurtAFrostProofRabbitButNeverSlowIt)
{
    struct Case {
        const char* name;
        EnemyHitState state;
        bool frostProof;
        // Base speed 2; a factor of 0.25 for a second.
        float speedWhileOn;
    };
    const Case cases[] = {
        {"frozen, an ordinary rabbit", HitFreeze, false, 0.5f},
        {"frozen, a frost-proof one", HitFreeze, true, 2},
        {"slowed, an ordinary rabbit", HitSlow, false, 0.5f},
        {"slowed, a frost-proof one", HitSlow, true, 2},
        {"poisoned, a frost-proof one", HitPoison, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TD_Enemy* enemy = spawn(6, 3, c.frostProof ? frostProof(100, 2) : record(100, 2, 10));
        ASSERT_NE(enemy, nullptr);
        // The third argument depends on the state: for freezing and slowing it is the speed
        // factor, so 2 becomes 0.5, while poison gets 10 there instead. The hit of 15 is taken at
        // once in every case, 100 down to 85.
        enemy->doState(c.state, 15, c.state == HitPoison ? 10 : 0.25f, 1);
        EXPECT_EQ(enemy->getLife(), 85) << "the hit lands";
        enemy->timeEvent(kFrame);
        EXPECT_FLOAT_EQ(enemy->getCurrentSpeed(), c.speedWhileOn);
        // A frost-proof enemy drops freezing and slowing entirely, so no effect is stored and its
        // state stays HitNormal; poison still lasts on it.
        const bool lasting = !c.frostProof || c.state == HitPoison;
        EXPECT_EQ(enemy->getEffect(c.state) != nullptr, lasting);
        EXPECT_EQ(enemy->getEffectState(), lasting ? c.state : HitNormal);
        enemy->doRemove();
    }
}

TEST_F(EnemyTraitsTest, AHealerMendsEveryOtherRabbitWithinReachEachSecondUpToItsFullLife)
{
    // With a reach of 100, the neighbour one cell away (68 points) is inside and the one three
    // cells away (204) is outside. The fourth stands as close as the neighbour, so only its
    // removal can keep it from being healed.
    TD_Enemy* mender = spawn(6, 1, healer(20, 100));
    TD_Enemy* near = spawn(6, 2, record(100, 1, 10));
    TD_Enemy* far = spawn(6, 4, record(100, 1, 10));
    TD_Enemy* gone = spawn(6, 2, record(100, 1, 10));
    ASSERT_TRUE(mender && near && far && gone);
    // Everyone starts hurt, the healer at 250 of 300, so a missing heal cannot be mistaken for a
    // full life.
    for (TD_Enemy* enemy : {mender, near, far, gone}) enemy->reduceLife(50);
    gone->doRemove();

    mender->timeEvent(kFrame);
    EXPECT_EQ(near->getLife(), 50) << "not before a whole second";
    // Together with the single tick above this is one more than a second's ticks, enough for one
    // heal of 20: 50 becomes 70.
    seconds(mender, 1);
    EXPECT_EQ(near->getLife(), 70);
    EXPECT_EQ(far->getLife(), 50) << "three cells away, out of reach";
    EXPECT_EQ(mender->getLife(), 250) << "it never mends itself";
    EXPECT_EQ(gone->getLife(), 50) << "a removed rabbit is left alone";
    // Two more heals would make 70 into 110; the second is cut at the full life of 100.
    seconds(mender, 2);
    EXPECT_EQ(near->getLife(), 100) << "never past the life it came with";
    EXPECT_EQ(near->getFullLife(), 100);
}

TEST_F(EnemyTraitsTest, TheEnemyTableReadsTraitsFromItsRowsAttributes)
{
    engine::RefPtr<TD_EnemyXml> table(TD_EnemyXml::create());
    table->loadXml();
    // Rows 12 and 13 each carry one trait and row 1 carries none, which shows that an absent
    // attribute leaves the trait off.
    const EnemyData* frostcoat = table->getEnemyData(12);
    const EnemyData* mender = table->getEnemyData(13);
    const EnemyData* sprout = table->getEnemyData(1);
    ASSERT_TRUE(frostcoat && mender && sprout);
    EXPECT_TRUE(frostcoat->frostProof);
    EXPECT_EQ(frostcoat->healPerSecond, 0);
    EXPECT_FALSE(mender->frostProof);
    EXPECT_EQ(mender->healPerSecond, 20);
    EXPECT_EQ(mender->healReach, 100);
    EXPECT_FALSE(sprout->frostProof);
    EXPECT_EQ(sprout->healPerSecond, 0);
    EXPECT_EQ(mender->life, 350) << "the cells keep their meaning";
}

}  // namespace
}  // namespace glacis::test
