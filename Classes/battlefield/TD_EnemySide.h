#pragma once
// The enemy side of the field: the enemy list (the map's obstacles first, then the wave enemies in
// spawn order), its step, in which every enemy moves, removed ones are swept and wave enemies
// without a carrot decide which carrot to go for, pick it up and carry it to the spawn tile, and
// the two enemy queries the turrets use.
//
// Lifetimes: the list owns its members. Removal during a step only sets a member's removed flag;
// the sweep (doEnemyLogic, clearEnemyList) is the one place that erases, clears, detaches and
// lets go of it.
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class Carrot;
class TD_Enemy;
class TD_GameMain;

class TD_EnemySide {
public:
    // `game`: the game layer that holds this side and outlives it; its figures are drawn there.
    // Out of line, as the destructor: the list's members are only declared here.
    explicit TD_EnemySide(TD_GameMain& game);
    ~TD_EnemySide();

    // Moves every enemy, sweeps removed ones and runs the carrot seeking and stealing.
    void doEnemyLogic(float dt);
    // The first enemy of the list (not removed, targetable) within range of the point.
    TD_Enemy* getEnemy(const engine::Vec2& point, int range);
    // Area query: see the turrets' use of (stopAtFirst, skipFirstPass).
    void setEnemyWithin(const engine::Vec2& point, int range, std::vector<engine::RefPtr<TD_Enemy>>& out,
                        bool stopAtFirst, bool skipFirstPass);
    // Marks every wave enemy removed; the next enemy step takes them out without counting them.
    void removeCurrentEnemy();
    // The list holds it, and the figure joins the game layer so that it runs (and advances).
    void addEnemy(TD_Enemy* enemy);
    // Sweeps every enemy: clearData, detach, let go. `all` false keeps the map obstacles.
    void clearEnemyList(bool all);
    const std::vector<engine::RefPtr<TD_Enemy>>& getEnemyList() const { return enemyList; }

private:
    // Erases the enemy at `index` and disposes of it.
    void sweepEnemy(std::size_t index);
    // The carrot decisions for one wave enemy without a carrot; true when the enemy must be
    // visited again at once (it left with its carrot).
    bool seekCarrot(TD_Enemy* enemy);
    void pickUpCarrot(TD_Enemy* enemy, Carrot* carrot);
    void takeAndLeave(TD_Enemy* enemy, Carrot* carrot);
    void dropCarrot(TD_Enemy* enemy, Carrot* carrot);
    // Fills the enemy's own path from its cell to the cell and starts it on it.
    void walkTo(TD_Enemy* enemy, int row, int col);
    // The positions an enemy is measured at (a block obstacle: each covered cell's centre), in
    // the game layer's coordinates.
    bool inRange(TD_Enemy* enemy, const engine::Vec2& point, int range);

    TD_GameMain& game;
    std::vector<engine::RefPtr<TD_Enemy>> enemyList;
    bool clearingEnemies = false;
    // The game layer's world-to-node transform, taken once at the start of each enemy step.
    engine::AffineTransform stepFromWorld;
};
