#pragma once
// The field as its enemies, turrets and projectiles see it: handed to each when it is made, so
// none of them looks the game up. The game layer is the one field; a test may make a small one.
#include <random>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class TD_Enemy;
class TD_FieldListener;
class TD_GameMap;
class TD_ObjInfo;
class TD_ResManage;
class TD_Time;

namespace engine {
class Node;
}

class TD_Field {
public:
    virtual ~TD_Field() = default;

    // The layer the field's figures, life boards, projectiles, tips and effects are drawn on.
    virtual engine::Node* getFieldLayer() = 0;
    // Null until the field has a map.
    virtual TD_GameMap* getFieldMap() const = 0;
    virtual TD_ObjInfo* getObjInfo() const = 0;
    virtual TD_ResManage* getResources() const = 0;
    // Where what happens on the field is reported.
    virtual TD_FieldListener& getEvents() = 0;
    // What the field's objects draw their chances from; a stage starts it from the same seed,
    // so a stage played again with the same taps draws the same numbers.
    virtual std::minstd_rand& getRandom() = 0;

    // Every enemy on the field: the map's obstacles first, then the wave enemies in spawn order.
    virtual const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const = 0;
    // The first enemy (not removed, targetable) within range of the point, or null.
    virtual TD_Enemy* getEnemy(const engine::Vec2& point, int range) = 0;
    // Area query: see the turrets' use of (stopAtFirst, skipFirstPass).
    virtual void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                                bool stopAtFirst, bool skipFirstPass) = 0;
    // Registering twice keeps one entry; removing an unknown object changes nothing.
    virtual void addTimeObj(TD_Time* object) = 0;
    virtual void removeTimeObj(TD_Time* object) = 0;
    // An obstacle's gift: the turret kind stands on the cell at no cost.
    virtual void placeGiftTurret(int kind, int row, int col) = 0;
    // An enemy died paying `reward` gold (at least 1) where it stood.
    virtual void rewardKill(int reward, const engine::Vec2& where) = 0;
    // An obstacle has been cleared away.
    virtual void obstacleCleared() = 0;
};
