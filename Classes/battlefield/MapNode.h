#pragma once
// One non-empty cell of a tile layer of the stage map: a walk node, a map-sprite node or a build
// node, depending on the table that holds it. The search fields are used on walk nodes only.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

class ObjButton;

class MapNode : public engine::Ref {
public:
    static MapNode* create(int row, int col);
    MapNode(int nodeRow, int nodeCol);
    ~MapNode() override;
    bool init() { return true; }

    int row = 0;
    int col = 0;
    // Search costs: g from the start, h the estimate to the target, f = g + h.
    int g = 0;
    int h = 0;
    int f = 0;
    bool opened = false;
    // Sprite table: always. Build table: a map sprite lies on the tile.
    bool covered = false;
    // Build table: a turret stands on the tile.
    bool built = false;
    // Predecessor found by the last search; a node of the same walk table.
    MapNode* parent = nullptr;
    // Build table: the turret standing on the tile.
    engine::RefPtr<engine::Node> building;
    // Build table: the obstacle button anchored on this cell, until the obstacle goes.
    engine::RefPtr<ObjButton> obstacle;
};
