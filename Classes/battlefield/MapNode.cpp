#include "battlefield/MapNode.h"

#include "battlefield/ObjButton.h"

// Out of line, so that users of the record need not see the button's whole type.
MapNode* MapNode::create(int row, int col)
{
    return engine::createAutoreleased<MapNode>(row, col);
}

MapNode::MapNode(int nodeRow, int nodeCol) : row(nodeRow), col(nodeCol) {}

MapNode::~MapNode() = default;
