#pragma once
// A turret's spent projectiles, kept for its next shots, so that a steady stream of shots makes
// no new sprites, flights or bookkeeping. A projectile given back waits at least until the next
// frame, and comes back only when nothing but the pool holds it: whoever still kept one (a list,
// a callback, a test) never finds it flying again as another shot. It comes back clean
// (TD_Bullet::resetForReuse): nothing of its last shot is left.
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "turrets/TD_Bullet.h"

class TD_BulletPool {
public:
    // A clean projectile of the picture: a spare one when there is one free, else a new one;
    // null when the picture cannot be loaded.
    engine::RefPtr<TD_Bullet> take(const char* picture);
    // Keeps the projectile, already off its layer, for a later take.
    void giveBack(engine::RefPtr<TD_Bullet> bullet);
    std::size_t getSpareCount() const { return spares.size(); }

private:
    struct Spare {
        engine::RefPtr<TD_Bullet> bullet;
        unsigned long long returnedInFrame;
    };
    std::vector<Spare> spares;
};
