/*
 * Delivers a shot as sound, particle, turn and damage in one call, with no projectile in between.
 */
#include "turrets/TD_XXP.h"

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"

TD_XXP::TD_XXP(int kind) : TD_AimedTurret(kind, {.reset = Rules::kOnNewTarget}) {}

void TD_XXP::deliver(TD_Enemy* enemy)
{
    TD_SoundManage::playSound("iphonehd/sound/xxp_fire.ogg", false);
    const engine::Vec2 at = enemy->getReferencePos();
    // Without a field only the particle is skipped; the turn and the damage still follow.
    if (field) TD_ParticleManage::showParticle("lizi/dj1.plist", at, field->getFieldLayer());
    setBoneRotation("xg", static_cast<float>(angleTo(at) - 90), false);
    enemy->doState(HitNormal, atLevel(data.damage), 0, 0);
}
