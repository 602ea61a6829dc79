// Hits, life and lasting effects of an enemy.
#include "battlefield/TD_Enemy.h"

#include <algorithm>
#include <cmath>

#include "battlefield/TD_Field.h"
#include "data/TD_ParticleManage.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr const char* kDiscParticle = "lizi/dj5.plist";
constexpr const char* kVanishParticle = "lizi/xiaoshi.plist";
constexpr const char* kHealParticle = "lizi/heal.plist";
constexpr engine::Color3B kFreezeTint{159, 255, 243};
constexpr engine::Color3B kSlowTint{125, 125, 125};
constexpr engine::Color3B kPoisonTint{20, 255, 20};
// A duration in ticks is a float product; this keeps one that is meant to be whole from ending a
// tick late.
constexpr float kTickTolerance = 1e-3f;

}  // namespace

// Freeze, slow and poison share one ending: damage first, then the effect, then the tint. A
// frost-proof enemy takes only the damage of a freeze or slow hit and is neither tinted nor
// slowed. Life is tested once at the end, so a deadly hit of any kind ends in death().
void TD_Enemy::doState(EnemyHitState state, float damage, float value, float duration)
{
    if (removed) return;
    switch (state) {
    case HitNormal:
    case HitBlast: reduceLife(static_cast<int>(damage)); break;
    case HitBeam:
        reduceLife(static_cast<int>(damage));
        if (hitParticle) {
            hitParticle->setPosition(getReferencePos());
            hitParticle->resetSystem();
        }
        break;
    case HitDisc:
        reduceLife(static_cast<int>(damage));
        if (field) TD_ParticleManage::showParticle(kDiscParticle, getReferencePos(), field->getFieldLayer());
        break;
    case HitFreeze:
    case HitSlow:
        if (data.frostProof) {
            reduceLife(static_cast<int>(damage));
            break;
        }
        [[fallthrough]];
    case HitPoison:
        reduceLife(static_cast<int>(damage));
        addEffect(state, value, duration);
        // The newest hit sets the tint and effectState, also when addEffect merely restarted an
        // effect already running.
        setSpriteColor(state == HitFreeze ? kFreezeTint : state == HitSlow ? kSlowTint : kPoisonTint);
        effectState = state;
        break;
    }
    if (data.life <= 0) death();
}

// Leaves the killing to its caller: at 0 or below, the bar is not redrawn, and doState or
// timeEvent calls death().
void TD_Enemy::reduceLife(int n)
{
    data.life -= n;
    if (data.life <= 0) return;
    if (lifeBoard && !lifeBoard->isVisible()) lifeBoard->setVisible(true);
    showLife();
}

void TD_Enemy::showLife()
{
    if (lifeBar && lifeUnit > 0) {
        engine::Rect rect = lifeBar->getTextureRect();
        // lifeUnit is the life behind one unit of bar width: with 50 life left and a lifeUnit of
        // 2, the bar is 25 wide.
        rect.size.width = static_cast<float>(data.life) / lifeUnit;
        lifeBar->setTextureRect(rect);
    }
}

void TD_Enemy::death()
{
    // Whoever calls it again on an enemy already gone, the reward is paid once.
    if (removed) return;
    // Set before the puff and the reward, so a second call made from either would already stop at
    // the check above.
    removed = true;
    const engine::Vec2 position = getDisplay() ? getDisplay()->getPosition() : engine::Vec2();
    if (!field) return;
    TD_ParticleManage::showParticle(kVanishParticle, position, field->getFieldLayer());
    if (data.gold >= 1) field->rewardKill(data.gold, position);
}

void TD_Enemy::timeEvent(float dt)
{
    (void)dt;
    // The increment stands last in the chain, so healTicks counts only for a healing wave enemy
    // not yet removed.
    if (data.healPerSecond > 0 && !mapObj && !removed && ++healTicks % kTicksPerSecond == 0) healNeighbours();
    for (auto& entry : effects) {
        if (!entry) continue;
        NegativeEffects& effect = *entry;
        ++effect.ticks;
        if (effect.state == HitFreeze || effect.state == HitSlow) {
            // Taken from the base speed, not from currentSpeed, so the factor does not compound:
            // speed 4 and value 0.5 give 2 on every tick.
            currentSpeed = data.speed * effect.value;
        } else if (effect.state == HitPoison) {
            if (effect.ticks % kTicksPerSecond == 0) reduceLife(static_cast<int>(effect.value));
            if (data.life < 1 && !removed) death();
        }
        // Its last tick still acts. At or past the end, so that a duration of no whole number of
        // ticks ends too.
        const int lasted = effect.ticks - effect.restartedAt;
        if (static_cast<float>(lasted) + kTickTolerance >= effect.duration * kTicksPerSecond) {
            // This destroys what `effect` refers to, so nothing after it may read it. If a freeze
            // or slow is still running, it sets its own speed again on its next tick, after
            // resumeState has restored the full one.
            entry.reset();
            resumeState();
        }
    }
}

void TD_Enemy::addEffect(EnemyHitState state, float value, float duration)
{
    std::optional<NegativeEffects>& running = effects[static_cast<std::size_t>(state)];
    if (running) {
        // The new value and duration are dropped. At 30 ticks a second, a 2-second effect hit
        // again at tick 40 ends at tick 100, and poison still bites at 60 and 90.
        running->restartedAt = running->ticks;
        return;
    }
    running = NegativeEffects{state, 0, duration, value};
}

void TD_Enemy::resumeState()
{
    setSpriteColor(engine::Color3B::white());
    currentSpeed = data.speed;
    effectState = HitNormal;
}

const TD_Enemy::NegativeEffects* TD_Enemy::getEffect(EnemyHitState state) const
{
    const std::optional<NegativeEffects>& found = effects[static_cast<std::size_t>(state)];
    // Points into the enemy's own slot, so it must not be kept past the end of the effect.
    return found ? &*found : nullptr;
}

void TD_Enemy::heal(int n)
{
    // A removed enemy cannot be brought back by a heal.
    if (removed || n <= 0 || data.life >= fullLife) return;
    data.life = std::min(fullLife, data.life + n);
    showLife();
}

void TD_Enemy::healNeighbours()
{
    if (!field || !getDisplay()) return;
    const engine::Vec2 here = getDisplay()->getPosition();
    const float reach = static_cast<float>(data.healReach);
    bool healed = false;
    for (const auto& other : field->getEnemyList()) {
        if (other.get() == this || other->isMapObj() || other->isRemove() || !other->getDisplay()) continue;
        const engine::Vec2 there = other->getDisplay()->getPosition();
        // Enemies with full life are skipped, so the heal particle shows only when somebody gained
        // life.
        if (std::hypot(there.x - here.x, there.y - here.y) > reach || other->getLife() >= other->fullLife) continue;
        other->heal(data.healPerSecond);
        healed = true;
    }
    if (healed) TD_ParticleManage::showParticle(kHealParticle, here, field->getFieldLayer());
}
