/*
 * Launches a rocket on a 0.3 second flight to a point fixed at launch, and does no damage until it
 * lands. bulletLogic then looks for arrived rockets, gathers what stands within the splash radius
 * at that moment and hurts it. The target itself is not remembered, so it is spared if it has
 * walked out of the radius.
 */
#include "turrets/TD_HJ.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_SoundManage.h"

namespace {
constexpr float kFlight = 0.3f;
// The rocket leaves from the top of the launcher.
constexpr float kLaunchRise = 10;
}  // namespace

TD_HJ::TD_HJ() : TD_AimedTurret(kKind, {.reset = Rules::kOnNewTarget, .dropsTargetAfterShot = true}) {}

void TD_HJ::deliver(TD_Enemy* enemy)
{
    // The point is taken now: the rocket explodes there whatever the target does meanwhile.
    const engine::Vec2 at = enemy->getReferencePos();
    const engine::Vec2 from = getDisplayPosition() + engine::Vec2(0, kLaunchRise);
    if (TD_Bullet* rocket = addBullet("ui/hj_blt.png", TD_Bullet::kRocket, from)) {
        rocket->setTargetPoint(at, kFlight);
        rocket->setRotation(static_cast<float>(angleTo(at) - 90));
    }
    TD_SoundManage::playSound("iphonehd/sound/hj_fire.ogg", false);
}

void TD_HJ::bulletLogic()
{
    for (std::size_t i = 0; i < bullets.size();) {
        TD_Bullet* rocket = bullets[i].get();
        if (!rocket->isArrived()) {
            rocket->doLogic();
            ++i;
            continue;
        }
        // The radius loses its fraction. The rocket's own position is the centre, so this has to
        // come before removeBullet.
        const auto& victims = collectWithin(rocket->getPosition(), static_cast<int>(atLevel(data.effectValue)));
        TD_SoundManage::playSound("iphonehd/sound/hj_bomb.ogg", false);
        for (const auto& victim : victims) victim->doState(HitNormal, atLevel(data.damage), 0, 0);
        // The index is not advanced, so whatever takes this place is looked at next.
        removeBullet(i);
    }
}
