/*
 * Throws a disc along the angle to the target, then lets bulletLogic carry every disc in flight.
 * Each pass cuts around the disc's present position before moving it, and the disc's own hit list
 * keeps a later pass from cutting the same thing again.
 */
#include "turrets/TD_DJ.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_SoundManage.h"

namespace {
// How far inside the disc's picture its cutting edge lies.
constexpr float kEdgeInset = 15;
}  // namespace

TD_DJ::TD_DJ() : TD_AimedTurret(kKind, {.reset = Rules::kOnAttackEnd, .aims = false}) {}

void TD_DJ::deliver(TD_Enemy* enemy)
{
    const engine::Vec2 from = getDisplayPosition();
    if (TD_Bullet* disc = addBullet("ui/dj_blt.png", TD_Bullet::kDisc, from)) {
        disc->setStartPoint(from);
        disc->setAttackAngle(static_cast<float>(angleTo(enemy->getReferencePos())));
    }
    TD_SoundManage::playSound("iphonehd/sound/dj_fire.ogg", false);
}

void TD_DJ::bulletLogic()
{
    // The index stays put after a removal, because another disc may now stand there.
    for (std::size_t i = 0; i < bullets.size();) {
        TD_Bullet* disc = bullets[i].get();
        if (disc->isArrived()) {
            disc->clearHitList();
            removeBullet(i);
            continue;
        }
        // A picture 40 wide cuts within 25 of the disc's position.
        const int reach = static_cast<int>(disc->getContentSize().width - kEdgeInset);
        for (const auto& victim : collectWithin(disc->getPosition(), reach)) {
            if (disc->hasHit(victim.get())) continue;
            victim->doState(HitDisc, atLevel(data.damage), 0, 0);
            disc->addTargetEnemy(victim.get());
        }
        disc->doLogic();
        ++i;
    }
}
