/*
 * Adds an idle mist to the area turret: it is made once on the game layer, restarted or stopped
 * through showIdle, and taken down in clearData. Without a mist the turret works the same, as each
 * use checks for it.
 */
#include "turrets/TD_Ice.h"

#include "battlefield/TD_Field.h"
#include "data/TD_ParticleManage.h"

TD_Ice::TD_Ice() : TD_AreaTurret(kKind, HitFreeze, "lizi/bt_gj.plist", "iphonehd/sound/ice_fire.ogg") {}

void TD_Ice::setTurretData(TurretData* record)
{
    createParticle();
    TD_AreaTurret::setTurretData(record);
}

void TD_Ice::createParticle()
{
    if (idleParticle) return;
    // The position is read once, so the turret must already stand on its tile.
    engine::ParticleSystem* mist = TD_ParticleManage::createParticle("lizi/bt_dj.plist", getDisplayPosition(),
                                                                     field ? field->getFieldLayer() : nullptr);
    if (!mist) return;
    mist->resetSystem();
    idleParticle = engine::RefPtr<engine::ParticleSystem>(mist);
}

void TD_Ice::showIdle(bool on)
{
    if (!idleParticle) return;
    if (on) {
        idleParticle->resetSystem();
    } else {
        // The mist stays on the layer, ready for the next resetSystem.
        idleParticle->stopSystem();
    }
}

void TD_Ice::clearData()
{
    TD_AreaTurret::clearData();
    if (!idleParticle) return;
    idleParticle->stopSystem();
    idleParticle->removeFromParent(true);
    idleParticle.reset();
}
