/*
 * Holds one target and plays a flickering beam on it. doLogic finds and drops targets, while
 * timeEvent counts ticks and calls doFire once per period; the two meet only in the held target
 * and its counters. setAttackEnemy zeroes both counters, so changing target costs the charge
 * already built up. Damage does not depend on the beam sprite, which may be missing.
 */
#include "turrets/TD_DT.h"

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_Field.h"
#include "data/TD_SoundManage.h"
#include "data/TD_Util.h"
#include "engine/render/TextureCache.h"

namespace {
const char* const kBeamPictures[] = {"ui/sd1.png", "ui/sd2.png", "ui/sd3.png"};
const char* const kBeamSound = "iphonehd/sound/dt_fire.ogg";
// The beam leaves the coil's tip, not the tile's centre.
constexpr float kBeamOffsetX = -10.0f;
constexpr float kBeamOffsetY = 20.0f;
constexpr int kBeamFrames = 6;

int distanceBetween(engine::Vec2 a, engine::Vec2 b)
{
    return TD_Util::GetDistance(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                                static_cast<int>(b.y));
}
}  // namespace

void TD_DT::setTurretData(TurretData* record)
{
    // The object is registered through its TD_Time part, which is how timeEvent gets called.
    takeTurretData(record, this);
    engine::Sprite* picture = field ? engine::Sprite::create(kBeamPictures[0]) : nullptr;
    if (!picture) return;
    // Anchored at the middle of its left edge, so the beam turns and lengthens about its starting
    // point.
    picture->setAnchorPoint({0, 0.5f});
    picture->setVisible(false);
    picture->setName("beam");
    field->getFieldLayer()->addChild(picture);
    beam = engine::RefPtr<engine::Sprite>(picture);
    for (std::size_t i = 0; i < beamTextures.size(); ++i) {
        beamTextures[i] = engine::TextureCache::instance().addImage(kBeamPictures[i]);
    }
}

void TD_DT::setAttackEnemy(TD_Enemy* enemy)
{
    // A live target is kept and the call ignored; a removed one is let go inside holdsTarget,
    // which makes room for the new one.
    if (holdsTarget()) return;
    fireCounter = 0;
    hitCounter = 0;
    target = engine::RefPtr<TD_Enemy>(enemy);
}

void TD_DT::doUpdate(float)
{
    showLevelUpTip(getDisplayPosition());
}

bool TD_DT::holdsTarget()
{
    // The reference keeps a removed enemy's object valid until this check releases it.
    if (target && target->isRemove()) target.reset();
    return static_cast<bool>(target);
}

void TD_DT::doLogic(float)
{
    if (!holdsTarget()) {
        if (field) {
            if (TD_Enemy* found = field->getEnemy(getDisplayPosition(), atLevel(data.range))) setAttackEnemy(found);
        }
    }
    // Still empty after the search above, so nothing is in range and the beam goes dark.
    if (!target) {
        if (beam) beam->setVisible(false);
        return;
    }
    if (!target->isTargetable()) {
        target.reset();
        return;
    }
    engine::Node* targetFigure = target->getDisplay();
    // Distance is taken between the two figures in whole pixels. Map objects are exempt, and a
    // target without a figure is not measured.
    if (!target->isMapObj() && targetFigure &&
        distanceBetween(targetFigure->getPosition(), getDisplayPosition()) > atLevel(data.range)) {
        target.reset();
    }
}

void TD_DT::timeEvent(float)
{
    if (!holdsTarget()) return;
    // The record's value is a tick count already, not seconds.
    int period = static_cast<int>(atLevel(data.interval));
    // The fraction is dropped, so 12.7 becomes 12. Anything below 1 is raised to 1, because the
    // remainder by zero below would be undefined.
    if (period < 1) period = 1;
    ++fireCounter;
    // The counter restarts after each shot: with a period of 3, every third tick with a target
    // fires.
    if (fireCounter % period == 0) {
        doFire();
        fireCounter = 0;
    }
}

void TD_DT::doFire()
{
    playAttack();
    if (!holdsTarget()) return;
    engine::Vec2 from = getDisplayPosition();
    engine::Vec2 to = target->getReferencePos();
    int angle = static_cast<int>(TD_Util::GetAngle(static_cast<int>(from.x), static_cast<int>(from.y),
                                                   static_cast<int>(to.x), static_cast<int>(to.y)));
    int distance = distanceBetween(from, to);

    int steps = hitCounter;
    // Uses the count before this step, so the sound plays on steps 0, 10, 20 and so on of one
    // target.
    if (steps % kSoundEvery == 0) beamSound = TD_SoundManage::playSound(kBeamSound, false);
    hitCounter = steps + 1;
    // With an effect value of 5, steps 1 to 5 only show the beam and step 6 is the first to hurt.
    if (static_cast<float>(hitCounter) > atLevel(data.effectValue)) {
        target->doState(HitBeam, atLevel(data.damage), 0, 0);
        // The hit tints the target; the beam's own light stands for it.
        if (!target->isRemove()) target->setSpriteColor({255, 255, 255});
    }

    if (!beam) return;
    // Over six steps the beam is hidden, sd2, hidden, sd3, hidden, sd1, and then the count starts
    // again at 0.
    beamFrame = beamFrame + 1;
    // Which picture this step shows; none on the steps between.
    int shown = -1;
    if (beamFrame == 2) shown = 1;
    if (beamFrame == 4) shown = 2;
    if (beamFrame == kBeamFrames) {
        shown = 0;
        beamFrame = 0;
    }
    beam->setVisible(shown >= 0);
    if (shown >= 0) beam->setTexture(beamTextures[static_cast<std::size_t>(shown)].get());
    engine::Rect rect = beam->getTextureRect();
    // Only the width changes: a target 120 pixels away gives a strip 120 wide at the picture's own
    // height.
    rect.size.width = static_cast<float>(distance);
    beam->setTextureRect(rect);
    beam->setPosition(from.x + kBeamOffsetX, from.y + kBeamOffsetY);
    beam->setRotation(static_cast<float>(angle));
}

void TD_DT::animationHandler(const char* eventType, const char* movementName, const char*)
{
    returnToIdle(eventType, movementName);
}

void TD_DT::clearData()
{
    clearTurret(this);
    target.reset();
    if (beam) {
        // The beam is a child of the game layer and not of the turret, so it has to be taken off
        // there before the reference is dropped.
        beam->removeFromParent(true);
        beam.reset();
    }
}
