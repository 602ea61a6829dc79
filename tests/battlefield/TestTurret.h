#pragma once
// A turret for tests only, reduced to what the game layer asks of every kind: it stands on its
// tile, keeps its target and lets go of it once removed, shoots it every logic step with
// `damage`, and shows the level-up tip from its display step.
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_Time.h"
#include "data/TD_ResManage.h"
#include "engine/base/RefPtr.h"
#include "shell/TD_Main.h"
#include "turrets/TD_Turret.h"

namespace glacis::test {

class TestTurret : public TD_Turret, public TD_Time {
public:
    static constexpr int kKind = 101;

    // Makes createPT build this class for kind 101 in the running game.
    static bool registerKind()
    {
        return getResManage() && getResManage()->registerTurretClass(kKind, &TD_ResManage::makeFigure<TestTurret>);
    }

    TestTurret() : TD_Turret(kKind) {}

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
    void doUpdate(float) override { showLevelUpTip(getDisplay()->getPosition()); }
    void clearData() override
    {
        removeLevelUpTip();
        getGameMain()->removeTimeObj(this);
        target.reset();
        cleared = true;
    }

    engine::RefPtr<TD_Enemy> target;
    float damage = 0;
    int range = 2000;
    bool cleared = false;
};

}  // namespace glacis::test
