/*
 * Shoots an arrow on a 0.3 second flight and applies HitSlow to the target in the same call,
 * whether or not an arrow could be made.
 */
#include "turrets/TD_JS.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_SoundManage.h"

namespace {
constexpr float kFlight = 0.3f;
}  // namespace

TD_JS::TD_JS() : TD_AimedTurret(kKind, {.firesAtOnce = true, .reset = Rules::kNever, .dropsTargetAfterShot = true}) {}

void TD_JS::deliver(TD_Enemy* enemy)
{
    if (TD_Bullet* arrow = addBullet("ui/bullet.png", TD_Bullet::kArrow, getDisplayPosition())) {
        // The arrow keeps to the position read here and does not follow a moving target.
        arrow->setTargetPoint(enemy->getReferencePos(), kFlight);
    }
    TD_SoundManage::playSound("iphonehd/sound/js_fire.ogg", false);
    enemy->doState(HitSlow, atLevel(data.damage), atLevel(data.effectValue), atLevel(data.effectTime));
}
