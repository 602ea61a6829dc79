#pragma once
// The game's tables as the content check sees them: read by the game's own loaders, so the check
// judges what the game reads, with the file and line each record came from, so a finding can
// point at it.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // damage, spare, range, value, time, interval, cost, sell: the pieces of each list cell as
    // the game cuts them
    std::map<std::string, std::vector<std::string>> lists;
    // The same lists' three levels as the game reads them.
    std::map<std::string, std::array<double, 3>> levels;
    double at(const std::string& list, int level) const;  // level 1..3; 0 when missing
};

struct Enemy {
    Place place;
    int id = 0;
    std::string name;
    int life = 0;  // as written: the game holds it to a range the check asks of the text
    double speed = 0;
    int gold = 0;
    // The healer's trait: life a second and reach.
    int heal = 0;
    int reach = 0;
    std::vector<std::string> helpLines;
};

struct Wave {
    Place place;
    std::vector<int> kinds;
    double lifeFactor = 0;  // as written, like an enemy's life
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

// Each loader reads the resource folder `root` through the game's loader of that file, adds a
// problem for a file the game cannot read and gives what the game read.
std::map<int, Turret> loadTurrets(const std::string& root, Problems& problems);
std::map<int, Enemy> loadEnemies(const std::string& root, Problems& problems);
// In table order, a key listed twice once for each time.
std::vector<Stage> loadStages(const std::string& root, Problems& problems);
std::vector<Wave> loadWaves(const std::string& root, int mapNumber, Problems& problems);
std::vector<Obstacle> loadObstacles(const std::string& root, int mapNumber, Problems& problems);
std::optional<Options> loadOptions(const std::string& root, Problems& problems);
struct Chapters {
    Place place;
    std::vector<int> stageCounts;  // in chapter order
};
// Nullopt, with a problem, when the file is unusable.
std::optional<Chapters> loadChapters(const std::string& root, Problems& problems);
// The lines of the about text, as the title page reads them: up to five, so a fifth shows.
std::vector<std::string> loadAbout(const std::string& root, Problems& problems);

}  // namespace content
