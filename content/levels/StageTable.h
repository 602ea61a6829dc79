#pragma once
// What the map preview marks on a stage: its spawn, goal, carrots, fixed path and obstacles, read
// from the stage table and the stage's obstacle table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace levels {

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct Obstacle {
    int kind = 0;
    int picture = 0;
    std::vector<Cell> cells;
};

struct StagePlan {
    std::string key;
    int mapNumber = 0;
    std::vector<Cell> fixedPath;  // empty unless the stage walks a fixed list of points
    Cell spawn, goal;
    std::vector<std::pair<int, int>> carrots;  // screen points from the top left
    std::vector<Obstacle> obstacles;
};

class StageTable {
public:
    // Reads "db/guanqia.xml" below the data folder, and each stage's "db/map%d_sprite.xml".
    static std::optional<StageTable> load(const std::string& dataFolder);
    const std::vector<StagePlan>& stages() const { return m_stages; }

private:
    std::vector<StagePlan> m_stages;
};

}  // namespace levels
