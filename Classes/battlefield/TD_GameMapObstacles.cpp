#include <algorithm>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_GameMap.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "data/TD_ObjXml.h"

void TD_GameMap::clearMapObjs()
{
    for (MapObj* obj : mapObjs) delete obj;
    mapObjs.clear();
}

void TD_GameMap::loadObjs()
{
    clearMapObjs();
    if (mapData) TD_ObjXml().loadXml(mapData->mapNumber, mapObjs);
}

ObjButton* TD_GameMap::getUserData(int row, int col) const
{
    const MapNode* node = getMapNode(row, col);
    return node ? node->obstacle.get() : nullptr;
}

MapObj* TD_GameMap::getObj(int row, int col) const
{
    auto found = std::find_if(mapObjs.begin(), mapObjs.end(),
                              [row, col](const MapObj* obj) { return isCell(obj->position, row, col); });
    return found == mapObjs.end() ? nullptr : *found;
}

void TD_GameMap::removeObj(int row, int col)
{
    MapObj* obj = getObj(row, col);
    if (!obj) return;
    for (const engine::Vec2& tile : obj->tiles) {
        const int tileRow = static_cast<int>(tile.y);
        const int tileCol = static_cast<int>(tile.x);
        if (isInMap(tileRow, tileCol)) spriteTable.erase(tileRow * cols + tileCol);
        setTileAttribute(tileRow, tileCol, kFreeTile);
    }
    // The selection must not outlive the obstacle: the shovel acts on the selected one.
    if (MapNode* anchor = getMapNode(row, col)) anchor->obstacle.reset();
    if (selectedObj && selectedObj->obj == obj) selectedObj.reset();
    mapObjs.erase(std::find(mapObjs.begin(), mapObjs.end(), obj));
    delete obj;
}
