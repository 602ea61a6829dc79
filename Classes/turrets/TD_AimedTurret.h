#pragma once
// The shared part of the seven turret kinds that attack one target at a time: the frame-tick
// fire timer, target acquisition and loss, turning the head ("pt" and "ty") toward the target,
// the attack movement and the projectile list. A kind fixes its rules in its constructor and
// says what its shot does (deliver); the kinds with moving projectiles also say what happens to
// them each step (bulletLogic).
//
// Lifetimes: the target is retained and let go as soon as it is removed, before anything reads
// it; projectiles are the turret's, taken off the game layer by its sweep or by clearData and
// kept in its pool for later shots.
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Time.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "turrets/TD_Bullet.h"
#include "turrets/TD_BulletPool.h"
#include "turrets/TD_Turret.h"

class TD_AimedTurret : public TD_Turret, public TD_Time {
public:
    ~TD_AimedTurret() override;

    void setTurretData(TurretData* record) override;
    void setTilePos(int row, int col) override { standOnTile(row, col); }
    void setAttackEnemy(TD_Enemy* enemy) override;
    void setLevel(int value) override { level = value; }
    void doUpdate(float dt) override;
    // Drops a lost target, acquires one when it has none, turns toward it, then bulletLogic.
    void doLogic(float dt) override;
    // The head must have arrived (kinds that aim); plays the attack, then deliver at the target.
    void doFire() override;
    // One tick of the fire timer; only while the turret has a live target.
    void timeEvent(float dt) override;
    // The end of an attack loop returns the figure to idle.
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override;
    void clearData() override;

    // The target, or null; a removed target is let go here first.
    TD_Enemy* getAttackEnemy();
    int getFireCounter() const { return fireCounter; }
    // Ticks between shots at this level: interval × 60, at least one.
    int getFirePeriod() const;
    const std::vector<engine::RefPtr<TD_Bullet>>& getBullets() const { return bullets; }

protected:
    struct Rules {
        // Fires on the first tick that has a target, then every period; otherwise the first
        // shot comes one full period after the counter started.
        bool firesAtOnce = false;
        // When the fire counter restarts from zero.
        enum Reset { kNever, kOnNewTarget, kOnAttackEnd } reset = kNever;
        // Turns "pt" and "ty" toward the target and fires only once "pt" has arrived.
        bool aims = true;
        bool dropsTargetAfterShot = false;
        bool dropsForDistance = true;
    };
    TD_AimedTurret(int kind, Rules kindRules) : TD_Turret(kind), rules(kindRules) {}

    // The kind's shot at a live target, after the attack movement has started.
    virtual void deliver(TD_Enemy* target) = 0;
    // Once per logic step, also without a target: by default disposes of arrived projectiles.
    virtual void bulletLogic();
    // Whether the fire timer counts this tick.
    virtual bool timerRuns() { return getAttackEnemy() != nullptr; }
    // Whether the head follows the target this step.
    virtual bool turnsHead() const { return rules.aims; }

    // Turns the head toward the target's reference position and remembers the angle.
    void updateAngle(TD_Enemy* target);
    // Truncated direction from the turret's display to `point`.
    int angleTo(engine::Vec2 point) const;
    // A projectile of the picture and type at `position` on the game layer, in the list: a spent
    // one of the pool when one is free.
    TD_Bullet* addBullet(const char* picture, TD_Bullet::bType type, engine::Vec2 position);
    // Takes the projectile off the game layer and out of the list, keeping the others' order, and
    // gives it back to the pool.
    void removeBullet(std::size_t index);
    // Everything alive within `radius` of `point`, selected or not; valid until the next call.
    const std::vector<engine::RefPtr<TD_Enemy>>& collectWithin(engine::Vec2 point, int radius);
    // True once "pt" has reached its aim since the last shot.
    bool headArrived() const;

    Rules rules;
    engine::RefPtr<TD_Enemy> target;
    int fireCounter = 0;
    // The last angle updateAngle turned toward (unrotated, degrees).
    int aimAngle = 0;
    std::vector<engine::RefPtr<TD_Bullet>> bullets;

private:
    TD_BulletPool bulletPool;
    // Reused by collectWithin, so a steady stream of shots allocates nothing.
    std::vector<engine::RefPtr<TD_Enemy>> nearby;

    // Target loss before aiming (dead, deselected) and after it (distance).
    void keepOrDropTarget();
};
