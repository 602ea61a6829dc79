/*
 * Gathers what the content checks need from one resource folder into a LoadedContent value. load
 * reads the shared tables first, then the map, waves and obstacles of each listed stage, and last
 * the picture sizes. Failures do not stop it: they collect in one list, which keepNew cuts to one
 * problem per file, and readable later answers from that list.
 */
#include "content/LoadedContent.h"

#include <algorithm>

#include "content/LogWatch.h"
#include "content/ResourceLease.h"
#include "data/TD_ObjInfo.h"
#include "engine/base/RefPtr.h"

namespace content {
namespace {

// Keeps the first problem of each file: two stages may share a script.
void keepNew(Problems& kept, const Problems& found)
{
    for (const Problem& p : found) {
        const bool known = std::any_of(kept.begin(), kept.end(),
                                       [&](const Problem& k) { return k.place.file == p.place.file; });
        if (!known) kept.push_back(p);
    }
}

}  // namespace

LoadedContent LoadedContent::load(const std::string& root)
{
    LoadedContent c;
    c.root = root;
    Problems found;
    c.turrets = loadTurrets(root, found);
    c.enemies = loadEnemies(root, found);
    c.options = loadOptions(root, found);
    c.chapters = loadChapters(root, found);
    for (const Stage& s : loadStages(root, found)) {
        // readable compares these names as exact strings with the files in the problems, so both
        // must be built the same way.
        LoadedStage loaded{s,
                           c.resource("map/map_" + s.key + ".tmx"),
                           c.resource("db/map" + std::to_string(s.mapNumber) + "_enemy.xml"),
                           c.resource("db/map" + std::to_string(s.mapNumber) + "_sprite.xml"),
                           std::nullopt,
                           {},
                           {}};
        loaded.map = StageMap::load(loaded.mapFile, found);
        loaded.waves = loadWaves(root, s.mapNumber, found);
        loaded.obstacles = loadObstacles(root, s.mapNumber, found);
        c.stages.push_back(std::move(loaded));
    }
    keepNew(c.unreadable, found);
    // A picture that cannot be loaded leaves a size of 0 here and no entry in `unreadable`.
    c.pictures.carrot = pictureSize(c.resource("ui/diamond.png"));
    c.pictures.hudHeight = pictureSize(c.resource("ui/game_menu_bg.png")).height;
    {
        // The block bounds the lease. Destruction runs in reverse order, so the atlas goes first,
        // then the log listener, and the old search settings return last.
        const ResourceLease lease(root);
        const LogWatch quiet;  // the asset loads name what the atlas loader complains of
        engine::RefPtr<TD_ObjInfo> atlas(TD_ObjInfo::create());
        atlas->loadObjInfo();
        for (const int id : atlas->getObjIds()) {
            const engine::Size size = atlas->getObjInfo(id)->size;
            c.pictures.obstacles[id] = {static_cast<int>(size.width), static_cast<int>(size.height)};
        }
    }
    if (c.pictures.obstacles.empty())
        keepNew(c.unreadable, {{{c.resource("map/obj.plist")}, "holds no frame the game can read"}});
    return c;
}

bool LoadedContent::readable(const std::string& path) const
{
    return std::none_of(unreadable.begin(), unreadable.end(), [&](const Problem& p) { return p.place.file == path; });
}

// Gives the first stage with that key, or null. The pointer goes into `stages`, so it holds only
// while that vector is unchanged.
const LoadedStage* LoadedContent::stage(const std::string& key) const
{
    for (const auto& s : stages)
        if (s.stage.key == key) return &s;
    return nullptr;
}

}  // namespace content
