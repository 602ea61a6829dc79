/*
 * Gathers a resource folder into one LoadedContent that the checks can query. load() reads the
 * shared tables, then goes through the stage table and reads the map, wave script and obstacle
 * script of each stage. A failed file does not stop the loading: its problem goes into a common
 * list, which is thinned to one entry a file, and readable() answers from that list.
 */
#include "content/LoadedContent.h"

#include <algorithm>
#include <cstdlib>

namespace content {
namespace {

// Keeps the first problem of each file: two stages may share a script.
void keepNew(Problems& kept, const Problems& found)
{
    for (const Problem& p : found) {
        // The search covers what this loop has just added, so repeats within `found` are dropped
        // too.
        const bool known = std::any_of(kept.begin(), kept.end(),
                                       [&](const Problem& k) { return k.place.file == p.place.file; });
        if (!known) kept.push_back(p);
    }
}

}  // namespace

LoadedContent LoadedContent::load(const std::string& root)
{
    LoadedContent c;
    // Must come before the loaders, because c.resource() builds their paths from it.
    c.root = root;
    Problems found;
    c.turrets = loadTurrets(c.resource("db/paota.xml"), found);
    c.enemies = loadEnemies(c.resource("db/diren.xml"), found);
    c.options = loadOptions(c.resource("db/option.xml"), found);
    c.chapters = loadChapters(c.resource("db/chapter.xml"), found);
    for (const Stage& s : loadStages(c.resource("db/guanqia.xml"), found)) {
        LoadedStage loaded{s,
                           c.resource("map/map_" + s.key + ".tmx"),
                           c.resource("db/map" + std::to_string(s.mapNumber) + "_enemy.xml"),
                           c.resource("db/map" + std::to_string(s.mapNumber) + "_sprite.xml"),
                           std::nullopt,
                           {},
                           {}};
        loaded.map = StageMap::load(loaded.mapFile, found);
        loaded.waves = loadWaves(loaded.waveFile, found);
        loaded.obstacles = loadObstacles(loaded.obstacleFile, found);
        c.stages.push_back(std::move(loaded));
    }
    keepNew(c.unreadable, found);
    c.pictures.carrot = pngSize(c.resource("ui/diamond.png"));
    c.pictures.hudHeight = pngSize(c.resource("ui/game_menu_bg.png")).height;
    Problems atlas;
    // atoi stops at the first non-digit, so a frame named "12.png" is stored under 12.
    for (const auto& [name, size] : atlasFrameSizes(c.resource("map/obj.plist"), atlas))
        c.pictures.obstacles[std::atoi(name.c_str())] = size;
    keepNew(c.unreadable, atlas);
    return c;
}

bool LoadedContent::readable(const std::string& path) const
{
    // Paths are compared as plain text, so ask with the string that resource() returns.
    return std::none_of(unreadable.begin(), unreadable.end(), [&](const Problem& p) { return p.place.file == path; });
}

const LoadedStage* LoadedContent::stage(const std::string& key) const
{
    for (const auto& s : stages)
        if (s.stage.key == key) return &s;
    return nullptr;
}

}  // namespace content
