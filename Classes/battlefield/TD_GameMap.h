#pragma once
// The stage's tiled map as the grid the battlefield works on: three node tables read from the
// map's tile layers (where enemies walk, which build tiles map sprites cover, where turrets may
// stand), pixel <-> cell conversions, the turrets standing on build tiles, path finding, and the
// map's obstacles as buttons the player selects as the turrets' focus target.
//
// Cells are (row, column), row 0 at the top of the map file; pixel positions are in the game
// layer's space (origin bottom-left, y up). Every cell outside the map is in no table.
#include <vector>

#include "battlefield/MapNode.h"
#include "data/TD_Base.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/TMXTiledMap.h"

class MapObj;
class MapXml;
class ObjButton;

class TD_GameMain;

class TD_GameMap : public TD_Base {
public:
    // What the build menu and the game layer's taps learn about a cell.
    enum TileAttribute {
        kNoBuildTile = 1,
        kCoveredTile = 2,
        kFreeTile = 3,
        kBuiltTile = 4,
    };

    static TD_GameMap* create();
    ~TD_GameMap() override;
    // The game layer the map belongs to, handed in when it is made; its parent, which outlives it.
    void setGame(TD_GameMain* owner) { game = owner; }
    bool init() override;
    void initData() override;

    // --- Map and tables (TD_GameMap.cpp) ---

    // Shows the stage's map "map/map_<key>.tmx" with its bottom-left corner at (x, y) and rebuilds
    // the tables, the obstacles and their buttons. False, with one log line naming the file, when
    // the file cannot be loaded or has no "move" layer; the stage cannot be played then.
    bool loadMap(MapXml* mapXml, int x, int y);

    // Pixel -> cell, truncated toward zero (so a pixel just above the top edge is row 0).
    int getObjRow(float y) const;
    int getObjCol(float x) const;
    // The same of a node's position (an enemy's display, a carrot's sprite).
    int getObjRow(const engine::Node* object) const;
    int getObjCol(const engine::Node* object) const;
    // Cell -> pixel: the left edge of a column, the top edge of a row.
    int getObjX(int col) const;
    int getObjY(int row) const;
    // The centre of a cell, with integer halves.
    engine::Vec2 getTileCenter(int row, int col) const;

    int getRows() const { return rows; }
    int getCols() const { return cols; }
    int getTileW() const { return tileW; }
    int getTileH() const { return tileH; }
    int getPixelW() const { return pixelW; }
    int getPixelH() const { return pixelH; }
    int getOffsetX() const { return offsetX; }
    int getOffsetY() const { return offsetY; }
    bool isInMap(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }

    bool isMoveNode(int row, int col) const;
    // A TileAttribute; kNoBuildTile for every cell that is not a build tile.
    int getTileAttribute(int row, int col) const;
    // Only kFreeTile acts: the tile is neither covered nor built any more.
    void setTileAttribute(int row, int col, int code);
    void setBuilding(int row, int col, engine::Node* node);
    void removeBuilding(int row, int col);
    // The turret standing on a build tile, or null.
    engine::Node* getTileNode(int row, int col) const;
    // The build node, or null.
    MapNode* getMapNode(int row, int col) const;
    MapNode* getMoveNode(int row, int col) const { return lookup(moveTable, row, col); }
    MapNode* getSpriteNode(int row, int col) const { return lookup(spriteTable, row, col); }

    // --- Path finding (TD_GameMapPath.cpp) ---

    // Fills `path` target first, start last: the grid search's result, or for a stage with fixed
    // paths the stage path (local false) or the part of it between start and target (local true).
    // A null path is left alone.
    void setPath(int startRow, int startCol, int targetRow, int targetCol, std::vector<MapNode*>* path, bool local);
    void initMoveNodeData();
    // Step 0..3: the neighbour above, below, left or right of the parent.
    void addNodeToOpenList(MapNode* node, MapNode* parent, int targetRow, int targetCol, int step, bool isStart);
    // Opens the node's neighbours, closes the node and returns the open node of least f (the
    // latest among equals); null when nothing is open any more.
    MapNode* searchNearNode(MapNode* node, int targetRow, int targetCol);
    void setBevel(bool on) { bevel = on; }
    bool isBevel() const { return bevel; }

    // --- Obstacles (TD_GameMapObstacles.cpp) ---

    // The obstacle button anchored on a cell, or null.
    ObjButton* getUserData(int row, int col) const;
    // The obstacle whose position is the cell, or null.
    MapObj* getObj(int row, int col) const;
    const std::vector<MapObj*>& getMapObjs() const { return mapObjs; }
    // Replaces the obstacle menu by the buttons of the current obstacle list, each with its
    // backing enemy entered in the game layer's enemy list.
    void addObj();
    // Called when a destroyed obstacle's backing enemy is cleared: frees the tiles it covered
    // and deletes its record.
    void removeObj(int row, int col);
    // Ends the selection unless the player deselected explicitly; a tap on a tile without
    // building calls it.
    void clearObjFocus();
    // Callback of every obstacle button: selects it as the focus target, or deselects it.
    void selectObjEvent(engine::Ref* sender);
    // The selection arrow shows for a while only; the selection stays.
    void clearObjFocusTick(float dt);
    ObjButton* getSelectedObj() const { return selectedObj.get(); }
    bool isDeselected() const { return deselected; }
    engine::Menu* getObjMenu() const { return menu; }

private:
    using NodeTable = engine::IntRefMap<MapNode>;

    TD_GameMain* game = nullptr;

    MapNode* lookup(const NodeTable& table, int row, int col) const;
    // Takes the tiled map off the layer and empties the tables and the obstacle list; every cell
    // is then outside the map.
    void removeMap();
    // Whether a table's (column, row) point names the cell.
    static bool isCell(const engine::Vec2& point, int row, int col)
    {
        return static_cast<int>(point.x) == col && static_cast<int>(point.y) == row;
    }
    // The stage's fixed path, and the part of it between target and start.
    void setStageFixedPath(std::vector<MapNode*>& path) const;
    void setLocalFixedPath(int startRow, int startCol, int targetRow, int targetCol, std::vector<MapNode*>& path) const;
    // Reads the cells of one tile layer into a table; a missing layer leaves it empty.
    void readLayer(const char* layerName, NodeTable& table);
    // Deletes the obstacle records and forgets every pointer into them.
    void clearMapObjs();
    // Takes the obstacle buttons off the layer.
    void removeObjMenu();
    // The stage's obstacle records, in table order.
    void loadObjs();

    std::vector<MapNode*> openList;
    std::vector<MapObj*> mapObjs;
    engine::RefPtr<ObjButton> selectedObj;
    engine::RefPtr<engine::TMXTiledMap> tiledMap;
    NodeTable moveTable;
    NodeTable spriteTable;
    NodeTable buildTable;
    // The stage record the map was loaded for; owned by the stage table, which lives for the run.
    MapXml* mapData = nullptr;
    bool bevel = false;
    bool deselected = false;
    int rows = 0;
    int cols = 0;
    int tileW = 0;
    int tileH = 0;
    int pixelW = 0;
    int pixelH = 0;
    int offsetX = 0;
    int offsetY = 0;
};
