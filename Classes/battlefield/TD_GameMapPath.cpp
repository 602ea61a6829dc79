// Best-first search over the walk table. The open list keeps insertion order and the least-f
// pick prefers the latest of equal candidates; the search runs until nothing is open, so every
// reachable walk node gets a parent and the path is read from the target back to the start.
#include <cstdlib>

#include "battlefield/TD_GameMap.h"
#include "data/MapXml.h"

namespace {

constexpr int kStepCost = 10;

// The neighbours in the order they are opened: above, below, left, right.
struct Step {
    int row;
    int col;
};
constexpr Step kSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

// Each searched call starts from cleared nodes and leaves parent links that stand until the next
// call. A target that was not reached has no parent, so the path then holds just the target node;
// a target off the walk gives an empty path.
void TD_GameMap::setPath(int startRow, int startCol, int targetRow, int targetCol, std::vector<MapNode*>* path,
                         bool local)
{
    if (!path) return;
    openList.clear();
    path->clear();
    initMoveNodeData();
    if (mapData && mapData->pathType == 1) {
        if (local) {
            setLocalFixedPath(startRow, startCol, targetRow, targetCol, *path);
        } else {
            setStageFixedPath(*path);
        }
        return;
    }

    MapNode* start = getMoveNode(startRow, startCol);
    if (start) addNodeToOpenList(start, nullptr, targetRow, targetCol, 0, true);
    // A null start leaves the open list empty, so this returns null and the loop is skipped.
    // Otherwise each call closes one node, which ends the loop once the reachable walk is used up.
    MapNode* current = searchNearNode(start, targetRow, targetCol);
    while (!openList.empty()) current = searchNearNode(current, targetRow, targetCol);

    for (MapNode* node = getMoveNode(targetRow, targetCol); node; node = node->parent) path->push_back(node);
}

void TD_GameMap::setStageFixedPath(std::vector<MapNode*>& path) const
{
    const std::vector<engine::Vec2>& points = mapData->pathPoints;
    // Guards the unsigned index below: with no points, size() - 1 would wrap to a huge value. Four
    // points are visited as 3, 2, 1.
    if (points.size() < 2) return;
    // The first point lies off the walk, where enemies appear.
    for (std::size_t i = points.size() - 1; i >= 1; --i) {
        if (MapNode* node = getMoveNode(static_cast<int>(points[i].y), static_cast<int>(points[i].x))) {
            path.push_back(node);
        }
    }
}

void TD_GameMap::setLocalFixedPath(int startRow, int startCol, int targetRow, int targetCol,
                                   std::vector<MapNode*>& path) const
{
    bool collecting = false;
    // Points are read in list order, so the target must come before the start: collecting begins
    // at the target and the start is the last node added. If the start is met first, the path
    // stays empty.
    for (const engine::Vec2& point : mapData->pathPoints) {
        MapNode* node = getMoveNode(static_cast<int>(point.y), static_cast<int>(point.x));
        if (!node) continue;
        if (isCell(point, targetRow, targetCol)) collecting = true;
        if (collecting) path.push_back(node);
        if (isCell(point, startRow, startCol)) return;
    }
}

void TD_GameMap::initMoveNodeData()
{
    for (const auto& entry : moveTable) {
        MapNode* node = entry.second;
        node->opened = false;
        node->covered = false;
        node->built = false;
        node->g = node->h = node->f = 0;
        node->parent = nullptr;
        node->building.reset();
    }
}

void TD_GameMap::addNodeToOpenList(MapNode* node, MapNode* parent, int targetRow, int targetCol, int step, bool isStart)
{
    if (isStart) {
        if (!node) return;
        node->opened = true;
        node->parent = nullptr;
        node->g = node->h = node->f = 0;
        openList.push_back(node);
        return;
    }
    // opened stays set after a node is closed, so no node enters twice and the first parent to
    // reach it keeps it. The step test protects the kSteps index.
    if (!node || node->opened || !parent || step < 0 || step > 3) return;
    node->row = parent->row + kSteps[step].row;
    node->col = parent->col + kSteps[step].col;
    node->g = parent->g + kStepCost;
    node->parent = parent;
    // Manhattan distance in step costs. From a start at (2, 1) to a target at (2, 4), the right
    // neighbour gets g 10, h 20, f 30 and the left one g 10, h 40, f 50.
    node->h = kStepCost * (std::abs(targetRow - node->row) + std::abs(targetCol - node->col));
    node->f = node->g + node->h;
    node->opened = true;
    openList.push_back(node);
}

MapNode* TD_GameMap::searchNearNode(MapNode* node, int targetRow, int targetCol)
{
    if (node) {
        for (int step = 0; step < 4; ++step) {
            const int row = node->row + kSteps[step].row;
            const int col = node->col + kSteps[step].col;
            if (MapNode* next = getMoveNode(row, col)) addNodeToOpenList(next, node, targetRow, targetCol, step, false);
        }
        for (auto it = openList.begin(); it != openList.end(); ++it) {
            if (*it == node) {
                openList.erase(it);
                break;
            }
        }
    }
    if (openList.empty()) return nullptr;
    MapNode* best = openList.front();
    for (MapNode* candidate : openList) {
        if (candidate->f <= best->f) best = candidate;
    }
    return best;
}
