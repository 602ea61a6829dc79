/*
 * Hands out spent projectiles again by picture and makes a new one when no spare fits. A taken
 * spare leaves the list before it is reset, so the pool keeps no hold on what it has handed out.
 */
#include "turrets/TD_BulletPool.h"

#include <utility>

#include "engine/core/Director.h"

engine::RefPtr<TD_Bullet> TD_BulletPool::take(const char* picture)
{
    const unsigned long long frame = engine::Director::instance().getFrameCount();
    for (std::size_t i = 0; i < spares.size(); ++i) {
        Spare& spare = spares[i];
        // Held elsewhere, given back this frame or of another picture: not this one.
        if (spare.bullet->referenceCount() != 1 || spare.returnedInFrame == frame ||
            spare.bullet->getPicture() != picture) {
            continue;
        }
        engine::RefPtr<TD_Bullet> bullet = std::move(spare.bullet);
        // The last spare fills the gap, so nothing is shifted; the order of spares carries no
        // meaning.
        spares[i] = std::move(spares.back());
        spares.pop_back();
        bullet->resetForReuse();
        return bullet;
    }
    return engine::RefPtr<TD_Bullet>(TD_Bullet::create(picture));
}

void TD_BulletPool::giveBack(engine::RefPtr<TD_Bullet> bullet)
{
    // One still on a layer is refused, since resetForReuse may only run off any layer.
    if (!bullet || bullet->getParent()) return;
    spares.push_back({std::move(bullet), engine::Director::instance().getFrameCount()});
}
