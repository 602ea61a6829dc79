/*
 * Plays the shot and its particle, turns a bone to the enemy and applies plain damage at once.
 */
#include "turrets/TD_XXP.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"

TD_XXP::TD_XXP(int kind) : TD_AimedTurret(kind, {.reset = Rules::kOnNewTarget}) {}

void TD_XXP::deliver(TD_Enemy* enemy)
{
    TD_SoundManage::playSound("iphonehd/sound/xxp_fire.ogg", false);
    const engine::Vec2 at = enemy->getReferencePos();
    TD_ParticleManage::showParticle("lizi/dj1.plist", at);
    // The quarter turn is taken off, so an angle of 90 leaves the bone at 0.
    setBoneRotation("xg", static_cast<float>(angleTo(at) - 90), false);
    enemy->doState(HitNormal, atLevel(data.damage), 0, 0);
}
