/*
 * Fires by sending a dart on a 0.05 second flight to the target's present position, turning the
 * "xg" bone the same way and applying HitPoison in the same call, so a dart that cannot be made
 * costs only the picture.
 */
#include "turrets/TD_DC.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_SoundManage.h"

namespace {
constexpr float kFlight = 0.05f;
}  // namespace

TD_DC::TD_DC() : TD_AimedTurret(kKind, {.reset = Rules::kOnNewTarget, .dropsTargetAfterShot = true}) {}

void TD_DC::deliver(TD_Enemy* enemy)
{
    TD_SoundManage::playSound("iphonehd/sound/dc_fire.ogg", false);
    const engine::Vec2 at = enemy->getReferencePos();
    // Dart and bone share this rotation: an aim of 90 gives 0, an aim of 0 gives -90.
    const float rotation = static_cast<float>(angleTo(at) - 90);
    if (TD_Bullet* dart = addBullet("ui/dc_blt.png", TD_Bullet::kDart, getDisplayPosition())) {
        dart->setTargetPoint(at, kFlight);
        dart->setRotation(rotation);
    }
    setBoneRotation("xg", rotation, false);
    enemy->doState(HitPoison, atLevel(data.damage), atLevel(data.effectValue), atLevel(data.effectTime));
}
