#pragma once
// One stage of the stage table with its waves. Tiles are (column, row) points; the carrots are
// engine points already converted from their table positions.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/RoundData.h"
#include "engine/base/Geometry.h"

class MapXml {
public:
    // "chapter_stage", also the name of the tiled map.
    std::string key;
    // 1: enemies follow pathPoints instead of a grid search.
    int pathType = 0;
    std::vector<engine::Vec2> pathPoints;
    engine::Vec2 spawn;
    engine::Vec2 goal;
    std::array<engine::Vec2, 4> carrots{};
    // Chooses the wave script and the map sprite table.
    int mapNumber = 0;
    int gold = 0;
    bool flag = false;
    int number = 0;
    // The stage's wave count, which may differ from the number of waves in its script.
    int roundsPlayed = 0;
    // The waves of the script in file order.
    std::vector<std::unique_ptr<RoundData>> rounds;
    // Offered in the build menu, in menu order.
    std::vector<int> turretKinds;
    int waveCount = 0;
    // A turret kind (or 501, the shovel) announced before the first countdown; 0 for none.
    int newTurret = 0;
};
