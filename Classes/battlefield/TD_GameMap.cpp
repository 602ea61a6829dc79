/*
 * Turns a stage's tile layers into sparse node tables keyed by row * cols + col, and answers
 * questions about cells from them. loadMap first drops the old stage, then sets sizes and offsets,
 * reads the layers and finally places the obstacles, each stage relying on the one before. Lookups
 * check the range first, so a cell off the map gives null. The nodes of the build table also carry
 * the changing state of a tile, which getTileAttribute folds into one code for the build menu.
 */
#include "battlefield/TD_GameMap.h"

#include <cmath>
#include <limits>
#include <string>

#include "battlefield/ObjButton.h"
#include "battlefield/TD_GameMain.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "engine/core/Log.h"
#include "turrets/TD_BuildMenu.h"

namespace {

// A pixel distance in cells, truncated toward zero; -1 (outside every map) when it is no number
// an int can hold.
int cellsIn(double pixels, int cellSize)
{
    if (cellSize <= 0) return -1;
    // Truncation makes a narrow band before the first cell count as cell 0: with cells of 80, -20
    // gives 0 and -100 gives -1.
    const double cells = std::trunc(pixels / cellSize);
    // Written as a negated range test because comparisons with NaN are false, so NaN also ends up
    // here; converting it to int would be undefined.
    if (!(cells > std::numeric_limits<int>::min() && cells < std::numeric_limits<int>::max())) return -1;
    return static_cast<int>(cells);
}

}  // namespace

TD_GameMap* TD_GameMap::create()
{
    return engine::createAutoreleased<TD_GameMap>();
}

TD_GameMap::~TD_GameMap()
{
    clearMapObjs();
}

bool TD_GameMap::init()
{
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    initData();
    return true;
}

void TD_GameMap::initData()
{
    removeMap();
    deselected = false;
    offsetX = 0;
    offsetY = 0;
    setBevel(false);
}

void TD_GameMap::removeMap()
{
    if (tiledMap) {
        tiledMap->removeAllChildren();
        tiledMap->removeFromParent();
        tiledMap.reset();
    }
    selectedObj.reset();
    unschedule(&TD_GameMap::clearObjFocusTick);
    removeObjMenu();
    clearMapObjs();
    // The open list holds bare pointers to nodes, so it is emptied before the tables let those
    // nodes go.
    openList.clear();
    moveTable.clear();
    spriteTable.clear();
    buildTable.clear();
    // Zero sizes make isInMap refuse every cell and cellsIn return -1 instead of dividing by zero.
    rows = cols = tileW = tileH = pixelW = pixelH = 0;
}

bool TD_GameMap::loadMap(MapXml* mapXml, int x, int y)
{
    mapData = mapXml;
    // The old map goes before the new one is tried, so after a failed load the grid is empty, not
    // left on the previous stage.
    removeMap();
    if (!mapXml) {
        engine::log("map: no stage record to load a map for");
        return false;
    }
    const std::string file = "map/map_" + mapXml->key + ".tmx";
    // The engine names the file when it cannot load it.
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(file);
    if (!map) return false;
    if (!map->layerNamed("move")) {
        engine::log("map: %s has no \"move\" layer", file.c_str());
        return false;
    }
    tiledMap = map;
    map->setName("tiledMap");
    map->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    addChild(map);

    const engine::Size mapSize = map->getMapSize();
    const engine::Size tileSize = map->getTileSize();
    // The sizes must be known before readLayer, which loops over them and builds its keys from
    // cols.
    rows = static_cast<int>(mapSize.height);
    cols = static_cast<int>(mapSize.width);
    tileW = static_cast<int>(tileSize.width);
    tileH = static_cast<int>(tileSize.height);
    pixelH = tileH * rows;
    pixelW = cols * tileW;
    offsetX = x;
    offsetY = y;

    readLayer("move", moveTable);
    readLayer("sprite", spriteTable);
    readLayer("turret", buildTable);
    // The tables share one key per cell, so a map sprite marks the build tile beneath it as
    // covered; that tile stays closed to building until the cover is removed.
    for (const auto& [key, node] : spriteTable) {
        node->covered = true;
        if (MapNode* buildNode = buildTable.find(key)) buildNode->covered = true;
    }
    loadObjs();
    addObj();

    // Taps stay off until TD_GameMain::startUpdate turns them on.
    setUserInteractive(false);
    if (game) {
        if (TD_BuildMenu* buildMenu = game->getBuildMenu()) buildMenu->updateTurretMenu(mapXml);
    }
    return true;
}

void TD_GameMap::readLayer(const char* layerName, NodeTable& table)
{
    table.clear();
    const engine::TMXLayer* layer = tiledMap ? tiledMap->layerNamed(layerName) : nullptr;
    if (!layer) return;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const engine::Vec2 tile(static_cast<float>(col), static_cast<float>(row));
            // A tile id of 0 means an empty cell in the map format. With 12 columns, row 2 and
            // column 5 are stored under 29.
            if (layer->tileGIDAt(tile) != 0) table.insert(row * cols + col, MapNode::create(row, col));
        }
    }
}

MapNode* TD_GameMap::lookup(const NodeTable& table, int row, int col) const
{
    // Without the range check a cell right of the map would alias the next row's first cell.
    return isInMap(row, col) ? table.find(row * cols + col) : nullptr;
}

int TD_GameMap::getObjRow(float y) const
{
    // Rows count down from the top while y grows upwards, hence the subtraction. With 8 rows of 80
    // and no offset, y = 100 gives 540 / 80, row 6.
    return cellsIn(static_cast<double>(offsetY) + pixelH - y, tileH);
}

int TD_GameMap::getObjCol(float x) const
{
    return cellsIn(static_cast<double>(x) - offsetX, tileW);
}

int TD_GameMap::getObjRow(const engine::Node* object) const
{
    return getObjRow(object->getPositionY());
}

int TD_GameMap::getObjCol(const engine::Node* object) const
{
    return getObjCol(object->getPositionX());
}

int TD_GameMap::getObjX(int col) const
{
    return col * tileW + offsetX;
}

int TD_GameMap::getObjY(int row) const
{
    return offsetY + pixelH - row * tileH;
}

engine::Vec2 TD_GameMap::getTileCenter(int row, int col) const
{
    return engine::Vec2(static_cast<float>(getObjX(col) + tileW / 2), static_cast<float>(getObjY(row) - tileH / 2));
}

bool TD_GameMap::isMoveNode(int row, int col) const
{
    return getMoveNode(row, col) != nullptr;
}

int TD_GameMap::getTileAttribute(int row, int col) const
{
    const MapNode* node = getMapNode(row, col);
    if (!node) return kNoBuildTile;
    // Covered is tested before built, so a covered tile reports kCoveredTile whatever else it
    // holds.
    if (node->covered) return kCoveredTile;
    return node->built ? kBuiltTile : kFreeTile;
}

void TD_GameMap::setTileAttribute(int row, int col, int code)
{
    MapNode* node = getMapNode(row, col);
    if (!node || code != kFreeTile) return;
    node->covered = false;
    node->built = false;
}

// Does nothing on a cell that is no build tile, and does not check whether the tile is free;
// callers must ask getTileAttribute first.
void TD_GameMap::setBuilding(int row, int col, engine::Node* building)
{
    if (MapNode* node = getMapNode(row, col)) {
        node->built = true;
        node->building = building;
    }
}

void TD_GameMap::removeBuilding(int row, int col)
{
    if (MapNode* node = getMapNode(row, col)) {
        node->built = false;
        node->building.reset();
    }
}

engine::Node* TD_GameMap::getTileNode(int row, int col) const
{
    const MapNode* node = getMapNode(row, col);
    return node ? node->building.get() : nullptr;
}

// Searches the build table only, so a walking cell without a build tile gives null here.
MapNode* TD_GameMap::getMapNode(int row, int col) const
{
    return lookup(buildTable, row, col);
}
