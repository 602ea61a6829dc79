// An enemy that dies is swept by the enemy step before the turret step runs in the same frame:
// whoever still aims at it must find it removed, never freed.
#include <gtest/gtest.h>

#include "battlefield/Carrot.h"
#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TestTurret.h"
#include "hud/TD_GameMsg.h"

namespace {

using glacis::test::StagePlayFixture;
using glacis::test::TestTurret;

constexpr int kLimit = 60 * 60;

class LifetimeTest : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages();
        launch();
        ASSERT_TRUE(TestTurret::registerKind());
    }

    // A free turret next to the goal, built through the game layer's own command.
    TestTurret* buildTurret()
    {
        game()->buildTurret(TestTurret::kKind, 3, 8, false);
        if (game()->getTurretList().empty()) return nullptr;
        return dynamic_cast<TestTurret*>(game()->getTurretList().back().get());
    }

    static TD_Enemy* carrier()
    {
        for (TD_Enemy* enemy : waveEnemies()) {
            if (enemy->getCarriedCarrot()) return enemy;
        }
        return nullptr;
    }
};

TEST_F(LifetimeTest, ACarrierKilledAndSweptInOneFrameIsLetGoByTheTurretThatAimsAtIt)
{
    ASSERT_TRUE(enterStage(1, 1));
    TestTurret* turret = buildTurret();
    ASSERT_NE(turret, nullptr) << "a registered turret class is built";
    ASSERT_TRUE(advanceUntil([&] { return carrier() && turret->target.get() == carrier(); }, kLimit));

    // What a projectile in flight would hold.
    engine::RefPtr<TD_Enemy> projectileTarget = turret->target;
    Carrot* carrot = projectileTarget->getCarriedCarrot();
    // This frame's turret step kills it; the next frame's enemy step sweeps it before that
    // frame's turret step runs with the turret still aiming at it.
    turret->damage = 100000;
    advance();
    ASSERT_TRUE(projectileTarget->isRemove());
    EXPECT_EQ(turret->target.get(), projectileTarget.get()) << "killed in the turret step, not yet swept";
    advance();
    EXPECT_EQ(turret->target.get(), nullptr) << "the turret lets go of the swept enemy";
    EXPECT_EQ(projectileTarget->getDisplay()->getParent(), nullptr) << "swept off the field";
    EXPECT_FALSE(carrot->carried) << "its carrot is dropped";
    EXPECT_EQ(carrot->carrier.get(), nullptr);
    EXPECT_EQ(projectileTarget->referenceCount(), 1u) << "the projectile's reference is the last one";
    EXPECT_EQ(game()->getPlayState(), TD_GameMain::kWon) << "the only enemy of the stage is gone";
}

TEST_F(LifetimeTest, ReviveSweepsEveryWaveEnemyWhileTheTurretAimsAtOne)
{
    ASSERT_TRUE(enterStage(2, 1));
    TestTurret* turret = buildTurret();
    ASSERT_NE(turret, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return carrier() && waveEnemies().size() >= 4 && turret->target; }, kLimit));
    std::vector<engine::RefPtr<TD_Enemy>> onField;
    for (TD_Enemy* enemy : waveEnemies()) onField.emplace_back(enemy);
    int enemiesLeft = game()->getEnemiesLeft();

    game()->getGameMsg()->notifyRevive();
    advance();
    EXPECT_TRUE(waveEnemies().empty());
    EXPECT_EQ(turret->target.get(), nullptr);
    EXPECT_EQ(game()->getEnemiesLeft(), enemiesLeft) << "enemies taken off by the revive are not counted";
    for (const auto& enemy : onField) {
        EXPECT_TRUE(enemy->isRemove());
        EXPECT_EQ(enemy->getCarriedCarrot(), nullptr);
        EXPECT_EQ(enemy->referenceCount(), 1u);
    }
}

}  // namespace
