/*
 * Flies a projectile across the field in one of two ways and marks its end in the arrived flag.
 * setTargetPoint runs a timed move that ends in reachTarget, which may also show a puff; doLogic
 * instead steps a disc along its angle until it leaves the visible area. A projectile can fly
 * again after resetForReuse, which must come before the new type, start point and angle are set,
 * since it clears them.
 */
#include "turrets/TD_Bullet.h"

#include <algorithm>

#include "battlefield/TD_Enemy.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_Util.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr int kDiscTurn = 15;
constexpr int kDiscStep = 6;

const char* arrivalParticle(TD_Bullet::bType type)
{
    switch (type) {
    case TD_Bullet::kArrow: return "lizi/dj7.plist";
    case TD_Bullet::kDart: return "lizi/dj2.plist";
    case TD_Bullet::kRocket: return "lizi/dj8.plist";
    default: return nullptr;
    }
}
}  // namespace

// Returns null when the picture gives no texture or the sprite fails to initialise. The result is
// autoreleased, so a caller that keeps it must retain it.
TD_Bullet* TD_Bullet::create(const std::string& file)
{
    engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    auto* bullet = new TD_Bullet;
    if (!bullet->initWithTexture(texture, engine::Rect({0, 0}, texture->getContentSize()))) {
        delete bullet;
        return nullptr;
    }
    bullet->picture = file;
    bullet->autorelease();
    return bullet;
}

// The picture and the cached flight action survive the reset; stopAllActions only takes the action
// off the node.
void TD_Bullet::resetForReuse()
{
    stopAllActions();
    targetPoint = {};
    startPoint = {};
    arrived = false;
    type = kArrow;
    spin = 0;
    travelled = 1;
    attackAngle = 0;
    hitList.clear();
    setPosition({0, 0});
    setRotation(0);
    setScale(1);
    setAnchorPoint({0.5f, 0.5f});
    setOpacity(255);
    setColor({255, 255, 255});
    setVisible(true);
}

void TD_Bullet::setTargetPoint(engine::Vec2 point, float seconds)
{
    targetPoint = point;
    if (!flight) {
        flightMove = engine::RefPtr<engine::MoveTo>(engine::MoveTo::create(seconds, point));
        flight = engine::RefPtr<engine::Sequence>(
            engine::Sequence::create(flightMove.get(), engine::CallFunc::create([this] { reachTarget(nullptr); })));
    } else {
        // The same action objects serve each later flight, so the sequence must be off the node
        // before its move gets a new time and end point.
        stopAction(flight.get());
        flightMove->retarget(seconds, point);
    }
    runAction(flight.get());
}

void TD_Bullet::addTargetEnemy(TD_Enemy* enemy)
{
    if (enemy) hitList.emplace_back(enemy);
}

bool TD_Bullet::hasHit(const TD_Enemy* enemy) const
{
    return std::any_of(hitList.begin(), hitList.end(), [enemy](const auto& hit) { return hit.get() == enemy; });
}

void TD_Bullet::reachTarget(engine::Ref* object)
{
    (void)object;
    arrived = true;
    // The puff goes on the field layer the projectile flies on.
    if (const char* particle = arrivalParticle(type); particle && getParent()) {
        TD_ParticleManage::showParticle(particle, getPosition(), getParent());
    }
}

void TD_Bullet::doLogic()
{
    if (type != kDisc) return;
    spin += kDiscTurn;
    // From 0, spin reaches 360 after 24 steps and returns to 0 on the 25th.
    if (spin > 360) spin = 0;
    setRotation(static_cast<float>(spin));
    travelled += kDiscStep;
    const int angle = static_cast<int>(attackAngle);
    // Measured from the start point each time, so cutting to whole numbers does not add up over
    // steps. After a reset the distances run 7, 13, 19.
    const int x = static_cast<int>(TD_Util::GetAngleX(static_cast<int>(startPoint.x), travelled, angle));
    const int y = static_cast<int>(TD_Util::GetAngleY(static_cast<int>(startPoint.y), travelled, angle));
    setPosition(static_cast<float>(x), static_cast<float>(y));
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // A disc exactly on the border is still in flight.
    if (x < 0 || static_cast<float>(x) > visible.width || y < 0 || static_cast<float>(y) > visible.height) {
        arrived = true;
    }
}
