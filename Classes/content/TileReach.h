#pragma once
// How much the choice of a build tile matters on a stage: the road cells the best free build
// tile reaches against those of the median one.
#include <map>

#include "content/ContentTables.h"
#include "content/StageMap.h"

namespace content {

struct TileReach {
    int range = 0;      // the longest level-1 range on offer, in screen points
    int best = 0;       // road cells in reach of the best free build tile
    double median = 0;  // of the free build tiles' counts
};

// Counted from a build tile's centre to each road cell's centre, whole points as the turrets
// measure, at the longest level-1 range on offer: the kind whose place matters least. Tiles under
// an obstacle are left out, as the player cannot choose them before clearing it.
TileReach tileReach(const Stage& stage, const StageMap& map, const std::map<int, Turret>& turrets);

}  // namespace content
