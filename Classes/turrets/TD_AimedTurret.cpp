#include "turrets/TD_AimedTurret.h"

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "data/TD_Util.h"

TD_AimedTurret::~TD_AimedTurret()
{
    // The game layer's timer list holds a plain pointer to this turret; a turret that never
    // reached the sweep must not stay in it.
    if (field) field->removeTimeObj(this);
}

void TD_AimedTurret::setTurretData(TurretData* record)
{
    takeTurretData(record, this);
}

void TD_AimedTurret::setAttackEnemy(TD_Enemy* enemy)
{
    // A turret keeps the target it has: a new one is refused until the old one is dropped. Null is
    // refused too, so doLogic can pass on a search that found nothing.
    if (!enemy || getAttackEnemy()) return;
    target = engine::RefPtr<TD_Enemy>(enemy);
    if (rules.reset == Rules::kOnNewTarget) fireCounter = 0;
}

void TD_AimedTurret::doUpdate(float dt)
{
    (void)dt;
    showLevelUpTip(getDisplayPosition());
}

void TD_AimedTurret::doLogic(float dt)
{
    (void)dt;
    if (!getAttackEnemy()) {
        if (field) setAttackEnemy(field->getEnemy(getDisplayPosition(), atLevel(data.range)));
    }
    if (target) keepOrDropTarget();
    bulletLogic();
}

void TD_AimedTurret::keepOrDropTarget()
{
    if (!target->isTargetable()) {
        target.reset();
        return;
    }
    if (turnsHead()) updateAngle(target.get());
    // Map objects stay targets at whatever distance; the range test below is for other enemies.
    if (!rules.dropsForDistance || target->isMapObj()) return;
    engine::Node* display = target->getDisplay();
    if (!display) return;
    const engine::Vec2 at = display->getPosition();
    const engine::Vec2 self = getDisplayPosition();
    const int distance = TD_Util::GetDistance(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(self.x),
                                              static_cast<int>(self.y));
    // Exactly at range still counts as inside: with range 150, distance 150 keeps the target and
    // 151 drops it.
    if (distance > atLevel(data.range)) target.reset();
}

void TD_AimedTurret::doFire()
{
    // timeEvent restarts its count even when this returns early, so a head still turning costs the
    // turret a whole period.
    if (rules.aims && !headArrived()) return;
    playAttack();
    if (rules.aims) resetBone("pt");
    TD_Enemy* enemy = getAttackEnemy();
    if (!enemy) return;
    deliver(enemy);
    if (rules.dropsTargetAfterShot) target.reset();
}

void TD_AimedTurret::timeEvent(float dt)
{
    (void)dt;
    // A sold turret waits for the sweep without firing again.
    if (removed || !timerRuns()) return;
    const int period = getFirePeriod();
    if (rules.firesAtOnce) {
        // With period 30, count 0 fires and becomes 1; the next 29 ticks raise it to 30, and the
        // tick after that fires again, 30 ticks after the first shot.
        if (fireCounter % period != 0) {
            ++fireCounter;
            return;
        }
        doFire();
        fireCounter = 1;
        return;
    }
    ++fireCounter;
    // Counting comes before the test here: from 0 with period 30, the thirtieth tick fires.
    if (fireCounter % period == 0) {
        doFire();
        fireCounter = 0;
    }
}

void TD_AimedTurret::animationHandler(const char* eventType, const char* movementName, const char* frameEventName)
{
    (void)frameEventName;
    if (returnToIdle(eventType, movementName) && rules.reset == Rules::kOnAttackEnd) fireCounter = 0;
}

void TD_AimedTurret::clearData()
{
    clearTurret(this);
    while (!bullets.empty()) removeBullet(bullets.size() - 1);
    target.reset();
}

TD_Enemy* TD_AimedTurret::getAttackEnemy()
{
    if (target && target->isRemove()) target.reset();
    return target.get();
}

int TD_AimedTurret::getFirePeriod() const
{
    return ticksFor(atLevel(data.interval));
}

void TD_AimedTurret::bulletLogic()
{
    for (std::size_t i = 0; i < bullets.size();) {
        if (bullets[i]->isArrived()) {
            // The index stays put after a removal, because the next projectile has moved into this
            // slot.
            removeBullet(i);
        } else {
            ++i;
        }
    }
}

void TD_AimedTurret::updateAngle(TD_Enemy* enemy)
{
    aimAngle = angleTo(enemy->getReferencePos());
    // The figure's rest pose corresponds to 90 degrees, so an aim of 90 gives rotation 0 and an
    // aim of 0 gives -90.
    const float rotation = static_cast<float>(aimAngle - 90);
    setBoneRotation("pt", rotation, true);
    setBoneRotation("ty", rotation, true);
}

bool TD_AimedTurret::headArrived() const
{
    // A figure without a head has nothing to turn; it must not wait for it for ever.
    return !getBone("pt") || getBoneRotationEnd("pt");
}

int TD_AimedTurret::angleTo(engine::Vec2 point) const
{
    const engine::Vec2 self = getDisplayPosition();
    return static_cast<int>(TD_Util::GetAngle(static_cast<int>(self.x), static_cast<int>(self.y),
                                              static_cast<int>(point.x), static_cast<int>(point.y)));
}

TD_Bullet* TD_AimedTurret::addBullet(const char* picture, TD_Bullet::bType type, engine::Vec2 position)
{
    if (!field) return nullptr;
    engine::RefPtr<TD_Bullet> bullet = bulletPool.take(picture);
    if (!bullet) return nullptr;
    bullet->setType(type);
    bullet->setPosition(position);
    field->getFieldLayer()->addChild(bullet.get());
    bullets.push_back(std::move(bullet));
    return bullets.back().get();
}

void TD_AimedTurret::removeBullet(std::size_t index)
{
    engine::RefPtr<TD_Bullet> bullet = bullets[index];
    bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(index));
    // With cleanup: a flight still running ends here, before the projectile waits in the pool.
    bullet->removeFromParent(true);
    bulletPool.giveBack(std::move(bullet));
}

const std::vector<engine::RefPtr<TD_Enemy>>& TD_AimedTurret::collectWithin(engine::Vec2 point, int radius)
{
    // The query leaves the list untouched when there are no enemies at all.
    nearby.clear();
    if (!field) return nearby;
    // Room for the whole field once, rather than growing with each crowd that gathers.
    nearby.reserve(field->getEnemyList().size());
    field->setEnemyWithin(point, radius, nearby, true, true);
    return nearby;
}
