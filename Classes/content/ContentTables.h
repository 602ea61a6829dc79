#pragma once
// Small readers of the game's tables for the content check. They read the files the way the
// game's loaders do (a flat stream of cell texts, lists split at fixed separators, a fixed number
// of values per record), so a file that the loaders would misread fails the check too. Every
// record keeps the file and line it came from, so a finding can point at it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace content {

// Where a finding lies: a file and a line in it, 1 for the file as a whole.
struct Place {
    std::string file;
    int line = 1;
};

struct Problem {
    Place place;
    std::string message;
    // "file:line: message", the form editors and compilers use.
    std::string text() const;
};
using Problems = std::vector<Problem>;

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

struct Turret {
    Place place;
    int id = 0;
    std::string name, notice, help;
    // damage, spare, range, value, time, interval, cost, sell: the pieces of each list cell
    std::map<std::string, std::vector<std::string>> lists;
    double at(const std::string& list, int level) const;  // level 1..3; 0 when missing
};

struct Enemy {
    Place place;
    int id = 0;
    std::string name;
    int life = 0;
    double speed = 0;
    int gold = 0;
    std::vector<std::string> helpLines;
};

struct Wave {
    Place place;
    std::vector<int> kinds;
    double lifeFactor = 0;
};

struct Obstacle {
    Place place;
    int kind = 0, picture = 0, value = 0, life = 0, size = 0, tileCount = 0, turretCount = 0;
    Cell position;
    std::vector<Cell> tiles;
};

struct Stage {
    Place place;
    std::string key;
    int chapter = 0, number = 0;  // from the key
    int pathType = 0;
    std::vector<Cell> points;
    Cell spawn, goal;
    std::vector<std::pair<int, int>> carrots;  // screen points from the top left, as written
    int mapNumber = 0, gold = 0, waveCount = 0, newTurret = 0;
    std::vector<int> kinds;
    // The line of each field's cell: "path", "spawn", "goal", "carrots", "map", "gold", "kinds",
    // "waves", "new turret".
    std::map<std::string, int> fieldLines;
    Place placeOf(const std::string& field) const;
};

struct Options {
    Place place;
    double roundInterval = 0, enemyInterval = 0, enemySpeed = 0, turretSpeed = 0;
};

// The resources of the game below a resource root ("iphonehd/" + name).
std::string resource(const std::string& root, const std::string& name);
// A name found in the first search folder or else at the resource root, as the game resolves it.
std::string searchedResource(const std::string& root, const std::string& name);
// Parses a file whole; a missing, empty, oversized or ill-formed file adds one problem naming it
// (at the line where the parser stopped) and gives false.
bool parseFile(const std::string& path, tinyxml2::XMLDocument& doc, Problems& problems);

struct CellText {
    std::string text;
    int line = 1;
};
// The cell texts of a row-and-cell table in document order ("" for a row without cells).
std::vector<CellText> tableCells(const std::string& path, Problems& problems);
// Pieces of a text split at any of the separators: empty pieces between separators are dropped,
// but a trailing separator (or an empty text) leaves one final empty piece.
std::vector<std::string> splitPieces(const std::string& text, const std::string& separators);
std::vector<Cell> cellPairs(const std::string& text);

// Each loader adds a problem for a file it cannot read and gives what it could read.
std::map<int, Turret> loadTurrets(const std::string& path, Problems& problems);
std::map<int, Enemy> loadEnemies(const std::string& path, Problems& problems);
std::vector<Stage> loadStages(const std::string& path, Problems& problems);
std::vector<Wave> loadWaves(const std::string& path, Problems& problems);
std::vector<Obstacle> loadObstacles(const std::string& path, Problems& problems);
std::optional<Options> loadOptions(const std::string& path, Problems& problems);
struct Chapters {
    Place place;
    std::vector<int> stageCounts;  // in chapter order
};
// Nullopt, with a problem, when the file is unusable.
std::optional<Chapters> loadChapters(const std::string& path, Problems& problems);

}  // namespace content
