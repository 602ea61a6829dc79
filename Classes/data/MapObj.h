#pragma once
// One obstacle of a stage map. Tiles are (column, row) points.
#include <vector>

#include "engine/base/Geometry.h"

class MapObj {
public:
    static constexpr int kGiftKind = 2;
    static constexpr int kLargeSize = 1;

    // kGiftKind leaves free turrets instead of paying gold.
    int kind = 0;
    // The frame "%d.png" of the map sprite atlas, and the id of its ObjInfo.
    int pictureId = 0;
    // The gift turrets' kind id for kGiftKind, else the gold paid.
    int value = 0;
    // 0 gives it the life of enemy kind 1.
    int life = 0;
    // kLargeSize: covers several tiles and is drawn from the corner of its position tile.
    int size = 0;
    engine::Vec2 position;
    // Read and kept, used by nothing.
    int tileCount = 0;
    // How many gift turrets: one on each of the first that many tiles.
    int turretCount = 0;
    std::vector<engine::Vec2> tiles;
};
