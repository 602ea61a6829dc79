/*
 * Runs the game's own table loaders on a resource folder and copies what they read into plain
 * records that remember their file and line. A load function sets up a GameRead, hands its watcher
 * to the loader, and calls finish to collect a refusal. The loader's objects supply the typed
 * values, while the watcher supplies the text as written and the line numbers. The two are matched
 * by id or key where the table has one, and by position in the wave and obstacle files.
 */
#include "content/ContentTables.h"

#include <fstream>

#include "content/LogWatch.h"
#include "content/ResourceLease.h"
#include "content/TableWatch.h"
#include "data/MapObj.h"
#include "data/MapXml.h"
#include "data/TD_DBMain.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_MapXml.h"
#include "data/TD_ObjXml.h"
#include "data/TD_OptionXml.h"
#include "data/TD_TableCell.h"
#include "data/TD_TurretXml.h"
#include "engine/base/RefPtr.h"
#include "xml/TD_Number.h"

namespace content {
namespace {

// One game loader's run on one file of the folder: the engine's file search lent to the folder,
// the loader's log lines kept off the console, and what it read watched.
class GameRead {
public:
    // Members are built in the order they are declared, so the folder is lent before the log and
    // the table are watched, and given back last. The object must outlive the loader's run and any
    // use of its watcher.
    GameRead(const std::string& root, const std::string& name) : lease(root), watch(resource(root, name)) {}
    TableWatch& watcher() { return watch; }
    // Adds the refusal to `problems`; true when the file was read.
    bool finish(Problems& problems) const
    {
        // Call it after the loader has run; before that there is nothing to report.
        watch.report(problems);
        return !watch.wasRefused();
    }

private:
    ResourceLease lease;
    LogWatch quiet;
    TableWatch watch;
};

// Drops any fraction towards zero: (3.9, 2.0) becomes (3,2).
Cell cellOf(engine::Vec2 point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

// A field the record lacks reads as empty text, so callers need no test of their own.
std::string textOf(const TableWatch::Record& record, const std::string& field)
{
    const auto it = record.find(field);
    return it == record.end() ? std::string() : it->second.text;
}

// `otherwise` is the line to name when the record lacks the field, usually that of the whole
// record.
int lineOf(const TableWatch::Record& record, const std::string& field, int otherwise)
{
    const auto it = record.find(field);
    return it == record.end() ? otherwise : it->second.line;
}

}  // namespace

std::string Problem::text() const
{
    return place.file + ":" + std::to_string(place.line) + ": " + message;
}

std::string resource(const std::string& root, const std::string& name)
{
    return root + "/" + ResourceLease::kSearchFolder + "/" + name;
}

std::string searchedResource(const std::string& root, const std::string& name)
{
    const std::string first = resource(root, name);
    // The search folder wins over the root itself. The second path is returned without being
    // tested, so a file found in neither place is named under the root.
    return std::ifstream(first).good() ? first : root + "/" + name;
}

// A field without a recorded line falls back to the line of the stage itself, so a problem can be
// placed in either case.
Place Stage::placeOf(const std::string& field) const
{
    const auto it = fieldLines.find(field);
    return it == fieldLines.end() ? place : Place{place.file, it->second};
}

// Levels count from 1 while the array counts from 0, so level 1 reads index 0. An unknown list or
// a level outside 1 to 3 gives 0, which looks the same as a written 0.
double Turret::at(const std::string& list, int level) const
{
    const auto it = levels.find(list);
    if (it == levels.end() || level < 1 || level > 3) return 0;
    return it->second[static_cast<std::size_t>(level - 1)];
}

std::map<int, Turret> loadTurrets(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/paota.xml");
    engine::RefPtr<TD_TurretXml> table(TD_TurretXml::create());
    table->loadXml(&read.watcher());
    std::map<int, Turret> out;
    if (!read.finish(problems)) return out;
    // The watcher's records lead the loop, and the id written in each finds the loader's entry for
    // it. A record the loader has no entry for is skipped.
    for (const auto& record : read.watcher().records("id")) {
        const TurretData* data = table->getTurretData(TD_Number::toInt(textOf(record, "id")));
        if (!data) continue;
        Turret t;
        t.place = read.watcher().at(lineOf(record, "id", 1));
        t.id = data->id;
        t.name = data->name;
        t.notice = data->noticeText;
        t.help = data->helpText;
        // Brings the first three values of a list to double, whatever number type the loader keeps
        // them in, so all lists fit in one map.
        const auto widen = [](const auto& values) {
            return std::array<double, 3>{static_cast<double>(values[0]), static_cast<double>(values[1]),
                                         static_cast<double>(values[2])};
        };
        t.levels = {{"damage", widen(data->damage)},     {"spare", widen(data->secondList)},
                    {"range", widen(data->range)},       {"value", widen(data->effectValue)},
                    {"time", widen(data->effectTime)},   {"interval", widen(data->interval)},
                    {"cost", widen(data->cost)},         {"sell", widen(data->sellPrice)}};
        // `levels` holds exactly three numbers per list, while `lists` keeps the pieces as
        // written, however many there are. That way a list with too few or too many entries can
        // still be told apart.
        for (const auto& [list, values] : t.levels) {
            const TD_TableCell cell(textOf(record, list), ",");
            for (std::size_t i = 0; i < cell.size(); ++i) t.lists[list].push_back(cell.piece(i));
        }
        // Keyed by id, so a later entry with the same id replaces the earlier one.
        out[t.id] = t;
    }
    return out;
}

std::map<int, Enemy> loadEnemies(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/diren.xml");
    engine::RefPtr<TD_EnemyXml> table(TD_EnemyXml::create());
    table->loadXml(&read.watcher());
    std::map<int, Enemy> out;
    if (!read.finish(problems)) return out;
    for (const auto& record : read.watcher().records("id")) {
        const EnemyData* data = table->getEnemyData(TD_Number::toInt(textOf(record, "id")));
        if (!data) continue;
        Enemy e;
        e.place = read.watcher().at(lineOf(record, "id", 1));
        e.id = data->id;
        e.name = data->name;
        // Taken from the record's text, unlike the other numbers here, which come from the
        // loader's data.
        e.life = TD_Number::toInt(textOf(record, "life"));
        e.speed = data->speed;
        e.gold = data->gold;
        e.heal = data->healPerSecond;
        e.reach = data->healReach;
        e.helpLines = {data->text1, data->text2, data->text3};
        out[e.id] = e;
    }
    return out;
}

std::vector<Stage> loadStages(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/guanqia.xml");
    engine::RefPtr<TD_MapXml> table(TD_MapXml::create());
    table->loadXml(&read.watcher());
    std::vector<Stage> out;
    if (!read.finish(problems)) return out;
    for (const auto& record : read.watcher().records("key")) {
        const MapXml* data = table->getMapData(textOf(record, "key").c_str());
        if (!data) continue;
        Stage s;
        s.place = read.watcher().at(lineOf(record, "key", 1));
        s.key = data->key;
        // A key such as "2_5" gives chapter 2 and number 5. A key that does not split into exactly
        // two parts gives 0 for both.
        const TD_TableCell key(s.key, "_");
        s.chapter = key.size() == 2 ? key.intAt(0) : 0;
        s.number = key.size() == 2 ? key.intAt(1) : 0;
        s.pathType = data->pathType;
        for (const engine::Vec2 point : data->pathPoints) s.points.push_back(cellOf(point));
        s.spawn = cellOf(data->spawn);
        s.goal = cellOf(data->goal);
        // As written: the game places them by the screen height it runs on.
        for (const engine::Vec2 point : TD_TableCell(textOf(record, "carrots"), ",;").points())
            s.carrots.emplace_back(static_cast<int>(point.x), static_cast<int>(point.y));
        s.mapNumber = data->mapNumber;
        s.gold = data->gold;
        s.kinds = data->turretKinds;
        s.waveCount = data->waveCount;
        s.newTurret = data->newTurret;
        // These are the names Stage::placeOf accepts. A field missing from the record gets the
        // stage's own line.
        for (const char* field : {"spawn", "goal", "carrots", "map", "gold", "kinds", "waves", "new turret"})
            s.fieldLines[field] = lineOf(record, field, s.place.line);
        // A stage may have no "path" field, so its line falls back to that of "path type" and then
        // to the stage.
        s.fieldLines["path"] = lineOf(record, "path", lineOf(record, "path type", s.place.line));
        out.push_back(s);
    }
    return out;
}

std::vector<Wave> loadWaves(const std::string& root, int mapNumber, Problems& problems)
{
    GameRead read(root, "db/map" + std::to_string(mapNumber) + "_enemy.xml");
    engine::RefPtr<TD_MapXml> table(TD_MapXml::create());
    // Only a container for the loader to fill with rounds; the rest of the stage comes from
    // loadStages.
    MapXml stage;
    table->loadEnemyXml(mapNumber, &stage, &read.watcher());
    std::vector<Wave> out;
    if (!read.finish(problems)) return out;
    const auto& elements = read.watcher().elements();
    // Round i belongs to element i, as the rounds carry no line of their own. Stopping at the
    // shorter list keeps both indexes valid.
    for (std::size_t i = 0; i < stage.rounds.size() && i < elements.size(); ++i) {
        Wave w;
        w.place = read.watcher().at(elements[i].line);
        w.kinds = stage.rounds[i]->enemies;
        const auto factor = elements[i].attributes.find("eHP");
        // 0 stands for a missing attribute, which checkWaves then reports as no life factor.
        w.lifeFactor = factor == elements[i].attributes.end() ? 0 : TD_Number::toFloat(factor->second);
        out.push_back(w);
    }
    return out;
}

std::vector<Obstacle> loadObstacles(const std::string& root, int mapNumber, Problems& problems)
{
    GameRead read(root, "db/map" + std::to_string(mapNumber) + "_sprite.xml");
    // The loader fills this with plain pointers that this function has to delete.
    std::vector<MapObj*> objects;
    TD_ObjXml().loadXml(mapNumber, objects, &read.watcher());
    std::vector<Obstacle> out;
    const auto& elements = read.watcher().elements();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MapObj& m = *objects[i];
        Obstacle o;
        o.place = read.watcher().at(i < elements.size() ? elements[i].line : 1);
        o.kind = m.kind;
        o.picture = m.pictureId;
        o.value = m.value;
        o.life = m.life;
        o.size = m.size;
        o.tileCount = m.tileCount;
        o.turretCount = m.turretCount;
        o.position = cellOf(m.position);
        for (const engine::Vec2 tile : m.tiles) o.tiles.push_back(cellOf(tile));
        out.push_back(o);
        // Everything needed has been copied into `o` by now, and the pointer is not used again.
        delete objects[i];
    }
    // Called after the loop rather than before it, so the objects are freed even when the file is
    // refused. The obstacles read up to then are returned along with the problem.
    read.finish(problems);
    return out;
}

std::optional<Options> loadOptions(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/option.xml");
    engine::RefPtr<TD_OptionXml> table(TD_OptionXml::create());
    table->loadOptionFile(&read.watcher());
    if (!read.finish(problems)) return std::nullopt;
    const auto& elements = read.watcher().elements();
    // The comma runs push_back first and then makes the empty optional the value returned.
    if (elements.empty()) return problems.push_back({read.watcher().at(1), "has no \"info\" element"}), std::nullopt;
    // The last "info" element counts.
    return Options{read.watcher().at(elements.back().line), table->getRoundInterval(), table->getEnemyInterval(),
                   table->getEnemySpeed(), table->getTurretSpeed()};
}

std::optional<Chapters> loadChapters(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/chapter.xml");
    engine::RefPtr<TD_OptionXml> table(TD_OptionXml::create());
    table->loadChapterFile(&read.watcher());
    if (!read.finish(problems)) return std::nullopt;
    const auto& elements = read.watcher().elements();
    if (elements.empty())
        return problems.push_back({read.watcher().at(1), "has no \"chapterCount\" element"}), std::nullopt;
    // The first element is the one that holds the chapter count; the others stand for one chapter
    // each.
    Chapters chapters{read.watcher().at(elements.front().line), {}};
    // Four elements mean three chapters, so the count in the file must then be 3 to pass the test
    // below.
    const int listed = static_cast<int>(elements.size()) - 1;
    for (int c = 1; c <= listed; ++c) chapters.stageCounts.push_back(table->getStageCount(c));
    if (table->getChapterCount() != listed)
        return problems.push_back({chapters.place, "counts " + std::to_string(table->getChapterCount()) +
                                                       " chapters but lists " + std::to_string(listed)}),
               std::nullopt;
    return chapters;
}

std::vector<std::string> loadAbout(const std::string& root, Problems& problems)
{
    GameRead read(root, "db/aboutInfo.xml");
    TD_DBMain table;
    // The name is relative because the engine's file search already points at the folder while
    // `read` lives.
    table.loadFile("db/aboutInfo.xml", &read.watcher());
    std::vector<std::string> lines;
    // Stops at the first empty value or after five lines, whichever comes first, so anything after
    // an empty value is not read.
    for (std::string line = table.nextValue(); !line.empty() && lines.size() < 5; line = table.nextValue())
        lines.push_back(line);
    // The result is ignored on purpose of the return below: lines read before a refusal are still
    // handed back, with the problem added to the list.
    read.finish(problems);
    return lines;
}

}  // namespace content
