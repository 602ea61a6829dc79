#pragma once
// Relations between a stage's files that the game relies on. Each check returns the problems it
// found as readable lines; an empty list means the stage is sound.
#include <map>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "StageMap.h"

namespace content {

using Problems = std::vector<std::string>;

// The enemies' road: spawn and goal are walkable and the walk layer is one corridor between
// them (so the game's grid search can only follow it), or, for a fixed path, the points step
// from cell to neighbouring cell over walkable cells from spawn to goal.
Problems checkRoute(const Stage& stage, const StageMap& map);
// The logic layers are hidden, and the visible layers show the road as path pieces joined the
// way the enemies walk, build tiles as build plots and nothing else as either.
Problems checkPicture(const Stage& stage, const StageMap& map);
// Obstacles stand on build tiles off the road, never overlap, cover exactly the tiles their
// picture's size implies and exactly the "sprite" layer; gift boxes give existing turret kinds.
Problems checkObstacles(const std::vector<Obstacle>& obstacles, const StageMap& map,
                        const std::map<int, Turret>& turrets);
// Every wave that is played exists, names existing rabbits and spawns whole before the next
// wave begins.
Problems checkWaves(const std::vector<Wave>& waves, const Stage& stage,
                    const std::map<int, Enemy>& enemies, const Options& options);
// The carrots lie by the goal and on the screen; the tip that announces a wave at the spawn
// tile is on the screen.
Problems checkScreenPlaces(const Stage& stage, const StageMap& map);

}  // namespace content
