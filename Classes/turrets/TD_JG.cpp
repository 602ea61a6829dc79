#include "turrets/TD_JG.h"

#include <algorithm>
#include <cmath>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapObj.h"
#include "data/TD_SoundManage.h"

namespace {
constexpr float kDegreesToRadians = 0.01745f;

// The drawn beam: a strip of the picture's width from `from` along `along` for `length`.
struct Band {
    engine::Vec2 from;
    engine::Vec2 along;
    float length;
    float halfWidth;

    bool covers(engine::Vec2 point) const
    {
        const engine::Vec2 offset = point - from;
        const float ahead = offset.x * along.x + offset.y * along.y;
        const float aside = offset.x * along.y - offset.y * along.x;
        return ahead >= 0 && ahead <= length && std::abs(aside) <= halfWidth;
    }
};

// Measured where the turrets' range queries measure it: a large obstacle at each tile it
// covers, anything else at its reference position.
bool touches(const Band& band, const TD_Enemy& thing)
{
    const ObjButton* button = thing.getObstacleButton();
    const MapObj* obj = button ? button->obj : nullptr;
    const TD_GameMap* map = thing.getField() ? thing.getField()->getFieldMap() : nullptr;
    if (!thing.isBlockCollid() || !obj || !map) return band.covers(thing.getReferencePos());
    return std::any_of(obj->tiles.begin(), obj->tiles.end(), [&](engine::Vec2 tile) {
        return band.covers(map->getTileCenter(static_cast<int>(tile.y), static_cast<int>(tile.x)));
    });
}
}  // namespace

TD_JG::TD_JG() : TD_AimedTurret(kKind, {.reset = Rules::kNever, .dropsForDistance = false}) {}

void TD_JG::doFire()
{
    if (fired) {
        burn();
        return;
    }
    TD_AimedTurret::doFire();
}

void TD_JG::animationHandler(const char* eventType, const char* movementName, const char* frameEventName)
{
    (void)eventType, (void)movementName, (void)frameEventName;
}

TD_Bullet* TD_JG::getBeam() const
{
    return fired && !bullets.empty() ? bullets.front().get() : nullptr;
}

void TD_JG::deliver(TD_Enemy* enemy)
{
    // The beam goes where the head points, which is at the target.
    (void)enemy;
    lightBeam();
    burn();
}

bool TD_JG::timerRuns()
{
    // Once lit, the beam burns on its own period whether or not anything is targeted.
    return fired || getAttackEnemy() != nullptr;
}

void TD_JG::lightBeam()
{
    fired = true;
    TD_Bullet* beam = addBullet("ui/jg_blt.png", TD_Bullet::kBeam, getDisplayPosition());
    TD_SoundManage::playSound("iphonehd/sound/js_fire.ogg", false);
    if (!beam) return;
    // From the head outwards, as far as the turret sees: the picture hangs from its top edge,
    // so turned by the aim less a quarter it points along the aim.
    beam->setAnchorPoint({0.5f, 1.0f});
    beam->setRotation(static_cast<float>(aimAngle - 90));
    const float length = beam->getContentSize().height;
    if (length > 0) beam->setScaleY(static_cast<float>(atLevel(data.range)) / length);
}

void TD_JG::burn()
{
    TD_Bullet* beam = getBeam();
    if (!beam) return;
    const float radians = static_cast<float>(aimAngle) * kDegreesToRadians;
    const Band band{beam->getPosition(), engine::Vec2(std::cos(radians), -std::sin(radians)),
                    beam->getContentSize().height * beam->getScaleY(),
                    beam->getContentSize().width * beam->getScaleX() / 2};
    // Whatever the band may touch lies within reach of its middle; the band then decides.
    const engine::Vec2 middle = band.from + band.along * (band.length / 2);
    const int reach = static_cast<int>(std::ceil(std::hypot(band.length / 2, band.halfWidth))) + 1;
    const float damage = atLevel(data.damage);
    for (const auto& thing : collectWithin(middle, reach)) {
        if (touches(band, *thing)) thing->doState(HitBeam, damage, 0, 0);
    }
}
