/*
 * Carries the steps the turret kinds share: standing on a tile, taking the record, switching
 * between attack and idle movements, and showing the level-up tip. The field must be set first,
 * since the tip, the placing and the timer registration are all skipped without it. takeTurretData
 * and clearTurret form a pair: what the first registers as a timer the second removes.
 */
#include "turrets/TD_Turret.h"

#include <algorithm>
#include <cstring>

#include "armature/ArmatureAnimation.h"
#include "battlefield/TD_Field.h"
#include "battlefield/TD_GameMap.h"
#include "battlefield/TD_Time.h"
#include "data/TD_Animation.h"

namespace {
const char* const kTipPicture = "ui/level_up_tip.png";
constexpr float kTipBobSeconds = 0.6f;
constexpr float kTipBobHeight = 10.0f;
const char* const kAttackMovement = "gongji";
const char* const kIdleMovement = "daiji";
}  // namespace

// The tip hangs on the game layer, so it would stay on screen if the turret went without removing
// it.
TD_Turret::~TD_Turret()
{
    removeLevelUpTip();
}

// Made to be called repeatedly: the first call that wants a tip creates it, later ones leave it
// alone, and the first that does not want it takes it down.
void TD_Turret::showLevelUpTip(const engine::Vec2& position)
{
    if (!tipWanted) {
        removeLevelUpTip();
        return;
    }
    if (!levelUpTip) {
        engine::Sprite* tip = field ? engine::Sprite::create(kTipPicture) : nullptr;
        if (!tip) return;
        tip->setPosition(position.x, position.y + tip->getContentSize().height);
        field->getFieldLayer()->addChild(tip);
        levelUpTip = engine::RefPtr<engine::Sprite>(tip);
        tipStarting = true;
    }
    // The flag lets the endless bobbing start once per tip; starting it on each call would pile up
    // movements.
    if (tipStarting) {
        TD_Animation::moveBy<TD_Turret>(levelUpTip.get(), nullptr, kTipBobSeconds, {0, kTipBobHeight}, nullptr, nullptr,
                                        true, true);
        tipStarting = false;
    }
}

void TD_Turret::removeLevelUpTip()
{
    if (!levelUpTip) return;
    levelUpTip->stopAllActions();
    levelUpTip->removeFromParent(true);
    levelUpTip.reset();
    tipStarting = false;
}

void TD_Turret::standOnTile(int row, int col)
{
    tileRow = row;
    tileCol = col;
    const TD_GameMap* map = field ? field->getFieldMap() : nullptr;
    engine::Node* figure = getDisplay();
    if (!map || !figure) return;
    // Half a tile right and half a tile down from the map's corner: x 100 with a tile width of 60
    // gives 130. Halves are whole numbers, so an odd size loses half a pixel.
    figure->setPosition(static_cast<float>(map->getObjX(col) + map->getTileW() / 2),
                        static_cast<float>(map->getObjY(row) - map->getTileH() / 2));
}

void TD_Turret::takeTurretData(TurretData* record, TD_Time* timer)
{
    data = record;
    if (field) field->addTimeObj(timer);
}

void TD_Turret::clearTurret(TD_Time* timer)
{
    removeLevelUpTip();
    if (ArmatureAnimation* animation = getAnimation()) animation->stop();
    if (field) field->removeTimeObj(timer);
}

void TD_Turret::playAttack()
{
    ArmatureAnimation* animation = getAnimation();
    if (!animation) return;
    // Stopping first makes the movement begin again even when it is already playing.
    animation->stop();
    animation->playTo(kAttackMovement, -1, -1, true, 0);
}

bool TD_Turret::returnToIdle(const char* eventType, const char* movementName)
{
    // The null checks come first because strcmp must not be given a null pointer.
    if (!eventType || !movementName || std::strcmp(eventType, "loopComplete") != 0 ||
        std::strcmp(movementName, kAttackMovement) != 0) {
        return false;
    }
    if (ArmatureAnimation* animation = getAnimation()) {
        animation->stop();
        animation->playTo(kIdleMovement, -1, -1, true, 0);
    }
    return true;
}

engine::Vec2 TD_Turret::getDisplayPosition() const
{
    engine::Node* figure = getDisplay();
    // A turret without a figure counts as standing at the origin.
    return figure ? figure->getPosition() : engine::Vec2();
}

int TD_Turret::ticksFor(float seconds) const
{
    // The fraction is cut off, not rounded, and 0 seconds still gives 1 tick.
    return std::max(1, static_cast<int>(seconds * TD_Time::kTicksPerSecond));
}
