#pragma once
// The map sprite table "db/map%d_sprite.xml" of one map number.
#include <vector>

#include "data/MapObj.h"

class ReadWatcher;

class TD_ObjXml {
public:
    // Clears `objs` (its entries are the caller's, freed before) and appends one new record per
    // sprite: the root's first "spriteData" element and every element after it, whatever its
    // name. The caller owns the records. A watcher sees each sprite's element.
    void loadXml(int mapNumber, std::vector<MapObj*>& objs, ReadWatcher* watcher = nullptr);
};
