#pragma once
// Relations between a stage's files that the game relies on. Each check returns the problems it
// found, each at the file and line to mend; an empty list means the stage is sound.
#include <map>
#include <string>
#include <vector>

#include "content/ContentTables.h"
#include "content/PictureFiles.h"
#include "content/StageMap.h"

namespace content {

// The sizes of the pictures the battlefield lays out, from the built resources.
struct FieldPictures {
    Size carrot;                    // "ui/diamond.png"
    int hudHeight = 0;              // "ui/game_menu_bg.png", the HUD bar over the top of the map
    std::map<int, Size> obstacles;  // frames of "map/obj.plist" by picture id
};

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
Problems checkWaves(const std::vector<Wave>& waves, const std::string& script, const Stage& stage,
                    const std::map<int, Enemy>& enemies, const Options& options);
// The four carrots lie by the goal, each picture whole on the screen below the HUD bar; no two
// pictures overlap by more than an eighth of a picture, and none lies by more than a sixth on
// build tiles, where a turret would stand in front of it.
Problems checkCarrots(const Stage& stage, const StageMap& map, const FieldPictures& pictures);
// What the player must see is on the screen: at least two thirds of every road cell, build tile
// and obstacle picture show between the HUD bar and the screen's edges; the tip that announces
// a wave beside the spawn tile is on the screen.
Problems checkScreenPlaces(const Stage& stage, const StageMap& map, const std::vector<Obstacle>& obstacles,
                           const FieldPictures& pictures);
// The map's ground shows one theme (the tileset's "theme"), and no obstacle picture or
// decoration belongs to another climate: no snowman in the meadow, no pumpkin in the snow.
Problems checkThemes(const std::vector<Obstacle>& obstacles, const StageMap& map);
// The theme of the map's ground, or "" when it shows none or several.
std::string mapTheme(const StageMap& map);

}  // namespace content
