/*
 * Keeps the records and sprites of the carrots and finds the nearest free one by comparing
 * positions in world space. init() must succeed first, since the other methods use the sprites
 * unchecked. beginStep() stores the transforms that getNearDiamond() and carrotInWorld() then use
 * until the step ends; outside a step they are worked out on demand.
 */
#include "battlefield/TD_Diamond.h"

#include "battlefield/TD_Enemy.h"
#include "data/TD_Util.h"

namespace {
const char* const kCarrotPicture = "ui/diamond.png";
}

TD_Diamond* TD_Diamond::create()
{
    return engine::createAutoreleased<TD_Diamond>();
}

// Defined here, where TD_Enemy is a complete type, because both need to be able to release the
// carrots' carriers.
TD_Diamond::TD_Diamond() = default;
TD_Diamond::~TD_Diamond() = default;

bool TD_Diamond::init()
{
    if (!engine::Layer::init()) return false;
    for (int i = 0; i < kCount; ++i) {
        Carrot& carrot = carrots[i];
        carrot.carried = false;
        carrot.touched = false;
        carrot.atHome = true;
        carrot.index = i;
        carrot.carrier.reset();
        carrot.sprite = engine::RefPtr<engine::Sprite>(engine::Sprite::create(kCarrotPicture));
        // An empty sprite stands in for a missing picture, so the record still has a position and
        // can be used.
        if (!carrot.sprite) carrot.sprite = engine::RefPtr<engine::Sprite>(engine::Sprite::create());
        carrot.sprite->setAnchorPoint({0.5f, 0.5f});
        carrot.sprite->setName("carrot" + std::to_string(i));
        addChild(carrot.sprite.get());
    }
    return true;
}

void TD_Diamond::setDiamondPos(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                               const engine::Vec2& p4)
{
    const engine::Vec2* positions[kCount] = {&p1, &p2, &p3, &p4};
    for (int i = 0; i < kCount; ++i) carrots[i].sprite->setPosition(*positions[i]);
}

void TD_Diamond::resetState()
{
    // Positions are left alone; setDiamondPos() is what puts the sprites back on their cells.
    for (Carrot& carrot : carrots) {
        carrot.carried = false;
        carrot.touched = false;
        carrot.atHome = true;
        carrot.carrier.reset();
        carrot.sprite->setVisible(true);
    }
}

void TD_Diamond::removeLockEnemy(TD_Enemy* enemy)
{
    for (Carrot& carrot : carrots) {
        // Just the reference goes: `carried` and `touched` keep their values.
        if (carrot.carrier.get() == enemy) carrot.carrier.reset();
    }
}

Carrot* TD_Diamond::getDiamond(int index)
{
    if (index < 0 || index >= kCount) return nullptr;
    return &carrots[index];
}

Carrot* TD_Diamond::getNearDiamond(const engine::Vec2& point)
{
    // The point comes in the game layer's space, the carrots live in this layer's.
    engine::Vec2 from = stepping ? stepParentToWorld.apply(point)
                       : getParent() ? getParent()->convertToWorldSpace(point)
                                     : point;
    const engine::AffineTransform world = toWorld();
    Carrot* nearest = nullptr;
    int nearestDistance = 0;
    for (Carrot& carrot : carrots) {
        if (carrot.carried) continue;
        engine::Vec2 at = world.apply(carrot.sprite->getPosition());
        // Coordinates lose their fraction before measuring, so 10.9 counts as 10.
        int distance = TD_Util::GetDistance(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(from.x),
                                            static_cast<int>(from.y));
        // A candidate distance of 0 counts as unset, so a carrot under the enemy's feet gives way
        // to any later free one.
        if (nearestDistance == 0 || distance < nearestDistance) {
            nearest = &carrot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

engine::Vec2 TD_Diamond::carrotInWorld(const Carrot& carrot) const
{
    return toWorld().apply(carrot.sprite->getPosition());
}

void TD_Diamond::beginStep()
{
    // Held transforms do not follow later moves of the layer or its parent, so this has to run
    // again for a new step.
    stepToWorld = nodeToWorldTransform();
    // Without a parent the identity leaves the point unchanged, matching what getNearDiamond()
    // does outside a step.
    stepParentToWorld = getParent() ? getParent()->nodeToWorldTransform() : engine::AffineTransform::identity();
    stepping = true;
}
