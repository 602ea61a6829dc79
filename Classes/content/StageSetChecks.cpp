/*
 * Judges the loaded stages against the turret table, the pictures on disk, the fixed needs of the
 * tutorial and the shovel tip, and one another. Each check reads its arguments, changes nothing
 * and returns its own list of problems, empty when it finds none, so the checks share no state and
 * may run in any order. A problem pairs the place to look at with a text, and a finding does not
 * end the check, so one run can report several. Where a stage, map or table that a check needs is
 * absent, the check passes over it without a problem.
 */
#include "content/StageSetChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "turrets/TD_TurretKinds.h"
#include "turrets/TD_XXP.h"

namespace content {
namespace {

// The shovel shares the numbering of the turret kinds, so the checks below have to except it by
// hand: it may be announced but not offered.
constexpr int kShovel = TD_TurretKinds::kShovelKind;

}  // namespace

Problems checkGrid(const StageMap& m)
{
    Problems p;
    // The map starts left of and below the screen's corner, so it must span 808 x 495 points to
    // cover 800 x 480. With 64-point tiles, 13 columns end at 824 and 8 rows at 497, which is
    // enough; 12 columns end at 760 and leave a bare strip.
    if (Screen::offsetX + m.columns * m.tileWidth < Screen::width ||
        Screen::offsetY + m.rows * m.tileHeight < Screen::height)
        p.push_back({m.place(), "the grid leaves part of the screen bare"});
    // The tutorial check asks for these layers by name: "move" holds the road, "turret" the build
    // tiles and "sprite" the tiles that are covered.
    for (const char* name : {"move", "sprite", "turret"})
        if (!m.layer(name)) p.push_back({m.place(), std::string("has no layer \"") + name + "\""});
    return p;
}

Problems checkOffers(const Stage& stage, const std::map<int, Turret>& turrets)
{
    Problems p;
    const Place at = stage.placeOf("kinds");
    const auto& kinds = stage.kinds;
    if (kinds.empty() || kinds.size() > 12)
        p.push_back({at, "offers " + std::to_string(kinds.size()) + " kinds, not 1 to 12"});
    // A set drops repeats, so the kinds 3, 5, 3 shrink to two entries against three and are
    // reported once, however many repeats there are.
    if (std::set<int>(kinds.begin(), kinds.end()).size() != kinds.size()) p.push_back({at, "offers a kind twice"});
    // Stands for "no price found yet". It stays in place when no offered kind is valid, and the
    // gold test below is then skipped for want of a price to compare.
    int cheapest = 1 << 30;
    for (int k : kinds) {
        // The lookup comes first because at() in the other branch would throw for an unknown kind.
        // The shovel is refused here even when the table has a record for it.
        if (!turrets.count(k) || k == kShovel)
            p.push_back({at, "offers turret kind " + std::to_string(k) + ", which does not exist"});
        else
            cheapest = std::min(cheapest, static_cast<int>(turrets.at(k).at("cost", 1)));
    }
    // Gold equal to the cheapest price passes: with a cheapest price of 100, a stage may start on
    // 100 but not on 99.
    if (cheapest < (1 << 30) && stage.gold < cheapest)
        p.push_back({stage.placeOf("gold"), "the starting gold of " + std::to_string(stage.gold) + " buys no turret"});
    return p;
}

Problems checkMapNumbers(const std::vector<LoadedStage>& stages)
{
    Problems p;
    std::set<int> numbers;
    // The insert fails when the number is already taken, so the problem lands on the later stage.
    // Three stages on one number give two problems.
    for (const auto& s : stages)
        if (!numbers.insert(s.stage.mapNumber).second)
            p.push_back({s.stage.placeOf("map"), "stage " + s.stage.key + " shares map number " +
                                                     std::to_string(s.stage.mapNumber) + " with another stage"});
    return p;
}

Problems checkIntroductions(const std::vector<LoadedStage>& stages, const std::map<int, Turret>& turrets,
                            const std::string& turretFile)
{
    // Stage table order is chapter, then stage: the order of play.
    Problems p;
    // Both sets hold what the stages so far have done, so the result depends on the order of the
    // list. Within a stage, its announcement is entered before its kinds are tested, which lets it
    // announce and offer a kind together; its offers are entered last, so they do not count as
    // "offered before".
    std::set<int> introduced, offered;
    for (const auto& loaded : stages) {
        const Stage& s = loaded.stage;
        const Place at = s.placeOf("new turret");
        const std::string name = "stage " + s.key;
        const int fresh = s.newTurret;
        const auto& kinds = s.kinds;
        // 0 means the stage announces nothing. The shovel skips these two tests because it is
        // never on offer, but it still takes part in the tests below.
        if (fresh != 0 && fresh != kShovel) {
            if (!std::count(kinds.begin(), kinds.end(), fresh))
                p.push_back({at, name + " announces " + std::to_string(fresh) + " but does not offer it"});
            if (offered.count(fresh))
                p.push_back({at, name + " announces " + std::to_string(fresh) + ", offered before"});
        }
        if (fresh != 0) {
            if (!turrets.count(fresh))
                p.push_back({at, name + " announces kind " + std::to_string(fresh) + ", which does not exist"});
            if (!introduced.insert(fresh).second)
                p.push_back({at, name + " announces " + std::to_string(fresh) + " a second time"});
        }
        for (int k : kinds) {
            // An unannounced kind is reported at each stage that offers it until one announces it.
            // It still goes into the offered set, so a late announcement is reported as well.
            if (!introduced.count(k))
                p.push_back(
                    {s.placeOf("kinds"), name + " offers " + std::to_string(k) + " before any stage announces it"});
            offered.insert(k);
        }
    }
    // Runs over the whole table, shovel included, so the shovel needs its announcement too. A
    // record without a file of its own is reported against the turret file.
    for (const auto& [id, t] : turrets)
        if (!introduced.count(id))
            p.push_back({t.place.file.empty() ? Place{turretFile} : t.place,
                         "turret " + std::to_string(id) + " is never announced"});
    return p;
}

Problems checkChapterThemes(const std::vector<LoadedStage>& stages)
{
    Problems p;
    std::map<int, std::string> chapterTheme;
    for (const auto& s : stages) {
        if (!s.map) continue;
        const std::string theme = mapTheme(*s.map);
        // The first stage of a chapter that has a map sets the theme, and emplace leaves that
        // entry alone afterwards. Later stages are compared with it, not with their neighbour: in
        // a chapter showing A, B, B, both B stages are reported. An empty theme counts as a value
        // too and is worded as "no single theme" or "none".
        const auto [it, first] = chapterTheme.emplace(s.stage.chapter, theme);
        if (!first && it->second != theme)
            p.push_back({s.map->place(), "stage " + s.stage.key + " shows " +
                                             (theme.empty() ? "no single theme" : theme) + ", its chapter " +
                                             (it->second.empty() ? "none" : it->second)});
    }
    return p;
}

Problems checkTilesetPicture(const StageMap& m)
{
    // The wanted height rounds the rows up so that a part-filled last row still counts: 50 tiles
    // in 8 columns give (50 + 7) / 8 = 7 rows, and 64-point tiles then need 512 x 448. The
    // division must come before the multiplication by the tile height to get whole rows.
    const Size size = pictureSize(m.tilesetImage);
    const Size wanted{m.tilesetColumns * m.tileWidth,
                      (m.tileCount + m.tilesetColumns - 1) / m.tilesetColumns * m.tileHeight};
    // The match is exact, so a picture larger than needed is a problem too. A width of 0 selects
    // the text for a picture that could not be read.
    if (size == wanted) return {};
    return {{{m.tilesetImage},
             size.width ? "is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                              " pixels; its tileset needs " + std::to_string(wanted.width) + " x " +
                              std::to_string(wanted.height)
                        : "is missing or no picture the game can load"}};
}

Problems checkThumbnails(const LoadedContent& content)
{
    Problems p;
    for (const auto& s : content.stages) {
        // The file name follows from the stage key: stage 1_5 needs map/map_1_5.jpg.
        const std::string file = content.resource("map/map_" + s.stage.key + ".jpg");
        const Size size = pictureSize(file);
        if (size != Size{Screen::width, Screen::height})
            p.push_back({{file},
                         size.width ? "shows " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                          " pixels, not the screen's 800 x 480"
                                    : "is missing or no picture the game can load"});
    }
    return p;
}

Problems checkObstacleAtlas(const LoadedContent& content)
{
    Problems p;
    const std::string file = content.resource("map/obj.plist");
    // Gathering the pictures first means that one used by many stages is judged and reported once.
    std::set<int> used;
    for (const auto& s : content.stages)
        for (const auto& o : s.obstacles) used.insert(o.picture);
    for (int picture : used) {
        const auto frame = content.pictures.obstacles.find(picture);
        // Without a frame there is no size to judge, so the size test is skipped for this picture.
        if (frame == content.pictures.obstacles.end()) {
            p.push_back({{file}, "has no frame " + std::to_string(picture) + ".png"});
            continue;
        }
        // The first matching bound picks the limit: picture 10 may be 64 x 60, picture 11 already
        // 136 x 64, and anything above 16 only 60 x 60. A size equal to the limit passes.
        const auto [w, h] = frame->second;
        // The largest picture each obstacle class may have so it stays on its tiles.
        const Size most = picture <= 10   ? Size{64, 60}
                          : picture <= 13 ? Size{136, 64}
                          : picture <= 16 ? Size{136, 128}
                                          : Size{60, 60};
        if (w <= 0 || h <= 0 || w > most.width || h > most.height)
            p.push_back({{file},
                         "frame " + std::to_string(picture) + ".png is " + std::to_string(w) + " x " +
                             std::to_string(h) + "; its obstacles need 1 x 1 to " + std::to_string(most.width) + " x " +
                             std::to_string(most.height)});
    }
    return p;
}

Problems checkWeather(const LoadedContent& content)
{
    Problems p;
    // The chapter table gives the number of files to look for, so without it there is nothing to
    // test.
    if (!content.chapters) return p;
    // What a weather file holds, the asset loads judge through the game's particle loader.
    for (std::size_t c = 1; c <= content.chapters->stageCounts.size(); ++c) {
        // Chapters count from 1 in the file names: three chapters need tq1, tq2 and tq3.
        const std::string file = searchedResource(content.root, "lizi/tq" + std::to_string(c) + ".plist");
        if (!std::filesystem::is_regular_file(file)) p.push_back({{file}, "is missing"});
    }
    return p;
}

Problems checkTutorial(const LoadedContent& content)
{
    Problems p;
    const LoadedStage* first = content.stage("1_1");
    const auto turret = content.turrets.find(TD_XXP::kKind);
    // The lesson can only be judged with its stage, that stage's map and the turret's record all
    // present.
    if (first && first->map && turret != content.turrets.end()) {
        const StageMap& m = *first->map;
        const Cell tile{1, 6};
        // A free build tile lies in the "turret" layer and has nothing on it in the "sprite"
        // layer.
        if (!m.cellsOf("turret").count(tile) || m.cellsOf("sprite").count(tile))
            p.push_back({m.placeOf("turret", tile), "the tutorial builds on (1,6), which is no free build tile"});
        // The turret the player builds there must reach the road, or the lesson teaches nothing.
        const auto [tx, ty] = cellCentre(m, tile);
        bool inReach = false;
        for (const Cell c : m.cellsOf("move")) {
            const auto [x, y] = cellCentre(m, c);
            // The cast drops the fraction, so a road cell 150.9 points away counts as 150 and is
            // within a range of 150. One such cell is enough.
            inReach |= static_cast<int>(std::hypot(x - tx, y - ty)) <= turret->second.at("range", 1);
        }
        if (!inReach) p.push_back({m.placeOf("turret", tile), "the tutorial's turret on (1,6) reaches no road"});
        if (std::none_of(first->obstacles.begin(), first->obstacles.end(), [](const Obstacle& o) {
                return o.position == Cell{3, 5};
            }))
            p.push_back({{first->obstacleFile}, "the tutorial points at an obstacle on (3,5), and none stands there"});
        const auto& kinds = first->stage.kinds;
        if (!std::count(kinds.begin(), kinds.end(), TD_XXP::kKind))
            p.push_back({first->stage.placeOf("kinds"), "the tutorial builds kind " + std::to_string(TD_XXP::kKind) +
                                                            ", which stage 1_1 does not offer"});
        // The starting gold alone must pay for building and for the first upgrade: with costs of
        // 100 and 180 the stage needs 280, and gold earned during play is not counted.
        if (first->stage.gold < turret->second.at("cost", 1) + turret->second.at("cost", 2))
            p.push_back({first->stage.placeOf("gold"), "the tutorial cannot reach its upgrade step on this gold"});
    }
    return p;
}

Problems checkShovelTip(const LoadedContent& content)
{
    Problems p;
    // The two tests are independent, so both problems can come back together.
    if (const LoadedStage* shovel = content.stage("1_5")) {
        if (shovel->stage.newTurret != kShovel)
            p.push_back({shovel->stage.placeOf("new turret"),
                         "stage 1_5 must announce the shovel (501): its tip follows that notice"});
        if (shovel->obstacles.empty())
            p.push_back({{shovel->obstacleFile}, "stage 1_5 teaches the shovel and has no obstacle to clear"});
    }
    return p;
}

}  // namespace content
