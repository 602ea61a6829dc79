/*
 * Runs the content checks over one resource folder and gathers their findings in a single report.
 * checkResources loads everything once, starts from the files that could not be read, then checks
 * the tables, each stage through checkStage, what the stages share, the assets and the languages.
 * Many checks are guarded by whether their input was read, so a broken file brings its own problem
 * without a trail of false ones. Sorting and removing duplicates come last, after the final check
 * has added its findings.
 */
#include "content/ResourceCheck.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "content/AssetLoads.h"
#include "content/LanguageChecks.h"
#include "content/LoadedContent.h"
#include "content/StageSetChecks.h"
#include "content/TableChecks.h"

namespace content {
namespace {

void add(Problems& to, Problems&& found)
{
    to.insert(to.end(), found.begin(), found.end());
}

// The checks of one stage that its map, scripts and the shared tables allow.
void checkStage(const LoadedContent& c, const LoadedStage& s, Problems& p)
{
    // Needs only the stage's table row and the turrets, so it runs even when the map is
    // unreadable.
    add(p, checkOffers(s.stage, c.turrets));
    if (!s.map) return;  // the reason is among the unreadable files
    const StageMap& map = *s.map;
    add(p, checkGrid(map));
    add(p, checkRoute(s.stage, map));
    add(p, checkPicture(s.stage, map));
    add(p, checkThemes(s.obstacles, map));
    // A script that failed to load may have left an empty list, which must not be judged as the
    // stage's real content.
    if (c.readable(s.obstacleFile)) add(p, checkObstacles(s.obstacles, map, c.turrets));
    if (c.readable(s.waveFile) && c.options) add(p, checkWaves(s.waves, s.waveFile, s.stage, c.enemies, *c.options));
    // A width of 0 means the picture did not load; checkResources reports that once for all
    // stages.
    if (c.pictures.carrot.width > 0) add(p, checkCarrots(s.stage, map, c.pictures));
    if (c.pictures.hudHeight > 0) add(p, checkScreenPlaces(s.stage, map, s.obstacles, c.pictures));
}

}  // namespace

// Does not look at `problems`, so the wording fits only a report whose list is empty.
std::string ResourceReport::summary() const
{
    return std::to_string(stages) + " stages, " + std::to_string(turrets) + " turret kinds and " +
           std::to_string(enemies) + " enemy kinds checked: no problems found";
}

ResourceReport checkResources(const std::string& root)
{
    const LoadedContent c = LoadedContent::load(root);
    ResourceReport report;
    report.stages = static_cast<int>(c.stages.size());
    report.turrets = static_cast<int>(c.turrets.size());
    report.enemies = static_cast<int>(c.enemies.size());
    Problems& p = report.problems;
    p = c.unreadable;
    const std::string turretFile = c.resource("db/paota.xml"), enemyFile = c.resource("db/diren.xml"),
                      stageFile = c.resource("db/guanqia.xml");
    if (c.readable(turretFile)) {
        add(p, checkTurretTable(c.turrets, turretFile));
        add(p, checkTurretPrices(c.turrets));
        add(p, checkTurretTimes(c.turrets));
    }
    if (c.readable(enemyFile)) add(p, checkEnemyTable(c.enemies, enemyFile));
    if (c.options) add(p, checkOptions(*c.options));
    if (c.chapters && c.readable(stageFile)) add(p, checkChapters(*c.chapters, c.stages, stageFile));
    add(p, checkAbout(root));
    // Loading records these two pictures only as sizes, so a failure becomes a problem here.
    for (const auto& [file, size] : {std::pair{c.resource("ui/diamond.png"), c.pictures.carrot.width},
                                     std::pair{c.resource("ui/game_menu_bg.png"), c.pictures.hudHeight}})
        if (size <= 0) p.push_back({{file}, "is missing or no picture the game can load"});
    for (const auto& s : c.stages) checkStage(c, s, p);
    add(p, checkMapNumbers(c.stages));
    if (c.readable(turretFile)) add(p, checkIntroductions(c.stages, c.turrets, turretFile));
    add(p, checkChapterThemes(c.stages));
    // insert succeeds only for a new image name, so a tileset used by five stages is checked once,
    // through the first of them.
    std::set<std::string> tilesets;
    for (const auto& s : c.stages)
        if (s.map && tilesets.insert(s.map->tilesetImage).second) add(p, checkTilesetPicture(*s.map));
    add(p, checkThumbnails(c));
    if (c.readable(c.resource("map/obj.plist"))) add(p, checkObstacleAtlas(c));
    add(p, checkWeather(c));
    add(p, checkTutorial(c));
    add(p, checkShovelTip(c));
    add(p, AssetLoads::check(root));
    add(p, checkLanguageFiles(root));
    report.notes = languageGaps(root);
    // unique removes only neighbours, so the order must cover the same three fields it compares:
    // file, line and message.
    std::sort(p.begin(), p.end(), [](const Problem& a, const Problem& b) {
        return std::tie(a.place.file, a.place.line, a.message) < std::tie(b.place.file, b.place.line, b.message);
    });
    // Stages that share a file find its mistake once each; the author needs it once.
    p.erase(std::unique(p.begin(), p.end(),
                        [](const Problem& a, const Problem& b) {
                            return a.place.file == b.place.file && a.place.line == b.place.line &&
                                   a.message == b.message;
                        }),
            p.end());
    return report;
}

}  // namespace content
