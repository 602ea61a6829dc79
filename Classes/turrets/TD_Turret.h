#pragma once
// Base of the ten turret kinds: an armature figure on the centre of one build tile with its own
// copy of the kind's record, a level (1 to 3) and the bobbing level-up tip. The game layer drives
// it in a fixed order every logic step: removed turrets are swept, then setIsTipLevelUp,
// doLogic, doUpdate; timeEvent comes from the game layer's timer list. Double speed is more steps
// per frame, so nothing here knows of it.
//
// The figure advances by its own per-frame update (it follows the time scale and pauses with
// it), so doUpdate never advances the armature again.
#include "armature/AnimationEventListener.h"
#include "armature/Armature.h"
#include "data/TurretData.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

class TD_Enemy;
class TD_Field;
class TD_Time;

class TD_Turret : public Armature, public AnimationEventListener {
public:
    ~TD_Turret() override;

    // Slot order of the kinds' interface. The base does nothing, except for the tip flag.
    // Copies the record and registers the kind's timer part with the game layer.
    virtual void setTurretData(TurretData* record) { (void)record; }
    // Stores the cell and moves the display to the cell's centre.
    virtual void setTilePos(int row, int col) { (void)row, (void)col; }
    // Takes the enemy as target only when the turret has none.
    virtual void setAttackEnemy(TD_Enemy* enemy) { (void)enemy; }
    virtual void setLevel(int value) { (void)value; }
    // Set every logic step by the game layer; no kind overrides it.
    virtual void setIsTipLevelUp(bool on) { tipWanted = on; }
    // Shows the level-up tip; never advances the figure (see above).
    virtual void doUpdate(float dt) { (void)dt; }
    // Target upkeep, aiming and projectile upkeep.
    virtual void doLogic(float dt) { (void)dt; }
    virtual void doFire() {}
    void animationHandler(const char* eventType, const char* movementName, const char* frameEventName) override
    {
        (void)eventType, (void)movementName, (void)frameEventName;
    }
    // Called by the game layer's sweep before the turret is detached: removes the tip, stops the
    // animation, deregisters the timer part and frees the kind's projectiles.
    virtual void clearData() {}

    // The tip over the turret while tipWanted is set: created once at `position` raised by its
    // own height in the game layer, then bobbing 10 pixels; removed as soon as it is not wanted.
    void showLevelUpTip(const engine::Vec2& position);
    // The field the turret stands on, handed in when it is made and before anything else; it
    // outlives the turret (the game layer lives for the whole run).
    void setField(TD_Field* owner) { field = owner; }
    TD_Field* getField() const { return field; }

    // Removal is a flag; the game layer's turret step disposes of the turret.
    void doRemove() { removed = true; }
    bool isRemove() const { return removed; }
    int getTileRow() const { return tileRow; }
    int getTileCol() const { return tileCol; }
    int getLevel() const { return level; }
    int getKindId() const { return kindId; }
    bool isTipLevelUp() const { return tipWanted; }
    engine::Sprite* getLevelUpTip() const { return levelUpTip.get(); }
    const TurretData& getTurretData() const { return data; }

protected:
    // Each kind's constructor fixes its kind id.
    explicit TD_Turret(int kind) : kindId(kind) {}
    // Stops the tip's actions and takes it off the game layer.
    void removeLevelUpTip();

    // What every kind does the same way.
    // Stores the cell and stands the display on the cell's centre.
    void standOnTile(int row, int col);
    // Copies the record and registers the kind's timer part with the game layer.
    void takeTurretData(TurretData* record, TD_Time* timer);
    // The common part of clearData: the tip, the animation, the timer registration.
    void clearTurret(TD_Time* timer);
    // Restarts the attack movement "gongji".
    void playAttack();
    // The end of an attack ("loopComplete" of "gongji") goes back to the idle loop "daiji";
    // true when this event was that end.
    bool returnToIdle(const char* eventType, const char* movementName);
    engine::Vec2 getDisplayPosition() const;
    // The entry of the turret's level in one of the record's per-level lists.
    template <class T>
    T atLevel(const std::array<T, TurretData::kTopLevel>& values) const
    {
        return values[static_cast<std::size_t>(level < 1                       ? 0
                                               : level > TurretData::kTopLevel ? TurretData::kTopLevel - 1
                                                                               : level - 1)];
    }
    // Seconds as whole frame ticks; never below one tick.
    int ticksFor(float seconds) const;

    TD_Field* field = nullptr;
    int tileRow = 0;
    int tileCol = 0;
    int level = 1;
    int kindId = 0;
    bool removed = false;
    bool tipWanted = false;
    TurretData data;
    // Used by the area kinds only.
    int strikePending = 0;
    engine::RefPtr<engine::Sprite> levelUpTip;
    // Between the tip's creation and the start of its bobbing.
    bool tipStarting = false;
};
