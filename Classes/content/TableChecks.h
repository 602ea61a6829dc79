#pragma once
// The turret, enemy, option, chapter and about tables: complete, well-formed and usable by the
// game's rules (prices on three-digit boards, effect times in whole frames, timers of at least a
// tick).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/LoadedContent.h"

namespace content {

// The ten kinds and the shovel, each with its texts and three numeric levels in every list.
Problems checkTurretTable(const std::map<int, Turret>& turrets, const std::string& file);
// Prices from 1 to 999, refunds below what was paid, reaches that never shrink.
Problems checkTurretPrices(const std::map<int, Turret>& turrets);
// Effect times in whole frames, fire periods of at least a tick.
Problems checkTurretTimes(const std::map<int, Turret>& turrets);
// Kinds 1 to 11, each with life, speed, gold and three help lines.
Problems checkEnemyTable(const std::map<int, Enemy>& enemies, const std::string& file);
Problems checkOptions(const Options& options);
// The chapters name exactly the stages of the stage table, at most 12 each, none twice.
Problems checkChapters(const Chapters& chapters, const std::vector<LoadedStage>& stages, const std::string& stageFile);
// The about text of the resource folder has its four lines.
Problems checkAbout(const std::string& root);

}  // namespace content
