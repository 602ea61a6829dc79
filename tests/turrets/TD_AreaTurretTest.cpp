// The blast and freeze turrets on the turret stage, against its Sprouts and its obstacle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "engine/audio/AudioEngine.h"
#include "hud/TD_GameMenu.h"
#include "turrets/TD_AreaTurret.h"
#include "turrets/TD_Ice.h"
#include "turrets/TD_TNT.h"
#include "support/EffectLog.h"
#include "turrets/TurretStageFixture.h"

namespace {

using glacis::test::timesPlayed;
using glacis::test::TurretStageFixture;

// Runs the blast and the freeze on the real stage and compares the life their victims lose with
// the case's damage. Each test of BlastTest runs once per BlastCase, with the turret next to the
// obstacle. The first follows a whole strike: quiet while nothing is targetable, the trigger that
// collects victims, then the hit; the second lets the selected obstacle be the trigger. Waits are
// bounded by this limit, 1800 frames or 30 s at 60 frames a second.
constexpr int kLimit = 30 * 60;

class AreaTurretTest : public TurretStageFixture {
protected:
    void SetUp() override
    {
        TurretStageFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // the stage.
        ASSERT_TRUE(enterStage());
    }
};

// The blast and the freeze from row 5, column 10: the obstacle beside it and the goal cell of
// the road are in reach, nothing else.
struct BlastCase {
    const char* name;
    int kind;
    EnemyHitState hit;
    int damage;
    const char* sound;  // or ""
    // The freeze's speed factor and seconds at level 1.
    float slowedTo;
    float seconds;
};
// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes.
void PrintTo(const BlastCase& blastCase, std::ostream* out)
{
    *out << blastCase.name;
}

class BlastTest : public AreaTurretTest, public ::testing::WithParamInterface<BlastCase> {
protected:
    static constexpr int kRow = 5;
    static constexpr int kCol = 10;
    static TD_Enemy* obstacle() { return map()->getUserData(5, 9)->enemy.get(); }
};

TEST_P(BlastTest, TriggersOnlyWithSomethingTargetableInRangeThenHitsAllThatWasThere)
{
    const BlastCase& blastCase = GetParam();
    auto* turret = dynamic_cast<TD_AreaTurret*>(buildFree(blastCase.kind, kRow, kCol));
    ASSERT_NE(turret, nullptr);
    // A counted reference keeps the rock readable through the long waits, even if the map lets it
    // go.
    engine::RefPtr<TD_Enemy> rock(obstacle());
    const int rockLife = rock->getLife();
    engine::AudioEngine::instance().clearEffectPlayLog();

    // Several periods with only the unselected obstacle in reach: nothing at all.
    advance(5 * 60);
    EXPECT_EQ(rock->getLife(), rockLife);
    EXPECT_FALSE(turret->inEnemy());
    if (*blastCase.sound) {
        EXPECT_EQ(timesPlayed(blastCase.sound), 0) << "no trigger, no sound";
    }

    ASSERT_TRUE(advanceUntil([&] { return turret->inEnemy(); }, kLimit)) << "a Sprout reaches the goal";
    int enemies = 0;
    bool rockCollected = false;
    // Copied between trigger and strike: the lives must be noted before the damage lands, and the
    // references keep victims readable if they are removed meanwhile.
    std::vector<engine::RefPtr<TD_Enemy>> victims = turret->getVictims();
    std::vector<int> lives;
    for (const auto& victim : victims) {
        lives.push_back(victim->getLife());
        enemies += !victim->isMapObj();
        rockCollected = rockCollected || victim.get() == rock.get();
    }
    EXPECT_GE(enemies, 1);
    EXPECT_TRUE(rockCollected) << "the unselected obstacle is hit along";
    if (*blastCase.sound) {
        EXPECT_EQ(timesPlayed(blastCase.sound), 1);
    }

    ASSERT_TRUE(advanceUntil([&] { return !turret->inEnemy(); }, kLimit));
    for (std::size_t i = 0; i < victims.size(); ++i) {
        const TD_Enemy* victim = victims[i].get();
        // A removed victim may have had less life left than the damage, so the exact difference is
        // asked only of those still standing.
        if (victim->isRemove()) continue;
        EXPECT_EQ(lives[i] - victim->getLife(), blastCase.damage);
        // Obstacles take the damage but are not asked about slowing. With a factor of 0.15, a
        // frozen enemy must keep 15 percent of its record's speed.
        if (!victim->isMapObj() && blastCase.hit == HitFreeze) {
            const TD_Enemy::NegativeEffects* freeze = victim->getEffect(HitFreeze);
            ASSERT_NE(freeze, nullptr);
            EXPECT_FLOAT_EQ(freeze->value, blastCase.slowedTo);
            EXPECT_FLOAT_EQ(freeze->duration, blastCase.seconds);
            EXPECT_FLOAT_EQ(victim->getCurrentSpeed(), victim->getData().speed * blastCase.slowedTo);
        }
    }
}

TEST_P(BlastTest, ASelectedObstacleAloneTriggersIt)
{
    const BlastCase& blastCase = GetParam();
    // Selecting the obstacle is what makes it targetable; unselected, it is only hit along with an
    // enemy.
    tap(map()->getUserData(5, 9));
    ASSERT_TRUE(obstacle()->isTargetable());
    auto* turret = dynamic_cast<TD_AreaTurret*>(buildFree(blastCase.kind, kRow, kCol));
    ASSERT_NE(turret, nullptr);
    const int rockLife = obstacle()->getLife();
    // Nothing has to walk into range here, so 240 frames are enough instead of kLimit.
    ASSERT_TRUE(advanceUntil([&] { return obstacle()->getLife() < rockLife; }, 4 * 60));
    EXPECT_EQ(rockLife - obstacle()->getLife(), blastCase.damage);
}

// The empty prefix and the name generator give test names ending in /blast and /freeze. The
// blast's last two numbers are not read, since only a HitFreeze case checks slowing.
INSTANTIATE_TEST_SUITE_P(, BlastTest,
                         ::testing::Values(BlastCase{"blast", TD_TNT::kKind, HitBlast, 30, "", 1, 0},
                                           BlastCase{"freeze", TD_Ice::kKind, HitFreeze, 6, "ice_fire.ogg", 0.15f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
