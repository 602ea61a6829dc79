#pragma once
// The building side of the field: the turret list in build order, the build commands (build,
// upgrade, sell) on the tiles, and the turrets' part of the logic and display steps.
//
// Lifetimes: the list owns its members. A sold or upgraded turret only gets its removed flag; the
// sweep (doTurretLogic, updateTurrets, clearTurretList) is the one place that erases, clears,
// detaches and lets go of it.
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

class TD_GameMain;
class TD_Turret;

class TD_TurretSide {
public:
    // `game`: the game layer that holds this side and outlives it; its figures are drawn there.
    // Out of line, as the destructor: the list's members are only declared here.
    explicit TD_TurretSide(TD_GameMain& game);
    ~TD_TurretSide();

    // Sell (the game layer's sell command), upgrade (its upgrade command) or build the turret kind
    // `kind` on the cell; with `pay` a build takes its price.
    void buildTurret(int kind, int row, int col, bool pay);
    // An obstacle has gone: the selection arrow goes and the map's obstacles take taps again.
    void obstacleCleared();
    // A turret of the kind and level on the field, or null when the kind has no turret class
    // (the resource manager then makes a plain figure, which is no turret).
    TD_Turret* createTurret(int kind, int level);
    // The first turret of the list whose display stands in the cell, or null.
    TD_Turret* getTurret(int row, int col);
    // The turrets' part of a logic step.
    void doTurretLogic(float dt);
    // Their part of the display step while the loop is stopped.
    void updateTurrets(float dt);
    // The list holds it, and the figure joins the game layer so that it runs (and advances).
    void addTurret(TD_Turret* turret);
    void clearTurretList();
    const std::vector<engine::RefPtr<TD_Turret>>& getTurretList() const { return turretList; }

private:
    // Sweeps removed turrets and steps the others; `logic` false runs only their display step.
    void stepTurrets(float dt, bool logic);
    void disposeTurret(std::size_t index);
    // The level-up tip is wanted: a next level exists and the gold covers it.
    bool canAffordLevelUp(TD_Turret* turret);

    TD_GameMain& game;
    std::vector<engine::RefPtr<TD_Turret>> turretList;
};
