#pragma once
// The one table of turret kinds: each kind's id, its class, its figure name (without the level)
// and its icon. The resource manager is filled from it, and the tutorial and the content checks
// read it.
#include <span>

#include "data/TD_ResManage.h"

struct TD_TurretKind {
    int id;
    const char* figure;
    const char* icon;
    TD_ResManage::FigureFactory make;
};

class TD_TurretKinds {
public:
    // The shovel's id in the turret table, beside the kinds: it has a record but is no turret.
    static constexpr int kShovelKind = 501;
    // In the order of their ids.
    static std::span<const TD_TurretKind> all();
    // Null for an id that is no turret kind.
    static const TD_TurretKind* find(int id);
    // Enters every kind, with its figure, icon and class, in the resource manager.
    static void registerAll(TD_ResManage& resources);
};
