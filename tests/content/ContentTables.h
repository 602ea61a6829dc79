#pragma once
// Small readers of the game's tables for the content check. They read the files the way the
// game's loaders do (a flat stream of cell texts, lists split at fixed separators, a fixed number
// of values per record), so a file that the loaders would misread fails the check too.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace content {

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

struct Turret {
    int id = 0;
    std::string name, notice, help;
    // damage, spare, range, value, time, interval, cost, sell: the pieces of each list cell
    std::map<std::string, std::vector<std::string>> lists;
    double at(const std::string& list, int level) const;  // level 1..3; 0 when missing
};

struct Enemy {
    int id = 0;
    std::string name;
    int life = 0;
    double speed = 0;
    int gold = 0;
    std::vector<std::string> helpLines;
};

struct Wave {
    std::vector<int> kinds;
    double lifeFactor = 0;
};

struct Obstacle {
    int kind = 0, picture = 0, value = 0, life = 0, size = 0, tileCount = 0, turretCount = 0;
    Cell position;
    std::vector<Cell> tiles;
};

struct Stage {
    std::string key;
    int chapter = 0, number = 0;  // from the key
    int pathType = 0;
    std::vector<Cell> points;
    Cell spawn, goal;
    std::vector<std::pair<int, int>> carrots;  // screen points from the top left, as written
    int mapNumber = 0, gold = 0, waveCount = 0, newTurret = 0;
    std::vector<int> kinds;
};

struct Options {
    double roundInterval = 0, enemyInterval = 0, enemySpeed = 0, turretSpeed = 0;
};

// The resources built for the game ("iphonehd/" + name below the resource root).
std::string resource(const std::string& name);
// A name found in the first search folder or else at the resource root, as the game resolves it.
std::string searchedResource(const std::string& name);
// Parses a file from a buffer with its length; false when it is missing or not well-formed.
bool parseFile(const std::string& path, tinyxml2::XMLDocument& doc);
// The cell texts of a row-and-cell table in document order ("" for a row without cells).
std::vector<std::string> tableCells(const std::string& path);
// Pieces of a text split at any of the separators: empty pieces between separators are dropped,
// but a trailing separator (or an empty text) leaves one final empty piece.
std::vector<std::string> splitPieces(const std::string& text, const std::string& separators);
std::vector<Cell> cellPairs(const std::string& text);

std::map<int, Turret> loadTurrets(const std::string& path);
std::map<int, Enemy> loadEnemies(const std::string& path);
std::vector<Stage> loadStages(const std::string& path);
std::vector<Wave> loadWaves(const std::string& path);
std::vector<Obstacle> loadObstacles(const std::string& path);
std::optional<Options> loadOptions(const std::string& path);
// Stage count of each chapter, in chapter order; nullopt when the file is unusable.
std::optional<std::vector<int>> loadChapters(const std::string& path);

}  // namespace content
