#pragma once
// What each stage needs beyond its own map and scripts, and what the stages need of each other:
// the grid, the turrets on offer, the order kinds are introduced in, the pictures and effects the
// stage files name, and the tutorial's cells.
#include "content/LoadedContent.h"

namespace content {

// The grid covers the design screen at the map's offset and has the three logic layers.
Problems checkGrid(const StageMap& map);
// Up to twelve existing kinds on offer, none twice, and gold for the cheapest.
Problems checkOffers(const Stage& stage, const std::map<int, Turret>& turrets);
// No two stages share a map number.
Problems checkMapNumbers(const std::vector<LoadedStage>& stages);
// In the order of play, each kind is announced once and before it is offered, and every kind of
// the turret table is announced.
Problems checkIntroductions(const std::vector<LoadedStage>& stages, const std::map<int, Turret>& turrets,
                            const std::string& turretFile);
// A chapter keeps one landscape from its first stage to its last.
Problems checkChapterThemes(const std::vector<LoadedStage>& stages);
// The tileset picture holds every tile of the tileset.
Problems checkTilesetPicture(const StageMap& map);
// Every stage's thumbnail shows the design screen.
Problems checkThumbnails(const LoadedContent& content);
// The obstacle atlas has a frame for every picture the stages use, each small enough for its tiles.
Problems checkObstacleAtlas(const LoadedContent& content);
// Every chapter has its weather effect.
Problems checkWeather(const LoadedContent& content);
// The tutorial of stage 1-1 finds the free build tile, the obstacle, the kind and the gold it
// points at.
Problems checkTutorial(const LoadedContent& content);
// Stage 1-5, whose notice the shovel tip follows, announces the shovel and has obstacles.
Problems checkShovelTip(const LoadedContent& content);

}  // namespace content
