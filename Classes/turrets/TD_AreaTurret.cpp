#include "turrets/TD_AreaTurret.h"

#include "battlefield/TD_Field.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"

void TD_AreaTurret::setTurretData(TurretData* record)
{
    takeTurretData(record, this);
}

void TD_AreaTurret::doUpdate(float)
{
    showLevelUpTip(getDisplayPosition());
}

void TD_AreaTurret::timeEvent(float)
{
    ++fireCounter;
    // The count restarts even if doFire found nobody: with a period of 60 ticks, an empty trigger
    // is followed by another try 60 ticks later.
    if (fireCounter % ticksFor(atLevel(data.interval)) == 0) {
        doFire();
        fireCounter = 0;
    }
}

void TD_AreaTurret::doFire()
{
    if (!field) return;
    // A query over an empty field leaves the list as it was; a trigger always starts afresh.
    victims.clear();
    victims.reserve(field->getEnemyList().size());
    field->setEnemyWithin(getDisplayPosition(), atLevel(data.range), victims, true, false);
    if (victims.empty()) return;
    playAttack();
    if (triggerSound) TD_SoundManage::playSound(triggerSound, false);
}

void TD_AreaTurret::animationHandler(const char* eventType, const char* movementName, const char*)
{
    if (!returnToIdle(eventType, movementName)) return;
    showIdle(false);
    TD_ParticleManage::showParticle(strikeParticle, getDisplayPosition(), field->getFieldLayer());
    strikePending = 1;
}

void TD_AreaTurret::doLogic(float)
{
    if (strikePending == 1) {
        // By index over the list itself: a hit may kill, but only the sweep erases from the field.
        for (std::size_t i = 0; i < victims.size(); ++i) {
            TD_Enemy* victim = victims[i].get();
            if (victim && !victim->isRemove()) {
                victim->doState(hitState, atLevel(data.damage), atLevel(data.effectValue), atLevel(data.effectTime));
            }
        }
        victims.clear();
    }
    // An empty list ends the strike too, so the idle look comes back even when no victim was left
    // to hit.
    if (victims.empty() && strikePending != 0) {
        showIdle(true);
        strikePending = 0;
    }
}

void TD_AreaTurret::clearData()
{
    clearTurret(this);
    victims.clear();
}
