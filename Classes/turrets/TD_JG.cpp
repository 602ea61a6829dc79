#include "turrets/TD_JG.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battlefield/TD_Enemy.h"
#include "data/TD_SoundManage.h"
#include "data/TD_Util.h"

namespace {
constexpr float kDegreesToRadians = 0.01745f;

// The beam is measured every half picture width along its length; anything whose centre is
// within one picture width of a measuring point counts as touching it.
float sampleStep(const TD_Bullet& beam)
{
    return std::max(1.0f, beam.getContentSize().width / 2);
}
int touchRadius(const TD_Bullet& beam)
{
    return std::max(1, static_cast<int>(beam.getContentSize().width));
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
    const float length = beam->getContentSize().height * beam->getScaleY();
    const float radians = static_cast<float>(aimAngle) * kDegreesToRadians;
    const engine::Vec2 along(std::cos(radians), -std::sin(radians));
    const float step = sampleStep(*beam);
    const int radius = touchRadius(*beam);
    touched.clear();
    for (float s = 0; s <= length + step / 2; s += step) {
        const engine::Vec2 point = beam->getPosition() + along * std::min(s, length);
        for (const auto& thing : collectWithin(point, radius)) {
            if (std::find(touched.begin(), touched.end(), thing) == touched.end()) touched.push_back(thing);
        }
    }
    const float damage = atLevel(data.damage);
    for (const auto& thing : touched) thing->doState(HitBeam, damage, 0, 0);
}
