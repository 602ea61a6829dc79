#pragma once
// Every table, map and script of a resource folder, read once for the content checks, with the
// files that could not be read.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentChecks.h"

namespace content {

struct LoadedStage {
    Stage stage;
    std::string mapFile, waveFile, obstacleFile;
    std::optional<StageMap> map;  // nullopt when the map cannot be read
    std::vector<Wave> waves;
    std::vector<Obstacle> obstacles;
};

struct LoadedContent {
    std::string root;
    std::map<int, Turret> turrets;
    std::map<int, Enemy> enemies;
    std::optional<Options> options;
    std::optional<Chapters> chapters;
    std::vector<LoadedStage> stages;  // in table order
    FieldPictures pictures;
    // One problem for each file that is missing or unreadable.
    Problems unreadable;

    static LoadedContent load(const std::string& root);
    // Whether the file read without a problem (also true of one never read).
    bool readable(const std::string& path) const;
    const LoadedStage* stage(const std::string& key) const;
    std::string resource(const std::string& name) const { return content::resource(root, name); }
};

}  // namespace content
