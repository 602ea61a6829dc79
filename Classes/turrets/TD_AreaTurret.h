#pragma once
// What the two blast kinds share. Their timer runs all the time; when it fires, they collect
// everything alive in range, but only if something targetable is among it, and play their attack.
// The hit lands on the first logic step after the attack movement ends, on exactly what was
// collected, wherever it is by then: what came into range meanwhile is spared.
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Time.h"
#include "engine/base/RefPtr.h"
#include "turrets/TD_Turret.h"

class TD_AreaTurret : public TD_Turret, public TD_Time {
public:
    void setTurretData(TurretData* record) override;
    void setTilePos(int row, int col) override { standOnTile(row, col); }
    // They choose no target.
    void setAttackEnemy(TD_Enemy* enemy) override { (void)enemy; }
    void setLevel(int value) override { level = value; }
    void doUpdate(float dt) override;
    // Delivers a pending strike to the collected victims.
    void doLogic(float dt) override;
    // The trigger: collects the victims; with none, nothing happens at all.
    void doFire() override;
    // The end of the attack movement shows the strike and makes it pending.
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override;
    void clearData() override;
    void timeEvent(float dt) override;

    // Victims are waiting for a strike.
    bool inEnemy() const { return !victims.empty(); }
    const std::vector<engine::RefPtr<TD_Enemy>>& getVictims() const { return victims; }
    bool isStrikePending() const { return strikePending != 0; }

protected:
    // `fireSound` may be null.
    TD_AreaTurret(int kind, EnemyHitState hit, const char* strikeEffect, const char* fireSound)
        : TD_Turret(kind), hitState(hit), strikeParticle(strikeEffect), triggerSound(fireSound)
    {
    }
    // Called with false when the strike shows and with true once it is delivered; the kind's
    // idle look goes and comes back with it.
    virtual void showIdle(bool on) { (void)on; }

private:
    EnemyHitState hitState;
    const char* strikeParticle;
    const char* triggerSound;
    int fireCounter = 0;
    std::vector<engine::RefPtr<TD_Enemy>> victims;
};
