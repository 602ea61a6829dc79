// An enemy that dies is swept by the enemy step before the turret step runs in the same frame:
// whoever still aims at it must find it removed, never freed.
#include <gtest/gtest.h>

#include "battlefield/Carrot.h"
#include "battlefield/StagePlayFixture.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_ResManage.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_Time.h"
#include "turrets/TD_Turret.h"

namespace {

using glacis::test::StagePlayFixture;

constexpr int kLimit = 60 * 60;
constexpr int kKind = 101;

// A turret reduced to what the lifetime rule is about: it keeps its target, lets go of it once
// removed, and shoots it every logic step.
class AimingTurret : public TD_Turret, public TD_Time {
public:
    AimingTurret() : TD_Turret(kKind) {}

    void setTurretData(TurretData* record) override
    {
        data = record;
        getGameMain()->addTimeObj(this);
    }
    void setTilePos(int row, int col) override
    {
        tileRow = row;
        tileCol = col;
        getDisplay()->setPosition(getGameMap()->getTileCenter(row, col));
    }
    void setAttackEnemy(TD_Enemy* enemy) override
    {
        if (!target) target = engine::RefPtr<TD_Enemy>(enemy);
    }
    void setLevel(int value) override { level = value; }
    void doLogic(float) override
    {
        if (target && target->isRemove()) target.reset();
        if (!target) {
            if (TD_Enemy* enemy = getGameMain()->getEnemy(getDisplay()->getPosition(), range)) setAttackEnemy(enemy);
        }
        if (target) target->doState(HitNormal, damage, 0, 0);
    }
    void clearData() override
    {
        getGameMain()->removeTimeObj(this);
        target.reset();
    }

    engine::RefPtr<TD_Enemy> target;
    float damage = 0;
    int range = 2000;
};

class LifetimeTest : public StagePlayFixture {
protected:
    void SetUp() override
    {
        StagePlayFixture::SetUp();
        useFixtureStages();
        launch();
        ASSERT_TRUE(getResManage()->registerTurretClass(kKind, &TD_ResManage::makeFigure<AimingTurret>));
    }

    // A free turret next to the goal, built through the game layer's own command.
    AimingTurret* buildTurret()
    {
        game()->buildTurret(kKind, 3, 8, false);
        if (game()->getTurretList().empty()) return nullptr;
        return dynamic_cast<AimingTurret*>(game()->getTurretList().back().get());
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
    AimingTurret* turret = buildTurret();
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
    AimingTurret* turret = buildTurret();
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
